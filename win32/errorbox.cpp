// The error box (errorbox.h).

#include "errorbox.h"

#include "systemtext.h"
#include "ui/errorboxtext.h"
#include "ui/messagetext.h"

namespace corvane {

std::wstring ApplicationCaption() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length =
            ::GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        // A full buffer means a cut-off path, so it doubles, 260 to 520, and the call repeats.
        if (length < path.size()) {
            path.resize(length);
            break;
        }
        path.resize(2 * path.size());
    }
    return SystemText(
        ui::ApplicationCaption(ProgramText(path.substr(path.find_last_of(L"\\/") + 1))));
}

void ShowErrorBox(HWND owner, const std::string& message, const std::string& below) {
    // The system's box has one text: the message, and what stands below it after a blank line.
    const std::string text = ui::ErrorBoxText{ui::WithFullStop(message), below}.Whole();
    ::MessageBoxW(owner, SystemText(text).c_str(), ApplicationCaption().c_str(),
                  MB_ICONSTOP | MB_OK);
}

}  // namespace corvane
