#pragma once
// The map preview: where the units of the squad being edited stand, each cell marked with
// the facing arrow. Only a window without a started session shows a current cell in it.

#include <windows.h>

#include <memory>

#include "cellgrid.h"
#include "panelcontext.h"
#include "ui/presenter.h"

namespace corvane {

class MapPreviewPanel {
public:
    // The preview's grid, made in its place among the window's controls (Controls::Create)
    // before the panel that shows it.
    static std::unique_ptr<CellGrid> MakeGrid(HWND window, const ui::Control& row, int id,
                                              const RECT& rect, int dpi);

    MapPreviewPanel(const PanelContext& context, const ui::Presenter& presenter,
                    std::unique_ptr<CellGrid> grid);

    void Show();
    // A completed start-up shows no current cell; a failed one the grid's first, as the grid
    // has before any start-up, whichever folder was shown before.
    void ClearSelection();
    void SelectFirstCell();

private:
    void PaintCell(HDC dc, int column, int row, const RECT& cell);

    Controls& controls_;
    const ui::Presenter& presenter_;
    std::unique_ptr<CellGrid> grid_;
};

}  // namespace corvane
