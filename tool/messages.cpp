#include "tool/messages.h"

#include <algorithm>

#include "data/pathprobe.h"

namespace corvane::tool {

void ReportIoError(std::ostream& err, const IoError& error, const std::string& path) {
    const std::string& file = error.path().empty() ? path : error.path();
    err << kProgram << ": " << file << ": " << WithFullStop(error.message()) << '\n';
    if (!error.details().empty()) {
        err << error.details() << '\n';
    } else if (error.kind() == IoErrorKind::AccessDenied && ProbePath(file) == PathKind::Folder) {
        // A folder where a file should be is refused as access denied, even to root, which
        // says nothing of why: the detail says what is there.
        err << file << " is a folder, not a file\n";
    }
}

void ReportRefused(std::ostream& err, const std::string& input,
                   const std::vector<std::string>& problems, std::string_view kind,
                   std::size_t unlisted) {
    const std::string name = input == "-" ? "standard input" : input;
    const std::size_t listed = std::min(problems.size(), kListedProblems);
    for (std::size_t k = 0; k < listed; ++k) {
        err << kProgram << ": " << name << ": " << problems[k] << '\n';
    }
    if (const std::size_t more = problems.size() - listed + unlisted; more > 0) {
        err << kProgram << ": " << name << ": " << more << " more problem" << (more == 1 ? "" : "s")
            << " past the first " << kListedProblems << ", not listed\n";
    }
    err << kProgram << ": " << name << ": the " << kind << " is refused; nothing written\n";
}

}  // namespace corvane::tool
