// The scenario fields (scenariofieldspanel.h).

#include "scenariofieldspanel.h"

#include <oleacc.h>

#include "systemtext.h"
#include "ui/listitems.h"

namespace corvane {
namespace {

std::wstring SelectedRowText(HWND list) {
    const int selected = ListSelection(list, ListKind::Box);
    return selected >= 0 ? ListItemText(list, static_cast<UINT>(selected)) : std::wstring();
}

}  // namespace

ScenarioFieldsPanel::ScenarioFieldsPanel(const PanelContext& context, ui::Presenter& presenter)
    : controls_(context.controls),
      presenter_(presenter),
      scenarioList_(context.controls[ui::kScenarioList]) {
    const HWND scenarios = scenarioList_;
    context.commands.OnUserCommand(::GetDlgCtrlID(scenarios), [this, scenarios](int code, HWND) {
        if (code != LBN_SELCHANGE) {
            return;
        }
        // The system's list box reports a click on the row already chosen too: only a
        // change of row chooses a scenario, as in the other lists.
        const int scenario = ListSelection(scenarios, ListKind::Box);
        if (scenario >= 0 && scenario != presenter_.Session().ScenarioIndex()) {
            presenter_.OnScenarioChosen(scenario);
        }
    });
    context.typedSearch.Add(scenarios, ListKind::Box,
                            [this](int item, bool) { presenter_.OnScenarioChosen(item); });
    context.procedures.Serve(scenarios, ui::ControlNamed(ui::kScenarioList), ROLE_SYSTEM_LIST,
                             [scenarios] { return SelectedRowText(scenarios); });

    for (std::size_t k = 0; k < lists_.size(); ++k) {
        const ui::FieldControl& binding = ui::kFieldLists[k];
        const HWND list = context.controls[binding.name];
        lists_[k] = {binding.field, list};
        const FieldList& shown = lists_[k];
        context.commands.OnUserCommand(::GetDlgCtrlID(list), [this, &shown](int code, HWND) {
            if (IsDropDownChoice(shown.list, code)) {
                ChooseField(shown, ListSelection(shown.list, ListKind::DropDown), false);
            }
        });
        context.typedSearch.Add(list, ListKind::DropDown,
                                [this, &shown](int item, bool continuesTypedSearch) {
                                    ChooseField(shown, item, continuesTypedSearch);
                                });
        context.procedures.Serve(list, ui::ControlNamed(binding.name), ROLE_SYSTEM_COMBOBOX,
                                 [this, list] { return controls_.ShownText(list); });
    }

    for (std::size_t k = 0; k < boxes_.size(); ++k) {
        const ui::FieldControl& binding = ui::kFieldBoxes[k];
        const HWND box = context.controls[binding.name];
        boxes_[k] = {binding.field, box};
        context.commands.OnUserCommand(
            ::GetDlgCtrlID(box), [this, field = binding.field, box](int code, HWND) {
                if (code == BN_CLICKED) {
                    presenter_.OnBoxClicked(field,
                                            ::SendMessageW(box, BM_GETCHECK, 0, 0) == BST_CHECKED);
                }
            });
    }

    for (const ui::Control& row : ui::Controls()) {
        if (row.items != ui::ItemSource::None && !ui::IsFixed(row.items)) {
            filledLists_.push_back(
                {context.controls[row.name], row.items,
                 row.kind == ui::ControlKind::ListBox ? ListKind::Box : ListKind::DropDown});
        }
    }
}

void ScenarioFieldsPanel::FillItems(const EditingSession& session) {
    for (const FilledList& filled : filledLists_) {
        const bool listBox = filled.kind == ListKind::Box;
        // A drop-down list's items go straight into its list window, where the combo box
        // would pass each one on (a message to the combo box costs about 0.2 ms under Wine,
        // some 0.8 s for the lists of the sample). The list is kept from updating its scroll
        // bar and painting for each item.
        const HWND list = controls_.ItemsWindow(filled.list);
        ::SendMessageW(list, WM_SETREDRAW, FALSE, 0);
        ::SendMessageW(filled.list, listBox ? LB_RESETCONTENT : CB_RESETCONTENT, 0, 0);
        if (session.StartedUp()) {
            const std::vector<std::string> items = ui::ItemTexts(filled.items, session.Names());
            ::SendMessageW(list, LB_INITSTORAGE, items.size(),
                           static_cast<LPARAM>(items.size() * 16 * sizeof(wchar_t)));
            for (const std::string& item : items) {
                ::SendMessageW(list, LB_ADDSTRING, 0,
                               reinterpret_cast<LPARAM>(SystemText(item).c_str()));
            }
        }
        ::SendMessageW(list, WM_SETREDRAW, TRUE, 0);
        ::InvalidateRect(filled.list, nullptr, TRUE);
    }
}

void ScenarioFieldsPanel::ShowScenarioRow(const EditingSession& session) {
    const int row = session.ScenarioIndex();
    if (ListSelection(scenarioList_, ListKind::Box) != row) {
        ::SendMessageW(scenarioList_, LB_SETCURSEL, static_cast<WPARAM>(row), 0);
    }
}

// Every list and box of the scenario shows the session's working copy.
void ScenarioFieldsPanel::Show(const EditingSession& session) {
    for (const FieldList& shown : lists_) {
        controls_.ShowChoice(
            shown.list,
            ui::ShowField(session, shown.field, ListItemCount(shown.list, ListKind::DropDown)));
    }
    for (const FieldBox& shown : boxes_) {
        const bool checked = session.Shown(shown.field) != 0;
        ::SendMessageW(shown.box, BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
    }
}

// The user's choice in a list; closing the open list on the item it showed is none, which
// the presenter knows.
void ScenarioFieldsPanel::ChooseField(const FieldList& list, int item, bool continuesTypedSearch) {
    if (item >= 0) {
        presenter_.OnFieldChosen(list.field, item, continuesTypedSearch);
    }
}

}  // namespace corvane
