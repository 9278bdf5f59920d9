#pragma once
// How the tool words what goes to standard error: every line starts with the program's name,
// an I/O error names the file it happened on, a warning says what is left out.

#include <ostream>
#include <string>
#include <string_view>

#include "data/ioerror.h"

namespace corvane::tool {

inline constexpr std::string_view kProgram = "corvane-tables";

// The message with a full stop at its end, unless it ends in punctuation already.
std::string WithFullStop(const std::string& message);

// "corvane-tables: PATH: Message." with the error's own path, or path when it names none.
void ReportIoError(std::ostream& err, const IoError& error, const std::string& path);

}  // namespace corvane::tool
