// What a screen reader learns of the window's controls (accessible.h): each list named by
// the label that names it in the layout table (or its own name there) with what it shows
// as its value, each arrow button named by its tooltip, and the grids by their names, the
// formation grid with its current cell as its value. Check boxes, Save and the labels are
// named by their captions, as the system's own objects already do.

#include <windows.h>

#include <oleacc.h>

#include "accessible.h"
#include "editorwindow.h"
#include "systemtext.h"
#include "ui/layout.h"
#include "ui/texts.h"

namespace corvane {
namespace {

std::string NameOf(const ui::Control& row) {
    if (!row.accessibleName.empty()) {
        return row.accessibleName;
    }
    return row.namedBy.empty() ? std::string() : ui::ControlNamed(row.namedBy).caption;
}

std::wstring SelectedRowText(HWND list) {
    const auto selected = ::SendMessageW(list, LB_GETCURSEL, 0, 0);
    return selected >= 0 ? ListItemText(list, static_cast<UINT>(selected)) : std::wstring();
}

}  // namespace

void EditorWindow::ServeAccessibleObjects() {
    for (const ui::Control& row : ui::Controls()) {
        const HWND control = (*controls_)[row.name];
        AccessibleFacts facts{SystemText(NameOf(row)), 0, {}};
        switch (row.kind) {
            case ui::ControlKind::DropDownList:
                facts.role = ROLE_SYSTEM_COMBOBOX;
                facts.value = [this, control] { return controls_->ShownText(control); };
                break;
            case ui::ControlKind::ListBox:
                facts.role = ROLE_SYSTEM_LIST;
                facts.value = [control] { return SelectedRowText(control); };
                break;
            case ui::ControlKind::ArrowButton:
                facts.role = ROLE_SYSTEM_PUSHBUTTON;
                break;
            case ui::ControlKind::FormationGrid:
                facts.role = ROLE_SYSTEM_TABLE;
                facts.value = [this] { return FormationCellText(); };
                break;
            case ui::ControlKind::PreviewGrid:
                facts.role = ROLE_SYSTEM_TABLE;
                break;
            default:
                continue;
        }
        accessible_.try_emplace(control, std::move(facts));
        PutProcedureInFront(control, false);
    }
}

// The formation grid's current cell: "row 1, column 2, occupied", counted from the top left.
std::wstring EditorWindow::FormationCellText() const {
    if (formationGrid_ == nullptr || presenter_ == nullptr || !Session().StartedUp()) {
        return {};
    }
    const int row = formationGrid_->Row();
    const int column = formationGrid_->Column();
    return SystemText("row " + std::to_string(row + 1) + ", column " + std::to_string(column + 1) +
                      ", " + ui::FormationCellName(Session().EditedFormation().Cell(row, column)));
}

}  // namespace corvane
