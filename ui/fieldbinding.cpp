/*
 * Translates between the session's values and list items. A value with no item in the list is not
 * forced onto a neighbour: it selects nothing (-1) and is worded as a placeholder instead.
 */
#include "ui/fieldbinding.h"

#include "ui/listitems.h"

namespace corvane::ui {

ShownChoice ShowField(const EditingSession& session, ScenarioField field, int itemCount) {
    const std::uint32_t value = session.Shown(field);
    if (value < static_cast<std::uint32_t>(itemCount)) {
        return {static_cast<int>(value), {}};
    }
    return {-1, NotInListText(field, value)};
}

ShownChoice ShowUnits(const EditingSession& session, int slot, int itemCount) {
    const std::optional<int> units = session.ShownUnits(slot);
    if (!units) {
        return {};
    }
    // Item 0 stands for one unit, so 5 units select item 4. A stored 0 gives -1 and takes the
    // placeholder path, as a count beyond the list does.
    const int item = *units - 1;
    if (item >= 0 && item < itemCount) {
        return {item, {}};
    }
    return {-1, UnitsNotInListText(*units)};
}

bool UnitListEnabled(const EditingSession& session, int slot) {
    return session.ShownUnits(slot).has_value();
}

bool UnitListShown(const EditingSession& session, int slot) {
    const ScenarioField squad = kSlots[static_cast<std::size_t>(slot)].squadField;
    return !session.StartedUp() || session.Shown(squad) != 0;
}

}  // namespace corvane::ui
