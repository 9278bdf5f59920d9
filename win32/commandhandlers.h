#pragma once
// What each command of the window does: a control's notifications (WM_COMMAND) and the
// window's keys go to the handler registered for their id where the control or key is made.
// A control's notifications while the window shows the session are not the user's and go
// nowhere; a key's always do.

#include <windows.h>

#include <functional>
#include <unordered_map>

namespace corvane {

class CommandHandlers {
public:
    // Gets the notification code and the control that sent it (null for a key).
    using Handler = std::function<void(int code, HWND control)>;

    // The handler of a control's notifications, which come from the user.
    void OnUserCommand(int id, Handler handler);
    // The handler of a key's command, or of a control that does what a key does.
    void OnKeyCommand(int id, Handler handler);
    // Runs the handler of id, if any; showing: the window is showing the session.
    void Run(int id, int code, HWND control, bool showing) const;

private:
    struct Entry {
        Handler handler;
        bool runsWhileShowing;
    };
    std::unordered_map<int, Entry> handlers_;
};

}  // namespace corvane
