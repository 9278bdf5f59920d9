// The squad editor (squadeditorpanel.h).

#include "squadeditorpanel.h"

#include <commctrl.h>
#include <oleacc.h>

#include <algorithm>

#include "systemcolour.h"
#include "systemtext.h"
#include "ui/layout.h"
#include "ui/squadusage.h"
#include "ui/texts.h"

namespace corvane {

// Connects the slot labels, unit lists, arrow buttons and formation grid to the presenter, and
// draws them from the presenter's session. The constructor registers handlers that pass clicks,
// choices and typed searches on as presenter calls; Show then copies the session's state into the
// controls. A slot number is an index into ui::kSlots, and slotLabels_ and unitLists_ keep the
// same order, so the position of a window handle in either array gives its slot. Tooltip text,
// descriptions and the slot menu are worked out when asked for, from the session as it stands
// then.
std::unique_ptr<CellGrid> SquadEditorPanel::MakeFormationGrid(HWND window, int id, const RECT& rect,
                                                              int dpi) {
    return std::make_unique<CellGrid>(window, id, rect, dpi,
                                      CellGridShape{5, 5, ui::kFormationCellSize, 0, true, true},
                                      ::GetSysColor(COLOR_BTNFACE));
}

// The handlers registered here capture this, so the panel has to stay at its address for as long
// as a command, key or paint callback can arrive.
SquadEditorPanel::SquadEditorPanel(const PanelContext& context, ui::Presenter& presenter,
                                   std::unique_ptr<CellGrid> formationGrid,
                                   std::function<void(int slot)> findSquad)
    : controls_(context.controls),
      presenter_(presenter),
      formationGrid_(std::move(formationGrid)),
      window_(context.window),
      findSquad_(std::move(findSquad)) {
    for (std::size_t k = 0; k < ui::kSlots.size(); ++k) {
        const int slot = static_cast<int>(k);
        const ui::SlotControls& names = ui::kSlots[k];
        slotLabels_[k] = context.controls[names.label];
        context.commands.OnUserCommand(::GetDlgCtrlID(slotLabels_[k]),
                                       [this, slot](int code, HWND) {
                                           // A static control sends STN_CLICKED only if it has the
                                           // SS_NOTIFY style; without it the label would not react
                                           // to the mouse.
                                           if (code == STN_CLICKED) {
                                               presenter_.OnSlotChosen(slot);
                                           }
                                       });
        controls_.AddAskedTooltip(slotLabels_[k]);
        context.procedures.Describe(slotLabels_[k], ui::ControlNamed(names.label),
                                    ROLE_SYSTEM_STATICTEXT,
                                    [this, slot] { return SlotDescription(slot); });
        const HWND units = context.controls[names.unitList];
        unitLists_[k] = units;
        context.commands.OnUserCommand(::GetDlgCtrlID(units), [this, slot, units](int code, HWND) {
            // The selection is read from the list at the moment of the notification. The false
            // marks a choice made in the list itself, whereas the typed search below passes on
            // whether the key continued an earlier one.
            if (IsDropDownChoice(units, code)) {
                ChooseUnits(slot, ListSelection(units, ListKind::DropDown), false);
            }
        });
        context.typedSearch.Add(units, ListKind::DropDown,
                                [this, slot](int item, bool continuesTypedSearch) {
                                    ChooseUnits(slot, item, continuesTypedSearch);
                                });
        context.procedures.Serve(units, ui::ControlNamed(names.unitList), ROLE_SYSTEM_COMBOBOX,
                                 [this, units] { return controls_.ShownText(units); });
    }
    for (std::size_t k = 0; k < ui::kArrowMoves.size(); ++k) {
        const ui::ArrowMove& arrow = ui::kArrowMoves[k];
        arrowButtons_[k] = context.controls[arrow.name];
        context.commands.OnUserCommand(::GetDlgCtrlID(arrowButtons_[k]),
                                       [this, move = arrow.move](int code, HWND) {
                                           // An owner-drawn button reports the second click of a
                                           // double click as BN_DOUBLECLICKED, and no BN_CLICKED
                                           // for it: each is a click of its own.
                                           if (code == BN_CLICKED || code == BN_DOUBLECLICKED) {
                                               presenter_.OnArrowClicked(move);
                                           }
                                       });
        context.procedures.Serve(arrowButtons_[k], ui::ControlNamed(arrow.name),
                                 ROLE_SYSTEM_PUSHBUTTON);
    }
    // The click callback carries no position, so the cell is read back from the grid, which must
    // have made the clicked cell current by then. The order differs between the two: painting gets
    // column then row, the presenter row then column.
    formationGrid_->Connect(
        [this](HDC dc, int column, int row, const RECT& cell) { PaintCell(dc, column, row, cell); },
        [this] { presenter_.OnCellClicked(formationGrid_->Row(), formationGrid_->Column()); });
    context.procedures.Serve(formationGrid_->Window(), ui::ControlNamed(ui::kFormationGrid),
                             ROLE_SYSTEM_TABLE, [this] { return CurrentCellText(); });
}

SquadEditorPanel::~SquadEditorPanel() {
    // Null as long as no label has been painted as selected, since SlotLabelColours makes the
    // brush on first use.
    if (selectedSlotBrush_ != nullptr) {
        ::DeleteObject(selectedSlotBrush_);
    }
}

void SquadEditorPanel::Show(const EditingSession& session) {
    // The labels are only invalidated: their colours depend on the selected slot and are asked for
    // again through SlotLabelColours when they repaint.
    for (std::size_t k = 0; k < ui::kSlots.size(); ++k) {
        const int slot = static_cast<int>(k);
        const HWND units = unitLists_[k];
        // The number of items is taken from the list as it is now, so the list has to be filled
        // before this runs. SW_SHOWNA further down shows the list without activating it.
        controls_.ShowChoice(
            units, ui::ShowUnits(session, slot, ListItemCount(units, ListKind::DropDown)));
        ::EnableWindow(units, ui::UnitListEnabled(session, slot));
        ::ShowWindow(units, ui::UnitListShown(session, slot) ? SW_SHOWNA : SW_HIDE);
        ::InvalidateRect(slotLabels_[k], nullptr, TRUE);
    }
    SetEditingEnabled(session.SlotHasRecord());
    // PaintCell reads the formation from the session as it draws, so a repaint is all the grid
    // needs to show a changed squad.
    formationGrid_->Repaint();
}

void SquadEditorPanel::SetEditingEnabled(bool enabled) {
    ::EnableWindow(formationGrid_->Window(), enabled);
    for (const HWND button : arrowButtons_) {
        ::EnableWindow(button, enabled);
    }
}

void SquadEditorPanel::SelectFirstCell() {
    formationGrid_->SetCurrentCell(0, 0);
}

// The brush returned fills the label's background, while SetBkColor colours the area behind the
// text. The caller must not delete the brush: it belongs to the system or to this panel.
HBRUSH SquadEditorPanel::SlotLabelColours(HWND label, HDC dc) {
    for (std::size_t k = 0; k < ui::kSlots.size(); ++k) {
        if (label != slotLabels_[k]) {
            continue;
        }
        const ui::Colours& colours = ui::ControlNamed(ui::kSlots[k].label).colours;
        const bool selected = presenter_.Session().SquadSlot() == static_cast<int>(k);
        const COLORREF background =
            SystemColour(selected ? colours.selectedBackground : colours.background,
                         ::GetSysColor(COLOR_BTNFACE));
        ::SetBkColor(dc, background);
        ::SetTextColor(dc, SystemColour(selected ? colours.selectedText : colours.text,
                                        ::GetSysColor(COLOR_BTNTEXT)));
        if (!selected) {
            return ::GetSysColorBrush(COLOR_BTNFACE);
        }
        // Made once and kept until the destructor, so repainting does not create a GDI object each
        // time. The one brush serves whichever slot is selected, so the slots' selected
        // backgrounds have to be the same colour.
        if (selectedSlotBrush_ == nullptr) {
            selectedSlotBrush_ = ::CreateSolidBrush(background);
        }
        return selectedSlotBrush_;
    }
    return nullptr;
}

void SquadEditorPanel::ShowUsage() {
    controls_.UpdateTooltip();
}

bool SquadEditorPanel::GiveUsageTip(NMTTDISPINFOW& info) {
    // The tool's id is the label's window handle, as for tools added with TTF_IDISHWND.
    const auto label = reinterpret_cast<HWND>(info.hdr.idFrom);
    const auto found = std::find(slotLabels_.begin(), slotLabels_.end(), label);
    if (found == slotLabels_.end()) {
        return false;
    }
    // Kept in a member because the tooltip reads the text through the pointer after this method
    // has returned; a local string would be gone by then. The null hinst says that lpszText points
    // to text, not to a string resource.
    usageTip_ = SystemText(presenter_.SlotUsage(static_cast<int>(found - slotLabels_.begin())));
    info.lpszText = usageTip_.data();
    info.hinst = nullptr;
    return true;
}

// Whether the slot is selected, then which other scenarios use its squad, as the Linux
// window says it.
std::wstring SquadEditorPanel::SlotDescription(int slot) const {
    return SystemText(ui::SlotLabelDescription(presenter_.Session().SquadSlot() == slot,
                                               presenter_.SlotUsage(slot)));
}

bool SquadEditorPanel::HoldsFocus() const {
    const HWND focus = ::GetFocus();
    // GetFocus gives null while no window of this thread has the focus. The arrays start out
    // filled with null handles, so a null focus must not reach the searches below.
    if (focus == nullptr) {
        return false;
    }
    const auto among = [focus](const auto& controls) {
        return std::find(controls.begin(), controls.end(), focus) != controls.end();
    };
    return focus == formationGrid_->Window() || among(slotLabels_) || among(unitLists_) ||
           among(arrowButtons_);
}

bool SquadEditorPanel::OpenSlotMenu(HWND from, POINT at) {
    const auto label = std::find(slotLabels_.begin(), slotLabels_.end(), from);
    // WM_CONTEXTMENU gives the position -1, -1 when the keyboard asked for the menu.
    const bool byKeyboard = at.x == -1 && at.y == -1;
    int slot = -1;
    // A label that sent the message decides the slot, even when the other slot is selected; the
    // selected slot counts only for the keyboard with the focus elsewhere in the editor.
    if (label != slotLabels_.end()) {
        slot = static_cast<int>(label - slotLabels_.begin());
    } else if (byKeyboard && HoldsFocus()) {
        // A negative slot means none is selected, and the menu then falls to the first one: -1
        // becomes 0, while 1 stays 1.
        slot = std::max(presenter_.Session().SquadSlot(), 0);
    } else {
        return false;
    }
    if (byKeyboard) {
        // Below the label, as a menu opened by the keyboard stands.
        RECT rect;
        ::GetWindowRect(slotLabels_[static_cast<std::size_t>(slot)], &rect);
        // Screen coordinates, as GetWindowRect gives them and TrackPopupMenu expects them.
        at = {rect.left, rect.bottom};
    }
    // The message counts as handled even if no menu opens, as before a completed start-up.
    ShowSlotMenu(slot, at);
    return true;
}

// The menu is made when it opens: a window that never shows it has none. Before a
// completed start-up there is no squad to find.
void SquadEditorPanel::ShowSlotMenu(int slot, POINT at) {
    const EditingSession& session = presenter_.Session();
    if (!session.StartedUp()) {
        return;
    }
    const HMENU menu = ::CreatePopupMenu();
    if (menu == nullptr) {
        return;
    }
    // Must not be 0, because TrackPopupMenu with TPM_RETURNCMD returns 0 when the menu is closed
    // without a choice.
    constexpr UINT kFindSquadItem = 1;
    const ScenarioField squad = ui::kSlots[static_cast<std::size_t>(slot)].squadField;
    ::AppendMenuW(menu, MF_STRING, kFindSquadItem,
                  SystemText(ui::FindSquadMenuText(session.Shown(squad))).c_str());
    const UINT chosen = static_cast<UINT>(
        ::TrackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_LEFTALIGN | TPM_TOPALIGN, at.x,
                         at.y, 0, window_, nullptr));
    ::DestroyMenu(menu);
    // The choice is acted on only after the menu is destroyed, so whatever findSquad_ opens does
    // not run while the menu still exists.
    if (chosen == kFindSquadItem) {
        findSquad_(slot);
    }
}

