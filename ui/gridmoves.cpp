/*
 * Works out where a key or a wheel notch takes the current cell. MoveByKey and MoveByNotch form a
 * wanted cell that may lie outside the grid; MoveTo brings it back inside and decides whether it
 * toggles. TakeWheelNotches turns raw wheel deltas into whole notches.
 */
#include "ui/gridmoves.h"

#include <algorithm>

namespace corvane::ui {
namespace {

// Needs at least one column and one row: std::clamp is undefined when its upper bound lies below
// its lower.
GridMove MoveTo(GridCell current, GridCell wanted, GridSize size) {
    const GridCell cell{std::clamp(wanted.column, 0, size.columns - 1),
                        std::clamp(wanted.row, 0, size.rows - 1)};
    return {cell, cell != current};
}

}  // namespace

GridMove MoveByKey(GridCell current, GridKey key, bool control, GridSize size) {
    GridCell wanted = current;
    switch (key) {
        case GridKey::Left:
            --wanted.column;
            break;
        case GridKey::Right:
            ++wanted.column;
            break;
        case GridKey::Up:
            --wanted.row;
            break;
        case GridKey::Down:
            ++wanted.row;
            break;
        case GridKey::Home:
            wanted.column = 0;
            wanted.row = control ? 0 : wanted.row;
            break;
        case GridKey::End:
            wanted.column = size.columns - 1;
            wanted.row = control ? size.rows - 1 : wanted.row;
            break;
        case GridKey::PageUp:
            wanted.row = 0;
            break;
        case GridKey::PageDown:
            wanted.row = size.rows - 1;
            break;
    }
    return MoveTo(current, wanted, size);
}

// With 100 pending, a delta of 50 makes 150: one notch is returned and 30 stays for the next call,
// so the caller must keep pending between turns.
int TakeWheelNotches(int& pending, int delta) {
    pending += delta;
    const int notches = pending / kWheelNotch;  // towards zero: a part notch stays pending
    pending -= notches * kWheelNotch;
    return notches;
}

GridMove MoveByNotch(GridCell current, bool awayFromUser, GridSize size) {
    return MoveTo(current, {current.column, current.row + (awayFromUser ? -1 : 1)}, size);
}

}  // namespace corvane::ui
