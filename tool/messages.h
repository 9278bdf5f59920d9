#pragma once
// How the tool words what goes to standard error: every line starts with the program's name,
// an I/O error names the file it happened on, a warning says what is left out.

#include <cstddef>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "data/ioerror.h"
#include "ui/messagetext.h"
#include "ui/recordvalues.h"

namespace corvane::tool {

inline constexpr std::string_view kProgram = "corvane-tables";

// The message with a full stop at its end, by the rule the window's error box follows.
using ui::WithFullStop;

// "corvane-tables: PATH: Message." with the error's own path, or path when it names none;
// the error's details, when it has any, on the lines after it.
void ReportIoError(std::ostream& err, const IoError& error, const std::string& path);

// How many problems of a refused input are listed one by one.
using ui::kListedProblems;

// Each problem of an input that does not read (a patch, a sheet) as "corvane-tables: NAME:
// problem", up to kListedProblems of them, then how many more there are (those past the list
// and the unlisted ones its reader only counted), then that the input of this kind is
// refused; input "-" is named "standard input".
void ReportRefused(std::ostream& err, const std::string& input,
                   const std::vector<std::string>& problems, std::string_view kind,
                   std::size_t unlisted = 0);

}  // namespace corvane::tool
