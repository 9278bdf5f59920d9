#pragma once
// The squad editor: the two slot labels, each slot's allowed number of units, the formation
// grid and the eight arrow buttons, showing the squad the session edits and handing each
// click and choice of the user to the presenter.

#include <windows.h>

#include <array>
#include <memory>
#include <string>

#include "cellgrid.h"
#include "panelcontext.h"
#include "ui/fieldbinding.h"
#include "ui/presenter.h"

namespace corvane {

class SquadEditorPanel {
public:
    // The formation grid, made in its place among the window's controls (Controls::Create)
    // before the panel that shows it.
    static std::unique_ptr<CellGrid> MakeFormationGrid(HWND window, int id, const RECT& rect,
                                                       int dpi);

    SquadEditorPanel(const PanelContext& context, ui::Presenter& presenter,
                     std::unique_ptr<CellGrid> formationGrid);
    ~SquadEditorPanel();
    SquadEditorPanel(const SquadEditorPanel&) = delete;
    SquadEditorPanel& operator=(const SquadEditorPanel&) = delete;

    // The slots' labels and unit lists, and the formation with its buttons.
    void Show(const EditingSession& session);
    // The formation grid and the arrow buttons take input only while enabled.
    void SetEditingEnabled(bool enabled);
    // The formation grid's first cell current, as before any start-up.
    void SelectFirstCell();
    // The colours of a slot label (WM_CTLCOLORSTATIC): the selected slot's in its own, the
    // other in the window's; null for any other control.
    HBRUSH SlotLabelColours(HWND label, HDC dc);

private:
    void ChooseUnits(int slot, int item, bool continuesTypedSearch);
    void PaintCell(HDC dc, int column, int row, const RECT& cell);
    std::wstring CurrentCellText() const;

    Controls& controls_;
    ui::Presenter& presenter_;
    std::array<HWND, ui::kSlots.size()> slotLabels_{};
    std::array<HWND, ui::kSlots.size()> unitLists_{};
    std::array<HWND, ui::kArrowMoves.size()> arrowButtons_{};
    std::unique_ptr<CellGrid> formationGrid_;
    HBRUSH selectedSlotBrush_ = nullptr;
};

}  // namespace corvane
