#pragma once
// What assistive tools (screen readers) learn about the widgets of this folder where Qt's
// own descriptions fall short:
//
// - PickList: named by its label (QLabel::setBuddy) or its accessible name, its value the
//   selected item, or the placeholder while nothing is selected. Qt's own description of a
//   drop-down list on Linux names it by its current text only, so a reader hears "88"
//   where the user needs "Unit ID, 88". The value is also the list's (read-only) text:
//   that is where a screen reader on the accessibility bus looks for what a closed list
//   shows, as Qt offers no selection of a list's child there. A new value is told as the
//   open list tells a move: the focus is reported on the chosen item (see PickList).
// - DrawGrid and TextGrid: tables whose cells are read with the grid's cellName. A
//   DrawGrid cell offers the toggle action, which does what a click on the cell does.

class QAbstractItemView;

namespace corvane {

// Installs the descriptions; call it before the first widget is shown. Calling it again
// does nothing.
void installWidgetAccessibility();

// A screen reader is told the view's current item each time the view takes the focus,
// not only when the item changes: Qt reports the focus on the view alone, and a reader
// then says how many items it has but not which one is current.
void announceCurrentItemOnFocus(QAbstractItemView* view);

}  // namespace corvane
