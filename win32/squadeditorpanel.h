#pragma once
// The squad editor: the two slot labels, each slot's allowed number of units, the formation
// grid and the eight arrow buttons, showing the squad the session edits and handing each
// click and choice of the user to the presenter. Each slot label tells, in its tooltip and
// to a screen reader as its description, where its squad is used, worked out only when
// asked; its context menu opens Find on the squad.

#include <windows.h>

#include <commctrl.h>

#include <array>
#include <functional>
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

    // findSquad: the Find box asked for on the squad of the slot (its context menu).
    SquadEditorPanel(const PanelContext& context, ui::Presenter& presenter,
                     std::unique_ptr<CellGrid> formationGrid,
                     std::function<void(int slot)> findSquad);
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
    // Where the slots' squads are used changed: a tooltip on show asks its text again.
    void ShowUsage();
    // A slot label's tooltip asks its text (TTN_GETDISPINFOW); false for another control's.
    bool GiveUsageTip(NMTTDISPINFOW& info);
    // Whether the focus is in the squad editor: the grid, a slot label, a unit list or an
    // arrow button.
    bool HoldsFocus() const;
    // WM_CONTEXTMENU: from a slot label (a right click, or the keyboard's menu key and
    // Shift+F10 while the focus is in the squad editor, for the selected slot) opens its
    // menu; false when the menu is not the squad editor's.
    bool OpenSlotMenu(HWND from, POINT at);

private:
    void ChooseUnits(int slot, int item, bool continuesTypedSearch);
    void PaintCell(HDC dc, int column, int row, const RECT& cell);
    std::wstring CurrentCellText() const;
    std::wstring SlotDescription(int slot) const;
    void ShowSlotMenu(int slot, POINT at);

    Controls& controls_;
    ui::Presenter& presenter_;
    std::array<HWND, ui::kSlots.size()> slotLabels_{};
    std::array<HWND, ui::kSlots.size()> unitLists_{};
    std::array<HWND, ui::kArrowMoves.size()> arrowButtons_{};
    std::unique_ptr<CellGrid> formationGrid_;
    HBRUSH selectedSlotBrush_ = nullptr;
    HWND window_;
    std::function<void(int slot)> findSquad_;
    std::wstring usageTip_;  // the text of the tooltip shown, while it shows
};

}  // namespace corvane
