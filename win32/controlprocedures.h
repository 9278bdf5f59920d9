#pragma once
// The procedure the window puts in front of some controls' own: it answers a screen
// reader's WM_GETOBJECT with the facts served for the control (accessible.h) and hands the
// characters typed in a list to that list's typed search. Everything else goes on to the
// control's own procedure. One window of the program holds these procedures.

#include <windows.h>

#include <functional>
#include <map>
#include <optional>
#include <string>

#include "accessible.h"
#include "ui/layout.h"

namespace corvane {

class ControlProcedures {
public:
    // What a list does with a typed character, and when it loses the focus.
    struct Typing {
        std::function<void(wchar_t key)> typed;
        std::function<void()> focusLost;
    };

    ControlProcedures();
    ~ControlProcedures();
    ControlProcedures(const ControlProcedures&) = delete;
    ControlProcedures& operator=(const ControlProcedures&) = delete;

    // Serves the control of row to screen readers with role (ROLE_SYSTEM_...) and value,
    // named by the label that names it in the layout table, or by its own name there.
    void Serve(HWND control, const ui::Control& row, long role,
               std::function<std::wstring()> value = {});
    // Serves a control of no row of the layout table, named name.
    void ServeNamed(HWND control, const std::string& name, long role,
                    std::function<std::wstring()> value = {});
    // Serves a control the layout table names by its own caption (a label) with role and
    // its description, asked each time a reader reads it.
    void Describe(HWND control, const ui::Control& row, long role,
                  std::function<std::wstring()> description);
    // Hands the control's typed characters (from the space on) to typing.
    void SearchTyping(HWND control, Typing typing);

private:
    struct Front {
        WNDPROC ownProcedure = nullptr;
        std::optional<AccessibleControl> accessible;
        Typing typing;
    };

    // The control's entry, its procedure put in front of the own one on first use. It is
    // put in front by replacing the procedure rather than by SetWindowSubclass, which looks
    // up a window property for every message: under Wine a call to the window server, about
    // 0.1 ms each time.
    Front& FrontOf(HWND control);
    static LRESULT CALLBACK Procedure(HWND control, UINT message, WPARAM w, LPARAM l);

    std::map<HWND, Front> fronts_;
};

}  // namespace corvane
