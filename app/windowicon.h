#pragma once
// The window's icon, from the program's resources.

#include <QIcon>

namespace corvane {

// The PNG sizes rendered from the SVG when the program was built, so nothing is decoded
// from SVG at start-up; the SVG itself where the build had no renderer for it.
QIcon WindowIcon();

// Gives the application its icon once its first window has painted its first frame:
// reading the icon and handing it to the window system then does not delay that frame.
void SetWindowIconAfterFirstFrame();

}  // namespace corvane
