/*
 * Writes errors to the stream it is given, putting the program's name and the input concerned
 * before each message; an error's details follow bare, on lines of their own.
 */
#include "tool/messages.h"

namespace corvane::tool {

void ReportIoError(std::ostream& err, const IoError& error, const std::string& path) {
    err << kProgram << ": " << (error.path().empty() ? path : error.path()) << ": "
        << WithFullStop(error.message()) << '\n';
    if (!error.details().empty()) {
        err << error.details() << '\n';
    }
}

void ReportRefused(std::ostream& err, const std::string& input,
                   const std::vector<std::string>& problems, std::string_view kind) {
    const std::string name = input == "-" ? "standard input" : input;
    for (const std::string& problem : problems) {
        err << kProgram << ": " << name << ": " << problem << '\n';
    }
    // Comes last and once, after all the problems, even if the list is empty.
    err << kProgram << ": " << name << ": the " << kind << " is refused; nothing written\n";
}

}  // namespace corvane::tool
