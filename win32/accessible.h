#pragma once
// What a screen reader learns of a control whose own client object says too little: the
// system's object of a drop-down list drawn by the window, of an arrow button or of a
// window class of the program's own names it by its text, or not at all, and describes no
// control. The control
// answers WM_GETOBJECT for its client area with an object that gives the name, role and
// value (and description) here and leaves everything else (place, state, focus, parent, navigation)
// to the system's own object.

#include <windows.h>

#include <functional>
#include <memory>
#include <string>

namespace corvane {

struct AccessibleFacts {
    std::wstring name;
    long role = 0;  // ROLE_SYSTEM_...
    // What the control shows now, asked each time; empty function: the control has no value.
    std::function<std::wstring()> value;
    // What the control says of itself beyond its name, asked each time; empty function: the
    // system's object's description.
    std::function<std::wstring()> description;
};

struct AccessibleServed;

// The facts of one control, served while it lives: its window procedure hands WM_GETOBJECT
// to Answer. Objects a reader still holds after the control or this is gone answer that
// the control is gone.
class AccessibleControl {
public:
    explicit AccessibleControl(AccessibleFacts facts);
    ~AccessibleControl();
    AccessibleControl(const AccessibleControl&) = delete;
    AccessibleControl& operator=(const AccessibleControl&) = delete;
    AccessibleControl(AccessibleControl&&) = default;
    AccessibleControl& operator=(AccessibleControl&&) = default;

    // The answer to WM_GETOBJECT for control's client area; 0: the control's own procedure
    // answers (another object asked for, or the object could not be made).
    LRESULT Answer(HWND control, WPARAM w, LPARAM l) const;

private:
    std::shared_ptr<AccessibleServed> served_;
};

}  // namespace corvane
