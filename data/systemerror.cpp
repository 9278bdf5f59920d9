#include "data/systemerror.h"

#include <cerrno>

#include "data/pathprobe.h"

namespace corvane {
namespace {

bool IsFolder(const std::string& path) {
    return ProbePath(path) == PathKind::Folder;
}

std::string ParentFolder(const std::string& path) {
#ifdef _WIN32
    const auto slash = path.find_last_of("/\\");
#else
    const auto slash = path.find_last_of('/');
#endif
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace

IoStatus StatusFromErrno(int error, const std::string& path) {
    switch (error) {
        case ENOENT:
            if (!path.empty() && !IsFolder(ParentFolder(path))) {
                return IoStatus::Failed(IoErrorKind::InvalidFilename);
            }
            return IoStatus::Failed(IoErrorKind::FileNotFound);
        case ENOTDIR:
        case ENAMETOOLONG:
            return IoStatus::Failed(IoErrorKind::InvalidFilename);
        case EMFILE:
        case ENFILE:
            return IoStatus::Failed(IoErrorKind::TooManyOpenFiles);
        case EACCES:
        case EPERM:
        case EROFS:
        case EISDIR:
        case ETXTBSY:
            return IoStatus::Failed(IoErrorKind::AccessDenied);
        case EEXIST:
            return IoStatus::Failed(IoErrorKind::FileExists);
        case ENOSPC:
        case EFBIG:
            return IoStatus::Failed(IoErrorKind::DiskFull);
        default:
            return IoStatus::OtherError(error);
    }
}

}  // namespace corvane
