#pragma once
// A grid of cells as a window class of the program's own, for the formation grid and the
// map preview. It paints nothing itself: for each cell it asks its owner to paint. A cell is
// cellSize pixels, followed by a line of lineWidth pixels that shows the background, so cell
// (row R, column C) starts at (pitch C, pitch R). An interactive grid keeps a current cell:
// it follows the pointer while the left button is held and raises clicked at the release,
// and the keys and the wheel move it and raise clicked for each move (a double click's
// second press raises nothing). What the cells mean is its owner's business.

#include <windows.h>

#include <functional>

#include "ui/gridmoves.h"

namespace corvane {

struct CellGridShape {
    int columns = 5;
    int rows = 5;
    int cellSize = 16;
    int lineWidth = 0;
    // Keeps a current cell that the mouse, the keys and the wheel move.
    bool interactive = true;
    // Takes the focus with Tab.
    bool tabStop = true;
};

class CellGrid {
public:
    using PaintCell = std::function<void(HDC dc, int column, int row, const RECT& cell)>;
    using Clicked = std::function<void()>;

    // Registers the window class once per program.
    static void Register(HINSTANCE instance);
    // A child window of parent at rect (in the screen's pixels), with id; its cells are
    // scaled from 96 DPI to dpi. background shows in the lines and where no cell paints.
    CellGrid(HWND parent, int id, const RECT& rect, int dpi, CellGridShape shape,
             COLORREF background);
    CellGrid(const CellGrid&) = delete;
    CellGrid& operator=(const CellGrid&) = delete;

    // Who paints the cells and hears the clicks: the panel that shows the grid, which
    // connects once it is made; until then the cells show the background.
    void Connect(PaintCell paint, Clicked clicked);

    HWND Window() const { return window_; }
    // The current cell; (-1, -1) when a grid that is not interactive shows none.
    int Column() const { return column_; }
    int Row() const { return row_; }
    // Moves the current cell without raising clicked, as the owner shows another state.
    void SetCurrentCell(int column, int row);
    // The cell at (column, row) in the grid's pixels at the screen's DPI.
    RECT CellRect(int column, int row) const;
    // Asks for every cell to be painted again.
    void Repaint() const;

private:
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM w, LPARAM l);
    LRESULT HandleMessage(UINT message, WPARAM w, LPARAM l);
    void Paint();
    bool MoveTo(int column, int row);
    void Follow(const ui::GridMove& move);
    void FollowPointer(LPARAM position);
    void OnKey(WPARAM key);
    void OnWheel(WPARAM w);

    HWND window_ = nullptr;
    int dpi_;
    CellGridShape shape_;
    COLORREF background_;
    PaintCell paint_ = [](HDC, int, int, const RECT&) {};
    Clicked clicked_ = [] {};
    int column_ = 0;
    int row_ = 0;
    bool pressed_ = false;
    int wheel_ = 0;
};

}  // namespace corvane
