#include "data/currentfolder.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "data/ioerror.h"
#include "data/systemerror.h"

namespace corvane {

std::string CurrentFolder() {
    std::string buffer(256, '\0');
    for (;;) {
        if (::getcwd(buffer.data(), buffer.size()) != nullptr) {
            buffer.resize(std::strlen(buffer.c_str()));
            return buffer;
        }
        // The kernel refuses paths longer than a page with ENAMETOOLONG, so this ends.
        if (errno != ERANGE) {
            break;
        }
        buffer.resize(buffer.size() * 2);
    }
    const int error = errno;
    if (error == ENOENT) {
        throw IoError(IoStatus::Failed(IoErrorKind::InvalidFilename));
    }
    throw IoError(StatusFromErrno(error));
}

}  // namespace corvane
