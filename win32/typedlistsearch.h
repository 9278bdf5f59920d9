#pragma once
// The typed search of the window's lists: the drop-down lists and the scenario list search
// typed keys by the shared rule of ui/typedsearch.h, as the Linux window's lists do, not as
// the system's: the system's list box, for one, looks for one character at a time from the
// row after the selected one, so "1F" would stay on "100" and "11" would go on to "101".
// A typed key that selects another item is the user's choice, as a click on it is: the list
// selects it and hands it to the list's handler (a drop-down list only while it is closed;
// the open one hands its choice over as it closes).

#include <windows.h>

#include <functional>

#include "controlprocedures.h"
#include "controls.h"
#include "ui/typedsearch.h"

namespace corvane {

class TypedListSearch {
public:
    // Gets the item chosen and whether it continues a typed search.
    using Chosen = std::function<void(int item, bool continuesTypedSearch)>;

    TypedListSearch(const Controls& controls, ControlProcedures& procedures);

    // Searches the keys typed in list, a drop-down list or a list box.
    void Add(HWND list, ListKind kind, Chosen chosen);

private:
    void Type(HWND list, ListKind kind, const Chosen& chosen, wchar_t key);

    const Controls& controls_;
    ControlProcedures& procedures_;
    // The list that has the focus, and its search.
    HWND searchList_ = nullptr;
    ui::TypedSearch search_;
};

}  // namespace corvane
