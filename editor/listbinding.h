#pragma once
// Showing what the session holds in a list, as ui/fieldbinding.h says what that is, and
// reading the user's choice back. A value that has no item shows as no selection, with
// its text as the list's placeholder; a list without a selection has chosen nothing.

#include "ui/fieldbinding.h"
#include "widgets/picklist.h"

namespace corvane {

// Selects the item, or none with the placeholder; a list that shows it already is left
// alone, so only the lists whose value changed are painted again. A list that has the
// focus tells a screen reader its new item (PickList::tellChoice).
void showChoice(PickList* list, const ui::ShownChoice& shown);

// The item of the user's choice, or -1 when nothing is selected.
inline int chosenItem(const PickList* list) {
    return list->currentIndex();
}

}  // namespace corvane
