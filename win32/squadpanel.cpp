// The squad editor (the slot labels, the formation grid, the arrow buttons) and the map
// preview.

#include "editorwindow.h"
#include "systemtext.h"
#include "ui/fieldbinding.h"
#include "ui/layout.h"
#include "ui/texts.h"

namespace corvane {
namespace {

COLORREF SystemColour(const ui::Colour& colour, COLORREF otherwise) {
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

void Fill(HDC dc, const RECT& rect, COLORREF colour) {
    const HBRUSH brush = ::CreateSolidBrush(colour);
    ::FillRect(dc, &rect, brush);
    ::DeleteObject(brush);
}

}  // namespace

// The slots' labels and unit lists, and the formation with its buttons.
void EditorWindow::ShowSquadEditor() {
    for (int slot = 0; slot < 2; ++slot) {
        const ui::SlotControls& controls = ui::kSlots[static_cast<std::size_t>(slot)];
        const HWND units = (*controls_)[controls.unitList];
        controls_->ShowChoice(
            units, ui::ShowUnits(Session(), slot,
                                 static_cast<int>(::SendMessageW(units, CB_GETCOUNT, 0, 0))));
        ::EnableWindow(units, ui::UnitListEnabled(Session(), slot));
        ::ShowWindow(units, ui::UnitListShown(Session(), slot) ? SW_SHOWNA : SW_HIDE);
        ::InvalidateRect((*controls_)[controls.label], nullptr, TRUE);
    }
    SetSquadEditingEnabled(Session().SlotHasRecord());
    formationGrid_->Repaint();
}

void EditorWindow::ShowMapPreview() {
    previewGrid_->Repaint();
}

// The formation grid and the arrow buttons work only on a squad record.
void EditorWindow::SetSquadEditingEnabled(bool enabled) {
    ::EnableWindow(formationGrid_->Handle(), enabled);
    for (const ui::ArrowMove& arrow : ui::kArrowMoves) {
        ::EnableWindow((*controls_)[arrow.name], enabled);
    }
}

// A 15 x 15 square outlined in the grid's line colour, filled as empty or occupied; the last
// pixel column and row of the cell show the background.
void EditorWindow::PaintFormationCell(HDC dc, int column, int row, const RECT& cell) {
    const ui::Colours& colours = ui::ControlNamed(ui::kFormationGrid).colours;
    const bool occupied = Session().EditedFormation().Cell(row, column) != 0;
    const HPEN pen = ::CreatePen(PS_SOLID, 1, SystemColour(colours.lines, RGB(0, 0, 0)));
    const HBRUSH brush = ::CreateSolidBrush(
        SystemColour(occupied ? colours.markedCell : colours.cell, RGB(255, 255, 255)));
    const HGDIOBJ oldPen = ::SelectObject(dc, pen);
    const HGDIOBJ oldBrush = ::SelectObject(dc, brush);
    const int size = controls_->Scaled(ui::kFormationCellSize - ui::kFormationUnpaintedEdge);
    ::Rectangle(dc, cell.left, cell.top, cell.left + size, cell.top + size);
    ::SelectObject(dc, oldBrush);
    ::SelectObject(dc, oldPen);
    ::DeleteObject(brush);
    ::DeleteObject(pen);
}

// The cell in the preview's colour, or in the system's highlight as the current cell (only a
// window without a started session has one, and then no arrows), and the facing arrow
// where a unit stands; the marker's tab takes no room, so the arrow stays centred.
void EditorWindow::PaintPreviewCell(HDC dc, int column, int row, const RECT& cell) {
    const ui::Control& layout = ui::ControlNamed(ui::kPreviewGrid);
    const bool current = column == previewGrid_->Column() && row == previewGrid_->Row();
    Fill(dc, cell,
         current ? ::GetSysColor(COLOR_HIGHLIGHT)
                 : SystemColour(layout.colours.cell, RGB(255, 255, 255)));
    const PreviewCells cells = Session().Preview();
    if (!Session().StartedUp() ||
        !cells[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)]) {
        return;
    }
    std::wstring arrow = SystemText(ui::MarkerText(Session().Arrow()));
    std::erase(arrow, L'\t');
    const HGDIOBJ old =
        ::SelectObject(dc, controls_->Font(layout.font, L"\u2190\u2191\u2192\u2193"));
    ::SetBkMode(dc, TRANSPARENT);
    ::SetTextColor(dc, RGB(0, 0, 0));
    RECT area = cell;
    ::DrawTextW(dc, arrow.c_str(), static_cast<int>(arrow.size()), &area,
                DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_NOCLIP);
    ::SelectObject(dc, old);
}

void EditorWindow::OnArrowButton(int id) {
    const ui::Control* row = controls_->RowOf(id);
    for (const ui::ArrowMove& arrow : ui::kArrowMoves) {
        if (row != nullptr && row->name == arrow.name) {
            presenter_->OnArrowClicked(arrow.move);
        }
    }
}

// The selected slot's label in its own colours, the other in the window's.
HBRUSH EditorWindow::SlotLabelColours(HWND label, HDC dc) {
    for (int slot = 0; slot < 2; ++slot) {
        const std::string_view name = ui::kSlots[static_cast<std::size_t>(slot)].label;
        if (controls_ == nullptr || label != (*controls_)[name]) {
            continue;
        }
        const ui::Colours& colours = ui::ControlNamed(name).colours;
        const bool selected = presenter_ != nullptr && Session().SquadSlot() == slot;
        const COLORREF background =
            SystemColour(selected ? colours.selectedBackground : colours.background,
                         ::GetSysColor(COLOR_BTNFACE));
        ::SetBkColor(dc, background);
        ::SetTextColor(dc, SystemColour(selected ? colours.selectedText : colours.text,
                                        ::GetSysColor(COLOR_BTNTEXT)));
        if (!selected) {
            return ::GetSysColorBrush(COLOR_BTNFACE);
        }
        if (selectedSlotBrush_ == nullptr) {
            selectedSlotBrush_ = ::CreateSolidBrush(background);
        }
        return selectedSlotBrush_;
    }
    return nullptr;
}

}  // namespace corvane
