#include "errorbox.h"

#include <cwctype>

#include "systemtext.h"

namespace corvane {
namespace {

// The message with a full stop added when its last character comes after the full stop
// in character order (every letter and digit does).
std::string MessageText(const std::string& message) {
    if (!message.empty() && static_cast<unsigned char>(message.back()) > '.') {
        return message + '.';
    }
    return message;
}

// A path as the user reads it on Windows: with the system's separators.
std::string ShownPath(std::string path) {
    for (char& c : path) {
        if (c == '/') {
            c = '\\';
        }
    }
    return path;
}

}  // namespace

std::wstring ApplicationCaption() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length =
            ::GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length < path.size()) {
            path.resize(length);
            break;
        }
        path.resize(2 * path.size());
    }
    std::wstring name = path.substr(path.find_last_of(L"\\/") + 1);
    name = name.substr(0, name.find(L'.'));
    for (std::size_t k = 1; k < name.size(); ++k) {
        name[k] = static_cast<wchar_t>(std::towlower(name[k]));
    }
    return name;
}

void ShowErrorBox(HWND owner, const std::string& message, const std::string& below) {
    std::string text = MessageText(message);
    if (!below.empty()) {
        text += "\n\n" + below;
    }
    ::MessageBoxW(owner, SystemText(text).c_str(), ApplicationCaption().c_str(),
                  MB_ICONSTOP | MB_OK);
}

void ShowErrorBox(HWND owner, const IoError& error) {
    std::string below = ShownPath(error.path());
    if (!error.details().empty()) {
        below += "\n\n" + ShownPath(error.details());
    }
    ShowErrorBox(owner, error.message(), below);
}

}  // namespace corvane
