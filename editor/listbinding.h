#pragma once
// Showing a stored number in a list whose index is the number, and reading the user's
// choice back. A number that has no item shows as no selection, with the number as the
// list's placeholder; a list without a selection has chosen nothing, so the stored number
// is kept and nothing the user did not choose is ever stored.

#include <QString>
#include <cstdint>
#include <optional>

#include "widgets/picklist.h"

namespace corvane {

// Selects item value, or none with shown + " (not in list)" as the placeholder.
void showStored(PickList* list, int value, const QString& shown);

// Selects nothing, with no placeholder.
void showNothing(PickList* list);

// The selected index, or none when nothing is selected.
std::optional<std::uint32_t> chosenValue(const PickList* list);

}  // namespace corvane
