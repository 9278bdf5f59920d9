/*
 * Translates between what the session holds and what the window shows: captions for fields, and
 * list choices for values. Captions come from the layout's controls through the binding tables, so
 * a caption changed in the layout changes here too. The Show functions read the session and never
 * change it.
 */
#include "ui/fieldbinding.h"

#include <span>

#include "ui/layout.h"
#include "ui/listitems.h"

namespace corvane::ui {

namespace {

// The caption of the label that names a control, or the control's own (a check box).
std::string_view CaptionOf(std::string_view name) {
    const Control& control = ControlNamed(name);
    return control.namedBy.empty() ? std::string_view(control.caption)
                                   : std::string_view(ControlNamed(control.namedBy).caption);
}

// A field that neither binding table lists falls back to its name in the field table.
std::string_view ScenarioCaption(ScenarioField field) {
    for (const auto& bindings :
         {std::span<const FieldControl>(kFieldLists), std::span<const FieldControl>(kFieldBoxes)}) {
        for (const FieldControl& binding : bindings) {
            if (binding.field == field) {
                return CaptionOf(binding.name);
            }
        }
    }
    return kScenarioFields[static_cast<std::size_t>(field)].name;
}

std::string SquadFieldCaption(std::size_t field) {
    switch (static_cast<SquadField>(field)) {
        case SquadField::Formation:
            return ControlNamed(kFormationGrid).accessibleName;
        case SquadField::MaskHighBits:
            return ControlNamed(kFormationGrid).accessibleName + " bits 25 to 31";
        case SquadField::X:
            return "X";
        case SquadField::Y:
            return "Y";
        case SquadField::Rotation:
            return "Rotation";
        case SquadField::Facing:
            return "Facing";
        case SquadField::Units:
            return std::string(CaptionOf(kSlots[0].unitList));
    }
    // Reached for indexes past the named fields, which match no case above.
    return std::string(RecordFields(TableKind::Squads)[field].name);  // a preserved byte
}

}  // namespace

std::string ScenarioFieldCaption(ScenarioField field) {
    const std::string_view caption = ScenarioCaption(field);
    int same = 0;
    int number = 0;
    // Counts the fields that share the caption and notes this field's place among them. The loop
    // runs on past the field itself, since the first of two learns only later that it needs a
    // number. For Unknown2, same goes to 1 and then 2, and number ends as 2.
    for (std::size_t k = 0; k < kScenarioFieldCount; ++k) {
        if (ScenarioCaption(static_cast<ScenarioField>(k)) == caption) {
            ++same;
            number = k == static_cast<std::size_t>(field) ? same : number;
        }
    }
    return same > 1 ? std::string(caption) + ' ' + std::to_string(number) : std::string(caption);
}

std::string FieldCaption(const FieldPlace& place) {
    std::string caption;
    if (place.table == TableKind::Squads) {
        caption = SquadFieldCaption(place.field);
    } else if (place.field < kScenarioFieldCount) {
        caption = ScenarioFieldCaption(static_cast<ScenarioField>(place.field));
    } else {
        caption = place.Layout().name;  // a byte no control shows: "preserved_17"
    }
    return place.RecordName() + ' ' + caption;
}

ShownChoice ShowField(const EditingSession& session, ScenarioField field, int itemCount) {
    if (!session.StartedUp()) {
        return {};
    }
    const std::uint32_t value = session.Shown(field);
    // Compared unsigned, so a large stored value cannot turn into a negative item. With 10 items,
    // 9 selects the last and 10 gives the placeholder.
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
    // The inverse of ChosenUnits: 1 unit is item 0. A stored 0 gives -1 and so shows as text
    // instead of a selection.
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
    // StartedUp is tested first, so the session's value is read only after start-up; until then
    // the list is shown.
    return !session.StartedUp() || session.Shown(squad) != 0;
}

}  // namespace corvane::ui
