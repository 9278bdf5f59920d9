#pragma once
// The window's icon, from the program's resources.

#include <QIcon>

namespace corvane {

// The sizes rendered from the SVG when the program was built, held as pixels, so nothing
// is decoded for the icon; the SVG itself where the build had no renderer for it.
QIcon windowIcon();

// Gives the application its icon once its first window has painted its first frame:
// reading the icon and handing it to the window system then does not delay that frame.
void setWindowIconAfterFirstFrame();

}  // namespace corvane
