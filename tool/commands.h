#pragma once
// The tool's commands. Each handler gets its arguments parsed, returns its exit status and
// throws UsageError for a command line it cannot carry out and IoError for a failed file
// step; the caller reports both, once for every command.

#include <iosfwd>
#include <string>

#include "data/fileio.h"
#include "tool/arguments.h"

namespace corvane::tool {

struct CommandContext {
    const Arguments& args;
    std::istream& in;
    std::ostream& out;
    std::ostream& err;
    FileIo& io;
    // The file the command is working on, named when an IoError does not say which.
    std::string& file;
};

int RunDump(const CommandContext& context);
int RunDiff(const CommandContext& context);
int RunApply(const CommandContext& context);
int RunGet(const CommandContext& context);
int RunSet(const CommandContext& context);
int RunImport(const CommandContext& context);

}  // namespace corvane::tool
