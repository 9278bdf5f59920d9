/*
 * Maps GetLastError codes to IoStatus values and converts text between UTF-8, UTF-16 and the
 * system code page. Each conversion calls Windows twice, first without an output buffer to learn
 * the length, then to fill a string of exactly that size. Lengths are passed explicitly, so no
 * terminating NUL is needed or added. The functions share no state; SystemMessageText and
 * Utf8FromSystemCodePage both finish through Utf8FromWide.
 */
#include "data/win32system.h"

#include <windows.h>

namespace corvane {

IoStatus StatusFromSystemError(unsigned long error) {
    switch (error) {
        case ERROR_FILE_NOT_FOUND:
            return IoStatus::Failed(IoErrorKind::FileNotFound);
        case ERROR_PATH_NOT_FOUND:
            return IoStatus::Failed(IoErrorKind::InvalidFilename);
        case ERROR_TOO_MANY_OPEN_FILES:
            return IoStatus::Failed(IoErrorKind::TooManyOpenFiles);
        case ERROR_ACCESS_DENIED:
            return IoStatus::Failed(IoErrorKind::AccessDenied);
        case ERROR_FILE_EXISTS:
        case ERROR_ALREADY_EXISTS:
            return IoStatus::Failed(IoErrorKind::FileExists);
        default:
            return IoStatus::OtherError(static_cast<int>(error), ErrorCodeOrigin::WindowsSystem);
    }
}

std::string SystemMessageText(unsigned long error) {
    wchar_t buffer[512] = {};
    // Inserts are ignored because no arguments are passed: a message containing %1 keeps it as
    // plain text.
    const DWORD length =
        ::FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error,
                         0, buffer, 512, nullptr);
    return Utf8FromWide(std::wstring(buffer, length));
}

bool WideFromUtf8(const std::string& text, std::wstring& wide) {
    wide.clear();
    // MultiByteToWideChar fails on a size of 0, so without this empty text would be reported as
    // invalid UTF-8.
    if (text.empty()) {
        return true;
    }
    if (text.size() > 0x7fffffff) {
        return false;
    }
    const int size = static_cast<int>(text.size());
    const int length =
        ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), size, nullptr, 0);
    if (length <= 0) {
        return false;
    }
    wide.resize(static_cast<std::size_t>(length));
    return ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), size, wide.data(),
                                 length) == length;
}

std::string Utf8FromWide(const std::wstring& wide) {
    if (wide.empty() || wide.size() > 0x7fffffff) {
        return {};
    }
    const int size = static_cast<int>(wide.size());
    // With flags 0 an unpaired surrogate becomes U+FFFD instead of failing, so such a name does
    // not convert back to itself.
    const int length =
        ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, nullptr, 0, nullptr, nullptr);
    if (length <= 0) {
        return {};
    }
    std::string text(static_cast<std::size_t>(length), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, text.data(), length, nullptr, nullptr);
    return text;
}

std::string Utf8FromSystemCodePage(std::string_view bytes) {
    if (bytes.empty() || bytes.size() > 0x7fffffff) {
        return {};
    }
    const int size = static_cast<int>(bytes.size());
    const int length = ::MultiByteToWideChar(CP_ACP, 0, bytes.data(), size, nullptr, 0);
    if (length <= 0) {
        return {};
    }
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    ::MultiByteToWideChar(CP_ACP, 0, bytes.data(), size, wide.data(), length);
    for (wchar_t& letter : wide) {
        // In code page 1252, byte 0x81 has no character and arrives as U+0081, so it is replaced;
        // 0x80 arrives as U+20AC and stays.
        if (letter >= 0x80 && letter < 0xA0) {
            letter = 0xFFFD;
        }
    }
    return Utf8FromWide(wide);
}

}  // namespace corvane
