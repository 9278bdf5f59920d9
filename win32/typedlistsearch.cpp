// The typed search of the lists (typedlistsearch.h).

#include "typedlistsearch.h"

#include "systemtext.h"

namespace corvane {

// Runs typed keys through one search shared by the registered lists and selects the item found.
// Add registers two callbacks for a list: one hands each key to Type, the other forgets the list.
// searchList_ tells which list search_ belongs to.
TypedListSearch::TypedListSearch(const Controls& controls, ControlProcedures& procedures)
    : controls_(controls), procedures_(procedures) {}

void TypedListSearch::Add(HWND list, ListKind kind, Chosen chosen) {
    procedures_.SearchTyping(list, {[this, list, kind, chosen = std::move(chosen)](wchar_t key) {
                                        Type(list, kind, chosen, key);
                                    },
                                    [this] { searchList_ = nullptr; }});
}

void TypedListSearch::Type(HWND list, ListKind kind, const Chosen& chosen, wchar_t key) {
    // A key in another list, or after searchList_ was cleared, starts an empty search.
    if (searchList_ != list) {
        searchList_ = list;
        search_ = {};
    }
    const ui::TypedStep step = ui::TypeKey(
        search_, {ProgramText(std::wstring(1, key)), static_cast<std::int64_t>(::GetMessageTime())},
        ListItemCount(list, kind), [items = controls_.ItemsWindow(list)](int index) {
            return ProgramText(ListItemText(items, static_cast<UINT>(index)));
        });
    search_ = step.search;
    // A negative item means nothing matched; the search was stored above, so the key still counts
    // for the next one.
    if (step.item < 0 || step.item == ListSelection(list, kind)) {
        return;
    }
    ::SendMessageW(list, kind == ListKind::Box ? LB_SETCURSEL : CB_SETCURSEL,
                   static_cast<WPARAM>(step.item), 0);
    if (kind == ListKind::Box || !::SendMessageW(list, CB_GETDROPPEDSTATE, 0, 0)) {
        chosen(step.item, step.continues);
    }
}

}  // namespace corvane
