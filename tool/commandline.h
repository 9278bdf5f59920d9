#pragma once
// The corvane-tables command line: the runner of the commands (tool/command.h) dump, diff,
// apply, get, set and import, and of --help and --version. Exit statuses: tool/exitstatus.h.

#include <chrono>
#include <iosfwd>
#include <string>
#include <vector>

#include "data/fileio.h"
#include "data/writeturn.h"
#include "tool/exitstatus.h"

namespace corvane::tool {

// Runs one command; args are the arguments after the program's name. Files are reached
// through io, a patch or sheet named "-" is read from in; results go to out, messages to err.
// A command that writes waits up to writeWait for its turn.
int RunTool(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
            std::ostream& err, FileIo& io = SystemFileIo(),
            std::chrono::milliseconds writeWait = kWriteTurnWait);

}  // namespace corvane::tool
