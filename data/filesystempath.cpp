/*
 * Converts paths between the program's byte strings and the library's types, going through UTF-8
 * on Windows and passing the bytes unchanged elsewhere.
 */
#include "data/filesystempath.h"

#ifdef _WIN32
#include <cerrno>

#include "data/win32system.h"
#endif

namespace corvane {

std::filesystem::path FileSystemPath(const std::string& path) {
#ifdef _WIN32
    return std::filesystem::path(std::u8string(path.begin(), path.end()));
#else
    return std::filesystem::path(path);
#endif
}

std::string PathText(const std::filesystem::path& path) {
#ifdef _WIN32
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
#else
    return path.string();
#endif
}

std::FILE* OpenStdioFile(const std::string& path, const char* mode) {
#ifdef _WIN32
    std::wstring widePath;
    std::wstring wideMode;
    if (!WideFromUtf8(path, widePath) || !WideFromUtf8(mode, wideMode)) {
        // No library call has failed here, so errno is set by hand to keep the promise that
        // nullptr comes with a reason.
        errno = EINVAL;
        return nullptr;
    }
    return ::_wfopen(widePath.c_str(), wideMode.c_str());
#else
    return std::fopen(path.c_str(), mode);
#endif
}

}  // namespace corvane
