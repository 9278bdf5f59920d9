#pragma once
// How the keys and the wheel move the current cell of a grid whose cells the user toggles
// (the formation grid): each move to another cell toggles that cell, as a click on it
// does; a key or notch that leaves the current cell where it is (at an edge) toggles
// nothing. Pure functions: each front end maps its own key codes to GridKey and feeds the
// wheel's turns.

namespace corvane::ui {

struct GridCell {
    int column = 0;
    int row = 0;

    bool operator==(const GridCell&) const = default;
};

struct GridSize {
    int columns = 0;
    int rows = 0;
};

enum class GridKey { Left, Right, Up, Down, Home, End, PageUp, PageDown };

// The cell a key or a notch makes current, and whether it is toggled.
struct GridMove {
    GridCell cell;
    bool toggles = false;

    bool operator==(const GridMove&) const = default;
};

// The arrows move one cell; Home and End go to the first and last column of the row, with
// Ctrl to the first and last cell of the grid; Page Up and Page Down to the first and last
// row of the column. No key leaves the grid.
GridMove MoveByKey(GridCell current, GridKey key, bool control, GridSize size);

// The wheel turns in eighths of a degree, 120 a notch, and may send a notch in parts.
inline constexpr int kWheelNotch = 120;

// Adds a turn of delta (positive: away from the user) to what is left of earlier turns in
// pending, takes out the whole notches and returns them (positive: away from the user).
int TakeWheelNotches(int& pending, int delta);

// One notch: away from the user one row up, towards the user one row down.
GridMove MoveByNotch(GridCell current, bool awayFromUser, GridSize size);

}  // namespace corvane::ui
