#pragma once
// The corvane-tables command line: dump, diff, apply, get and set.
//
// Exit status: 0 done; 2 a usage error or a patch that does not read; 3 an I/O error;
// apply and set: 1 when a patch's "from" values do not match the file (nothing written);
// diff: 0 equal, 1 different, 2 any trouble, as diff(1).

#include <iosfwd>
#include <string>
#include <vector>

#include "data/fileio.h"

namespace corvane::tool {

inline constexpr int kExitDone = 0;
inline constexpr int kExitDiffer = 1;
inline constexpr int kExitConflict = 1;
inline constexpr int kExitUsage = 2;
inline constexpr int kExitIo = 3;

// Runs one command; args are the arguments after the program's name. Files are reached
// through io, a patch named "-" is read from in; results go to out, messages to err.
int RunTool(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
            std::ostream& err, FileIo& io = SystemFileIo());

}  // namespace corvane::tool
