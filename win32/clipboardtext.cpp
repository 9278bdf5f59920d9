// The clipboard as text (clipboardtext.h).

#include "clipboardtext.h"

#include <cstring>

#include "systemtext.h"

namespace corvane {
namespace {

// Opens the clipboard for the time it lives; another program may hold it for a moment, so
// a few tries are made.
class OpenClipboard {
public:
    explicit OpenClipboard(HWND owner) {
        for (int attempt = 0; attempt < 5 && !open_; ++attempt) {
            open_ = ::OpenClipboard(owner) != FALSE;
            if (!open_) {
                ::Sleep(20);
            }
        }
    }
    ~OpenClipboard() {
        if (open_) {
            ::CloseClipboard();
        }
    }
    OpenClipboard(const OpenClipboard&) = delete;
    OpenClipboard& operator=(const OpenClipboard&) = delete;
    bool IsOpen() const { return open_; }

private:
    bool open_ = false;
};

}  // namespace

bool PutClipboardText(HWND owner, const std::string& text) {
    std::wstring wide = SystemText(text);
    // Windows' own line ends, which every program there pastes as lines.
    std::wstring lines;
    lines.reserve(wide.size() + wide.size() / 8);
    for (const wchar_t character : wide) {
        if (character == L'\n') {
            lines += L'\r';
        }
        lines += character;
    }
    const std::size_t bytes = (lines.size() + 1) * sizeof(wchar_t);
    const HGLOBAL memory = ::GlobalAlloc(GMEM_MOVEABLE, bytes);
    if (memory == nullptr) {
        return false;
    }
    void* place = ::GlobalLock(memory);
    std::memcpy(place, lines.c_str(), bytes);
    ::GlobalUnlock(memory);
    const OpenClipboard clipboard(owner);
    if (!clipboard.IsOpen() || !::EmptyClipboard() ||
        ::SetClipboardData(CF_UNICODETEXT, memory) == nullptr) {
        ::GlobalFree(memory);
        return false;
    }
    return true;  // the clipboard owns the memory now
}

std::optional<std::string> ClipboardText(HWND owner) {
    if (!::IsClipboardFormatAvailable(CF_UNICODETEXT)) {
        return std::nullopt;
    }
    const OpenClipboard clipboard(owner);
    if (!clipboard.IsOpen()) {
        return std::nullopt;
    }
    const HANDLE memory = ::GetClipboardData(CF_UNICODETEXT);
    if (memory == nullptr) {
        return std::nullopt;
    }
    const auto* text = static_cast<const wchar_t*>(::GlobalLock(memory));
    if (text == nullptr) {
        return std::nullopt;
    }
    // No further than the memory holds, for text put there without its null.
    const std::size_t most = ::GlobalSize(memory) / sizeof(wchar_t);
    std::size_t length = 0;
    while (length < most && text[length] != L'\0') {
        ++length;
    }
    std::wstring wide(text, length);
    ::GlobalUnlock(memory);
    return ProgramText(wide);
}

}  // namespace corvane
