#pragma once
// A colour of the layout table as the system draws it: the window's button face, a fixed
// colour, or otherwise when the table names none.

#include <windows.h>

#include "ui/layout.h"

namespace corvane {

inline COLORREF SystemColour(const ui::Colour& colour, COLORREF otherwise) {
    switch (colour.source) {
        case ui::Colour::Source::ButtonFace:
            return ::GetSysColor(COLOR_BTNFACE);
        case ui::Colour::Source::Fixed:
            return RGB(colour.red, colour.green, colour.blue);
        case ui::Colour::Source::None:
            break;
    }
    return otherwise;
}

}  // namespace corvane
