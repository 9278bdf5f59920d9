/*
 * Answers with one status query, through std::filesystem on Windows and stat elsewhere, and
 * reports a query that fails as Missing or Unknown.
 */
#include "data/pathprobe.h"

#ifdef _WIN32
#include <filesystem>
#include <system_error>

#include "data/filesystempath.h"
#else
#include <sys/stat.h>

#include <cerrno>
#endif

namespace corvane {

PathKind ProbePath(const std::string& path) {
#ifdef _WIN32
    namespace fs = std::filesystem;
    std::error_code error;
    // With the error argument a failed query does not throw; its outcome shows in the type, so
    // error itself is not read.
    const fs::file_status status = fs::status(FileSystemPath(path), error);
    switch (status.type()) {
        case fs::file_type::not_found:
            return PathKind::Missing;
        case fs::file_type::directory:
            return PathKind::Folder;
        case fs::file_type::regular:
            return PathKind::RegularFile;
        case fs::file_type::none:
            return PathKind::Unknown;
        default:
            return PathKind::Other;
    }
#else
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) {
        // ENOTDIR counts as Missing too: in "a.txt/b" with a.txt a file, nothing can exist under
        // that name.
        return errno == ENOENT || errno == ENOTDIR ? PathKind::Missing : PathKind::Unknown;
    }
    if (S_ISDIR(status.st_mode)) {
        return PathKind::Folder;
    }
    return S_ISREG(status.st_mode) ? PathKind::RegularFile : PathKind::Other;
#endif
}

}  // namespace corvane
