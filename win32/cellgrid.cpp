// The window class of the grids of cells (cellgrid.h).

#include "cellgrid.h"

#include <windowsx.h>

#include <algorithm>
#include <optional>

namespace corvane {
namespace {

constexpr wchar_t kClassName[] = L"CorvaneCellGrid";

}  // namespace

void CellGrid::Register(HINSTANCE instance) {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    // The second press of a double click comes as WM_LBUTTONDBLCLK, which is no press: a
    // double click toggles a cell once.
    windowClass.style = CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS;
    windowClass.lpfnWndProc = Procedure;
    windowClass.hInstance = instance;
    windowClass.lpszClassName = kClassName;
    windowClass.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
    ::RegisterClassExW(&windowClass);
}

CellGrid::CellGrid(HWND parent, int id, const RECT& rect, int dpi, CellGridShape shape,
                   COLORREF background)
    : dpi_(dpi), shape_(shape), background_(background) {
    // Clipped by its siblings: a control made over the grid (the Open Folder button of a
    // failed start-up, over the map preview) stays seen when the grid paints.
    const DWORD style = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | (shape.tabStop ? WS_TABSTOP : 0);
    ::CreateWindowExW(
        0, kClassName, L"", style, rect.left, rect.top, rect.right - rect.left,
        rect.bottom - rect.top, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
        reinterpret_cast<HINSTANCE>(::GetWindowLongPtrW(parent, GWLP_HINSTANCE)), this);
}

RECT CellGrid::CellRect(int column, int row) const {
    // Each edge is worked out at 96 DPI and then scaled, so rounding does not add up from cell to
    // cell. With cellSize 16 and lineWidth 1 at 144 DPI, column 2 runs from 34 to 50, which
    // becomes 51 to 75.
    const int pitch = shape_.cellSize + shape_.lineWidth;
    return {::MulDiv(column * pitch, dpi_, 96), ::MulDiv(row * pitch, dpi_, 96),
            ::MulDiv(column * pitch + shape_.cellSize, dpi_, 96),
            ::MulDiv(row * pitch + shape_.cellSize, dpi_, 96)};
}

void CellGrid::Connect(PaintCell paint, Clicked clicked) {
    paint_ = std::move(paint);
    clicked_ = std::move(clicked);
}

void CellGrid::SetCurrentCell(int column, int row) {
    if (column != column_ || row != row_) {
        column_ = column;
        row_ = row;
        Repaint();
    }
}

void CellGrid::Repaint() const {
    ::InvalidateRect(window_, nullptr, FALSE);
}

LRESULT CALLBACK CellGrid::Procedure(HWND window, UINT message, WPARAM w, LPARAM l) {
    if (message == WM_NCCREATE) {
        auto* self = static_cast<CellGrid*>(reinterpret_cast<CREATESTRUCTW*>(l)->lpCreateParams);
        self->window_ = window;
        ::SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    }
    auto* self = reinterpret_cast<CellGrid*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
    return self != nullptr ? self->HandleMessage(message, w, l)
                           : ::DefWindowProcW(window, message, w, l);
}

LRESULT CellGrid::HandleMessage(UINT message, WPARAM w, LPARAM l) {
    switch (message) {
        case WM_PAINT:
            Paint();
            return 0;
        case WM_ERASEBKGND:
            return 1;
        case WM_SETFOCUS:
        case WM_KILLFOCUS:
            Repaint();
            return 0;
        case WM_GETDLGCODE:
            return shape_.interactive ? DLGC_WANTARROWS : 0;
        case WM_SETCURSOR:
            if (shape_.interactive && LOWORD(l) == HTCLIENT) {
                ::SetCursor(::LoadCursorW(nullptr, IDC_HAND));
                return TRUE;
            }
            break;
        case WM_LBUTTONDOWN:
            if (shape_.interactive) {
                ::SetFocus(window_);
                ::SetCapture(window_);
                pressed_ = true;
                FollowPointer(l);
            }
            return 0;
        case WM_MOUSEMOVE:
            if (pressed_ && (w & MK_LBUTTON)) {
                FollowPointer(l);
            }
            return 0;
        case WM_LBUTTONUP:
            if (pressed_) {
                pressed_ = false;
                ::ReleaseCapture();
                clicked_();
            }
            return 0;
        case WM_CAPTURECHANGED:
            pressed_ = false;
            return 0;
        case WM_KEYDOWN:
            if (shape_.interactive) {
                OnKey(w);
                return 0;
            }
            break;
        case WM_MOUSEWHEEL:
            if (shape_.interactive && ::GetFocus() == window_) {
                OnWheel(w);
                return 0;
            }
            break;
        case WM_NCDESTROY:
            window_ = nullptr;
            break;
        default:
            break;
    }
    return ::DefWindowProcW(window_, message, w, l);
}

// Painted in memory and then copied, so a repaint never flickers.
void CellGrid::Paint() {
    PAINTSTRUCT paint;
    const HDC screen = ::BeginPaint(window_, &paint);
    RECT area;
    ::GetClientRect(window_, &area);
    const HDC dc = ::CreateCompatibleDC(screen);
    const HBITMAP bitmap = ::CreateCompatibleBitmap(screen, area.right, area.bottom);
    const HGDIOBJ old = ::SelectObject(dc, bitmap);
    const HBRUSH background = ::CreateSolidBrush(background_);
    ::FillRect(dc, &area, background);
    ::DeleteObject(background);
    for (int row = 0; row < shape_.rows; ++row) {
        for (int column = 0; column < shape_.columns; ++column) {
            const RECT cell = CellRect(column, row);
            const int saved = ::SaveDC(dc);
            ::IntersectClipRect(dc, cell.left, cell.top, cell.right, cell.bottom);
            paint_(dc, column, row, cell);
            ::RestoreDC(dc, saved);
        }
    }
    if (::GetFocus() == window_) {
        // Where the keyboard is: a dotted frame inside the current cell, or inside the edge
        // of a grid that has no current cell.
        RECT focus = area;
        if (shape_.interactive) {
            focus = CellRect(column_, row_);
        }
        ::InflateRect(&focus, -2, -2);
        ::DrawFocusRect(dc, &focus);
    }
    ::BitBlt(screen, 0, 0, area.right, area.bottom, dc, 0, 0, SRCCOPY);
    ::SelectObject(dc, old);
    ::DeleteObject(bitmap);
    ::DeleteDC(dc);
    ::EndPaint(window_, &paint);
}

bool CellGrid::MoveTo(int column, int row) {
    // Clamping lets callers step past an edge: column 5 of five becomes 4, and if 4 is already
    // current the result is false and no clicked_ follows. The grid needs at least one column and
    // one row.
    column = std::clamp(column, 0, shape_.columns - 1);
    row = std::clamp(row, 0, shape_.rows - 1);
    if (column == column_ && row == row_) {
        return false;
    }
    column_ = column;
    row_ = row;
    Repaint();
    return true;
}

void CellGrid::FollowPointer(LPARAM position) {
    const int pitch = ::MulDiv(shape_.cellSize + shape_.lineWidth, dpi_, 96);
    const int x = GET_X_LPARAM(position);
    const int y = GET_Y_LPARAM(position);
    // During a capture the pointer may be outside, even at negative coordinates; the current cell
    // then stays as it is.
    if (x >= 0 && y >= 0 && x < pitch * shape_.columns && y < pitch * shape_.rows) {
        MoveTo(x / pitch, y / pitch);
    }
}

namespace {

std::optional<ui::GridKey> GridKeyOf(WPARAM key) {
    switch (key) {
        case VK_LEFT:
            return ui::GridKey::Left;
        case VK_RIGHT:
            return ui::GridKey::Right;
        case VK_UP:
            return ui::GridKey::Up;
        case VK_DOWN:
            return ui::GridKey::Down;
        case VK_HOME:
            return ui::GridKey::Home;
        case VK_END:
            return ui::GridKey::End;
        case VK_PRIOR:
            return ui::GridKey::PageUp;
        case VK_NEXT:
            return ui::GridKey::PageDown;
        default:
            return std::nullopt;
    }
}

}  // namespace

// The keys and the wheel move the current cell by the rule of every front end
// (ui/gridmoves.h); each move raises clicked.
void CellGrid::Follow(const ui::GridMove& move) {
    if (move.toggles && MoveTo(move.cell.column, move.cell.row)) {
        clicked_();
    }
}

void CellGrid::OnKey(WPARAM key) {
    const std::optional<ui::GridKey> gridKey = GridKeyOf(key);
    if (gridKey) {
        const bool control = ::GetKeyState(VK_CONTROL) < 0;
        Follow(ui::MoveByKey({column_, row_}, *gridKey, control, {shape_.columns, shape_.rows}));
    }
}

// One row a notch, away from the user upwards; only while the grid has the focus.
void CellGrid::OnWheel(WPARAM w) {
    for (int notches = ui::TakeWheelNotches(wheel_, GET_WHEEL_DELTA_WPARAM(w)); notches != 0;
         notches += notches > 0 ? -1 : 1) {
        Follow(ui::MoveByNotch({column_, row_}, notches > 0, {shape_.columns, shape_.rows}));
    }
}

}  // namespace corvane
