#pragma once
// Where the window stands on the screen: at the place the layout asks for when all of it
// fits in the area of the screen that windows may take there (the work area, without the
// task bar and docks), otherwise moved just far enough to lie inside it. Where the window
// is larger than the area, its top-left corner stays in sight.

#include "ui/layout.h"

namespace corvane::ui {

struct ScreenPoint {
    int left = 0;
    int top = 0;

    bool operator==(const ScreenPoint&) const = default;
};

// The top-left corner of the window's frame, for a frame wanted at wanted (its size the
// frame's) in available.
ScreenPoint PlaceInside(const Rect& wanted, const Rect& available);

}  // namespace corvane::ui
