#pragma once
// What a screen reader learns of a control whose own client object says too little: the
// system's object of a drop-down list drawn by the window, of an arrow button or of a
// window class of the program's own names it by its text, or not at all. The control
// answers WM_GETOBJECT for its client area with an object that gives the name, role and
// value here and leaves everything else (place, state, focus, parent, navigation) to the
// system's own object.

#include <windows.h>

#include <functional>
#include <string>

namespace corvane {

struct AccessibleFacts {
    std::wstring name;
    long role = 0;  // ROLE_SYSTEM_...
    // What the control shows now, asked each time; empty function: the control has no value.
    std::function<std::wstring()> value;
};

// Serves facts for control until the control is destroyed. Objects a reader still holds
// afterwards answer that the control is gone.
void ServeAccessibleObject(HWND control, AccessibleFacts facts);

}  // namespace corvane
