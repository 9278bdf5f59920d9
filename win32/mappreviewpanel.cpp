// The map preview (mappreviewpanel.h).

#include "mappreviewpanel.h"

#include <oleacc.h>

#include <string>

#include "systemcolour.h"
#include "systemtext.h"
#include "ui/layout.h"
#include "ui/texts.h"

namespace corvane {

std::unique_ptr<CellGrid> MapPreviewPanel::MakeGrid(HWND window, const ui::Control& row, int id,
                                                    const RECT& rect, int dpi) {
    const ui::Colour lines = row.colours.lines;
    return std::make_unique<CellGrid>(
        window, id, rect, dpi,
        CellGridShape{kPreviewColumns, kPreviewRows, ui::kPreviewCellSize, 1, false, row.tab >= 0},
        RGB(lines.red, lines.green, lines.blue));
}

MapPreviewPanel::MapPreviewPanel(const PanelContext& context, const ui::Presenter& presenter,
                                 std::unique_ptr<CellGrid> grid)
    : controls_(context.controls), presenter_(presenter), grid_(std::move(grid)) {
    // The grid keeps this panel's address in its paint callback, so the panel must stay where it
    // was constructed. The parameter grid is empty after the move above; only grid_ can be used
    // here.
    grid_->Connect(
        [this](HDC dc, int column, int row, const RECT& cell) { PaintCell(dc, column, row, cell); },
        [] {});
    context.procedures.Serve(grid_->Window(), ui::ControlNamed(ui::kPreviewGrid),
                             ROLE_SYSTEM_TABLE);
}

void MapPreviewPanel::Show() {
    // No copy of the preview is kept here: PaintCell reads the session each time, so a repaint is
    // enough to show a change.
    grid_->Repaint();
}

void MapPreviewPanel::ClearSelection() {
    // Column and row -1 match no cell in PaintCell's comparison, so none gets the highlight.
    grid_->SetCurrentCell(-1, -1);
}

void MapPreviewPanel::SelectFirstCell() {
    grid_->SetCurrentCell(0, 0);
}

// The cell in the preview's colour, or in the system's highlight as the current cell (and
// then no arrows), and the facing arrow where a unit stands; the marker's tab takes no
// room, so the arrow stays centred.
void MapPreviewPanel::PaintCell(HDC dc, int column, int row, const RECT& cell) {
    const ui::Control& layout = ui::ControlNamed(ui::kPreviewGrid);
    const bool current = column == grid_->Column() && row == grid_->Row();
    // The brush is made for this one cell and must be deleted after the fill, or each paint would
    // use up another GDI handle.
    const HBRUSH brush =
        ::CreateSolidBrush(current ? ::GetSysColor(COLOR_HIGHLIGHT)
                                   : SystemColour(layout.colours.cell, RGB(255, 255, 255)));
    ::FillRect(dc, &cell, brush);
    ::DeleteObject(brush);
    const EditingSession& session = presenter_.Session();
    const PreviewCells cells = session.Preview();
    // The background is already filled here, so a cell without a unit still gets its colour. The
    // cells are indexed by row first, then column.
    if (!session.StartedUp() ||
        !cells[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)]) {
        return;
    }
    std::wstring arrow = SystemText(ui::MarkerText(session.Arrow()));
    std::erase(arrow, L'\t');
    // All four arrows are passed whichever one is drawn, so the font request does not vary with
    // the facing. The old font is selected back at the end.
    const HGDIOBJ old =
        ::SelectObject(dc, controls_.Font(layout.font, L"\u2190\u2191\u2192\u2193"));
    ::SetBkMode(dc, TRANSPARENT);
    ::SetTextColor(dc, RGB(0, 0, 0));
    // DrawTextW takes a rectangle it may write to, and cell is const, hence the copy.
    RECT area = cell;
    ::DrawTextW(dc, arrow.c_str(), static_cast<int>(arrow.size()), &area,
                DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_NOCLIP);
    ::SelectObject(dc, old);
}

}  // namespace corvane
