/*
 * Keeps the Find box's logic apart from its display: one list of searchable fields, built once,
 * whose positions serve as the field numbers in queries. FindValueItems turns such a position into
 * the items of the value list, and FindMatches walks the editable scenarios and collects those
 * that hold the chosen value, in ascending order. NextMatch relies on that order to step through
 * the result.
 */
#include "ui/findbox.h"

#include <algorithm>

#include "ui/fieldbinding.h"
#include "ui/layout.h"
#include "ui/squadusage.h"
#include "ui/texts.h"

namespace corvane::ui {
namespace {

std::vector<FindField> MakeFindFields() {
    std::vector<FindField> fields;
    for (const FieldControl& list : kFieldLists) {
        fields.push_back(
            {ScenarioFieldCaption(list.field), list.field, ControlNamed(list.name).items});
        // The entry without a field goes right behind SecondSquad, so its place depends on
        // kFieldLists; EitherSquadChoice looks for the missing field instead of using a fixed
        // number.
        if (list.field == ScenarioField::SecondSquad) {
            fields.push_back({kEitherSquadCaption, std::nullopt, ItemSource::Squads});
        }
    }
    for (const FieldControl& box : kFieldBoxes) {
        fields.push_back({ScenarioFieldCaption(box.field), box.field, ItemSource::None});
    }
    return fields;
}

bool Holds(const EditingSession& session, int scenario, const FindField& field,
           std::uint32_t value) {
    if (field.field) {
        return ScenarioValue(session, scenario, *field.field) == value;
    }
    return UsesSquad(session, scenario, value);
}

}  // namespace

std::span<const FindField> FindFields() {
    // Built on the first call and not changed afterwards, so the returned span and the positions
    // taken from it stay valid for later calls.
    static const std::vector<FindField> fields = MakeFindFields();
    return fields;
}

int EitherSquadChoice() {
    const std::span<const FindField> fields = FindFields();
    const auto either =
        std::find_if(fields.begin(), fields.end(), [](const FindField& f) { return !f.field; });
    return static_cast<int>(either - fields.begin());
}

std::vector<std::string> FindValueItems(const EditingSession& session, int field) {
    const std::span<const FindField> fields = FindFields();
    if (field < 0 || static_cast<std::size_t>(field) >= fields.size()) {
        return {};
    }
    const FindField& chosen = fields[static_cast<std::size_t>(field)];
    if (chosen.items == ItemSource::None) {
        return {std::begin(kFindBoxItems), std::end(kFindBoxItems)};
    }
    return ItemTexts(chosen.items, session.Names());
}

std::vector<int> FindMatches(const EditingSession& session, const FindQuery& query) {
    std::vector<int> matches;
    const std::span<const FindField> fields = FindFields();
    // A value of -1 means none chosen and has to stop here, before it is turned into the unsigned
    // value that records are compared with.
    if (!session.StartedUp() || query.value < 0 || query.field < 0 ||
        static_cast<std::size_t>(query.field) >= fields.size()) {
        return matches;
    }
    const FindField& field = fields[static_cast<std::size_t>(query.field)];
    const std::uint32_t value = ChosenValue(query.value);
    for (int scenario = 0; scenario < kEditableScenarioCount; ++scenario) {
        if (Holds(session, scenario, field, value)) {
            matches.push_back(scenario);
        }
    }
    return matches;
}

std::string FindMatchText(const EditingSession& session, int scenario) {
    std::string text = Hex3(scenario);
    const auto map = static_cast<int>(ScenarioValue(session, scenario, ScenarioField::Map));
    const std::vector<std::string>& maps = session.Names().maps;
    if (map < static_cast<int>(maps.size()) && !maps[static_cast<std::size_t>(map)].empty()) {
        text += "  " + NameText(maps[static_cast<std::size_t>(map)]);
    }
    return text;
}

// Both searches are binary and need matches in ascending order. With matches 3, 8 and 20, going
// forward from 8 gives 20 and from 20 wraps to 3; going back from 10 gives 8 and from 3 wraps to
// 20.
std::optional<int> NextMatch(const std::vector<int>& matches, int from, bool forward) {
    if (matches.empty()) {
        return std::nullopt;
    }
    if (forward) {
        const auto next = std::upper_bound(matches.begin(), matches.end(), from);
        return next == matches.end() ? matches.front() : *next;
    }
    const auto at = std::lower_bound(matches.begin(), matches.end(), from);
    return at == matches.begin() ? matches.back() : *(at - 1);
}

}  // namespace corvane::ui
