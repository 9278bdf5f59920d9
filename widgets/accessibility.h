#pragma once
// What assistive tools (screen readers) learn about the widgets of this folder where Qt's
// own descriptions fall short:
//
// - PickList: named by its label (QLabel::setBuddy) or its accessible name, its value the
//   selected item, or the placeholder while nothing is selected. Qt's own description of a
//   drop-down list on Linux names it by its current text only, so a reader hears "88"
//   where the user needs "Unit ID, 88".
// - DrawGrid and TextGrid: tables whose cells are read with the grid's cellName. A
//   DrawGrid cell offers the toggle action, which does what a click on the cell does.

namespace corvane {

// Installs the descriptions; call it before the first widget is shown. Calling it again
// does nothing.
void installWidgetAccessibility();

}  // namespace corvane
