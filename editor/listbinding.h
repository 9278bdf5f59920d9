#pragma once
// Showing a stored number in a list whose index is the number, and reading it back.
// A number that has no item shows as no selection, with the number as the list's
// placeholder, and reads back as the stored number: nothing the user did not choose
// is ever stored.

#include <QString>

#include "editor/picklist.h"

namespace corvane {

// Selects item value, or none with shown + " (not in list)" as the placeholder.
void ShowStored(TPickList* list, int value, const QString& shown);

// Selects nothing, with no placeholder.
void ShowNothing(TPickList* list);

// The selected index, or stored when nothing is selected.
int ChosenOr(const TPickList* list, int stored);

}  // namespace corvane