// The user's choice of a slot's number of units; closing the open list on the item it
// showed is none, which the presenter knows.
void SquadEditorPanel::ChooseUnits(int slot, int item, bool continuesTypedSearch) {
    // A negative item means that the list has no selection, and is not passed on.
    if (item >= 0) {
        presenter_.OnUnitsChosen(slot, item, continuesTypedSearch);
    }
}

// A 15 x 15 square outlined in the grid's line colour, filled as empty or occupied; the last
// pixel column and row of the cell show the background.
void SquadEditorPanel::PaintCell(HDC dc, int column, int row, const RECT& cell) {
    const ui::Colours& colours = ui::ControlNamed(ui::kFormationGrid).colours;
    const bool occupied = presenter_.Session().EditedFormation().Cell(row, column) != 0;
    const HPEN pen = ::CreatePen(PS_SOLID, 1, SystemColour(colours.lines, RGB(0, 0, 0)));
    const HBRUSH brush = ::CreateSolidBrush(
        SystemColour(occupied ? colours.markedCell : colours.cell, RGB(255, 255, 255)));
    // The previous pen and brush go back into the device context before the new ones are deleted,
    // since a GDI object must not be deleted while it is selected.
    const HGDIOBJ oldPen = ::SelectObject(dc, pen);
    const HGDIOBJ oldBrush = ::SelectObject(dc, brush);
    // Rectangle leaves out the right and bottom coordinates, so size is the full width painted:
    // from left 0 with size 15 it covers pixels 0 to 14.
    const int size = controls_.Scaled(ui::kFormationCellSize - ui::kFormationUnpaintedEdge);
    ::Rectangle(dc, cell.left, cell.top, cell.left + size, cell.top + size);
    ::SelectObject(dc, oldBrush);
    ::SelectObject(dc, oldPen);
    ::DeleteObject(brush);
    ::DeleteObject(pen);
}

// What a screen reader reads of the grid: its current cell, "row 1, column 2, occupied",
// counted from the top left.
std::wstring SquadEditorPanel::CurrentCellText() const {
    const EditingSession& session = presenter_.Session();
    // Without a completed start-up the grid has no formation to describe, so the text is empty.
    if (!session.StartedUp()) {
        return {};
    }
    const int row = formationGrid_->Row();
    const int column = formationGrid_->Column();
    return SystemText("row " + std::to_string(row + 1) + ", column " + std::to_string(column + 1) +
                      ", " + ui::FormationCellName(session.EditedFormation().Cell(row, column)));
}

}  // namespace corvane
