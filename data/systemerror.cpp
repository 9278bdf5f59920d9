/*
 * Maps errno values to the program's error kinds and fetches the system's wording for codes
 * without a kind of their own. StatusFromErrno keeps the number and origin of an unlisted error,
 * and SystemErrorText later uses that origin to choose whose text to ask for. Both sources of text
 * pass through OneLineSystemText, so they come out in the same form.
 */
#include "data/systemerror.h"

#include <cerrno>
#include <cstring>

#include "data/pathprobe.h"
#ifdef _WIN32
#include "data/win32system.h"
#endif

namespace corvane {
namespace {

bool IsFolder(const std::string& path) {
    return ProbePath(path) == PathKind::Folder;
}

// A bare name lies in the current folder, and a slash at position 0 is kept as the root: "/x"
// gives "/", where cutting before the slash would give an empty path.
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

// strerror's text without its shared buffer, which another thread may be rewriting.
std::string CLibraryText(int code) {
    char buffer[256] = {};
#ifdef _WIN32
    if (strerror_s(buffer, sizeof buffer, code) != 0) {
        return {};
    }
    return buffer;
#else
    // glibc's strerror_r returns the text, which may lie outside the buffer.
    const char* text = strerror_r(code, buffer, sizeof buffer);
    return text != nullptr ? std::string(text) : std::string();
#endif
}

}  // namespace

IoStatus StatusFromErrno(int error, const std::string& path) {
    switch (error) {
        case ENOENT:
            // ENOENT does not tell which part of the path is missing, so the folder is probed
            // after the failure. Without a path there is nothing to probe and the file itself
            // counts as missing.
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
            return IoStatus::OtherError(error, ErrorCodeOrigin::CLibrary);
    }
}

std::string SystemErrorText(ErrorCodeOrigin origin, int code) {
    switch (origin) {
        case ErrorCodeOrigin::CLibrary:
            return OneLineSystemText(CLibraryText(code));
        case ErrorCodeOrigin::WindowsSystem:
#ifdef _WIN32
            return OneLineSystemText(SystemMessageText(static_cast<unsigned long>(code)));
#else
            break;
#endif
        case ErrorCodeOrigin::Unknown:
            break;
    }
    return {};
}

std::string OneLineSystemText(std::string text) {
    std::string line;
    line.reserve(text.size());
    // A break is only remembered here, and its space is written when another letter follows. So CR
    // LF gives one space, and breaks at either end give none: "A\r\nB.\r\n" becomes "A B".
    bool inBreak = false;
    for (const char letter : text) {
        if (letter == '\r' || letter == '\n') {
            inBreak = true;
            continue;
        }
        if (inBreak && !line.empty()) {
            line += ' ';
        }
        inBreak = false;
        line += letter;
    }
    // Trailing blanks go before the full stop is looked for, or a stop followed by a space would
    // stay.
    while (!line.empty() && (line.back() == ' ' || line.back() == '\t')) {
        line.pop_back();
    }
    if (!line.empty() && line.back() == '.') {
        line.pop_back();
    }
    return line;
}

}  // namespace corvane
