#include "tool/messages.h"

namespace corvane::tool {

std::string WithFullStop(const std::string& message) {
    if (!message.empty() && static_cast<unsigned char>(message.back()) > '.') {
        return message + '.';
    }
    return message;
}

void ReportIoError(std::ostream& err, const IoError& error, const std::string& path) {
    err << kProgram << ": " << (error.path().empty() ? path : error.path()) << ": "
        << WithFullStop(error.message()) << '\n';
}

}  // namespace corvane::tool
