// The scenario fields: the lists and check boxes of the shown scenario, the scenario list,
// and the typed search of the lists.

#include <windows.h>

#include <commctrl.h>

#include "editorwindow.h"
#include "systemtext.h"
#include "ui/fieldbinding.h"
#include "ui/listitems.h"

namespace corvane {
namespace {

// The messages that read and set the selection and count the items of a drop-down list or
// of a list box (the item texts are read from the list window, ListItemText).
struct ListMessages {
    UINT selected;
    UINT setSelected;
    UINT count;
};
constexpr ListMessages kComboBoxMessages{CB_GETCURSEL, CB_SETCURSEL, CB_GETCOUNT};
constexpr ListMessages kListBoxMessages{LB_GETCURSEL, LB_SETCURSEL, LB_GETCOUNT};

int Selected(HWND list, const ListMessages& messages = kComboBoxMessages) {
    return static_cast<int>(::SendMessageW(list, messages.selected, 0, 0));
}

int ItemCount(HWND list, const ListMessages& messages = kComboBoxMessages) {
    return static_cast<int>(::SendMessageW(list, messages.count, 0, 0));
}

}  // namespace

// The lists whose items come from the data folder; the others have theirs from the start.
// After a failed start-up they hold nothing.
void EditorWindow::FillLists() {
    for (const ui::Control& row : ui::Controls()) {
        if (row.items == ui::ItemSource::None || ui::IsFixed(row.items)) {
            continue;
        }
        const HWND control = (*controls_)[row.name];
        const bool listBox = row.kind == ui::ControlKind::ListBox;
        // A drop-down list's items go straight into its list window, where the combo box
        // would pass each one on (a message to the combo box costs about 0.2 ms under Wine,
        // some 0.8 s for the lists of the sample). The list is kept from updating its scroll
        // bar and painting for each item.
        const HWND list = controls_->ItemsWindow(control);
        ::SendMessageW(list, WM_SETREDRAW, FALSE, 0);
        ::SendMessageW(control, listBox ? LB_RESETCONTENT : CB_RESETCONTENT, 0, 0);
        if (Session().StartedUp()) {
            const std::vector<std::string> items = ui::ItemTexts(row.items, Session().Names());
            ::SendMessageW(list, LB_INITSTORAGE, items.size(),
                           static_cast<LPARAM>(items.size() * 16 * sizeof(wchar_t)));
            for (const std::string& item : items) {
                ::SendMessageW(list, LB_ADDSTRING, 0,
                               reinterpret_cast<LPARAM>(SystemText(item).c_str()));
            }
        }
        ::SendMessageW(list, WM_SETREDRAW, TRUE, 0);
        ::InvalidateRect(control, nullptr, TRUE);
    }
}

void EditorWindow::ShowScenarioRow() {
    const HWND scenarios = (*controls_)[ui::kScenarioList];
    const int row = Session().ScenarioIndex();
    if (static_cast<int>(::SendMessageW(scenarios, LB_GETCURSEL, 0, 0)) != row) {
        ::SendMessageW(scenarios, LB_SETCURSEL, static_cast<WPARAM>(row), 0);
    }
}

// Every list and box of the scenario shows the session's working copy.
void EditorWindow::ShowScenarioFields() {
    for (const ui::FieldControl& binding : ui::kFieldLists) {
        const HWND list = (*controls_)[binding.name];
        controls_->ShowChoice(list, ui::ShowField(Session(), binding.field, ItemCount(list)));
    }
    for (const ui::FieldControl& binding : ui::kFieldBoxes) {
        const bool checked = Session().Shown(binding.field) != 0;
        ::SendMessageW((*controls_)[binding.name], BM_SETCHECK,
                       checked ? BST_CHECKED : BST_UNCHECKED, 0);
    }
}

// The user's choice in a list; closing the open list on the item it showed is none, which
// the presenter knows.
void EditorWindow::OnListChosen(int id, HWND list, bool continuesTypedSearch) {
    const int item = Selected(list);
    const ui::Control* row = controls_->RowOf(id);
    if (item < 0 || row == nullptr) {
        return;
    }
    for (int slot = 0; slot < 2; ++slot) {
        const ui::SlotControls& controls = ui::kSlots[static_cast<std::size_t>(slot)];
        if (row->name == controls.unitList) {
            presenter_->OnUnitsChosen(slot, item, continuesTypedSearch);
            return;
        }
    }
    for (const ui::FieldControl& binding : ui::kFieldLists) {
        if (row->name == binding.name) {
            presenter_->OnFieldChosen(binding.field, item, continuesTypedSearch);
            return;
        }
    }
}

void EditorWindow::OnBoxClicked(int id, HWND box) {
    const ui::Control* row = controls_->RowOf(id);
    const bool checked = ::SendMessageW(box, BM_GETCHECK, 0, 0) == BST_CHECKED;
    for (const ui::FieldControl& binding : ui::kFieldBoxes) {
        if (row != nullptr && row->name == binding.name) {
            presenter_->OnBoxClicked(binding.field, checked);
        }
    }
}

// The drop-down lists and the scenario list search typed keys by the shared rule of
// ui/typedsearch.h, as the Linux window's lists do, not as the system's: the system's list
// box, for one, looks for one character at a time from the row after the selected one, so
// "1F" would stay on "100" and "11" would go on to "101". ControlProcedure hands them here.
// A typed key that selects another item is the user's choice, as a click on it is.
void EditorWindow::OnTypedKey(HWND list, wchar_t key) {
    if (searchList_ != list) {
        searchList_ = list;
        search_ = {};
    }
    const bool scenarios = list == (*controls_)[ui::kScenarioList];
    const ListMessages& messages = scenarios ? kListBoxMessages : kComboBoxMessages;
    const ui::TypedStep step = ui::TypeKey(
        search_, {ProgramText(std::wstring(1, key)), static_cast<std::int64_t>(::GetMessageTime())},
        ItemCount(list, messages), [items = controls_->ItemsWindow(list)](int index) {
            return ProgramText(ListItemText(items, static_cast<UINT>(index)));
        });
    search_ = step.search;
    if (step.item < 0 || step.item == Selected(list, messages)) {
        return;
    }
    ::SendMessageW(list, messages.setSelected, static_cast<WPARAM>(step.item), 0);
    if (scenarios) {
        presenter_->OnScenarioChosen(step.item);
    } else if (!::SendMessageW(list, CB_GETDROPPEDSTATE, 0, 0)) {
        OnListChosen(::GetDlgCtrlID(list), list, step.continues);
    }
}

}  // namespace corvane
