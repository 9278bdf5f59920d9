/*
 * Finds the scenarios that name a squad by scanning the editable ones in record order.
 * ScenarioValue decides where a value comes from, so the shown scenario counts with its unsaved
 * choices and the others with their stored values; the other functions build on it.
 */
#include "ui/squadusage.h"

#include "ui/fieldbinding.h"
#include "ui/texts.h"

namespace corvane::ui {
std::uint32_t ScenarioValue(const EditingSession& session, int scenario, ScenarioField field) {
    return scenario == session.ScenarioIndex() ? session.Shown(field)
                                               : ReadField(session.Scenarios(), scenario, field);
}

bool UsesSquad(const EditingSession& session, int scenario, std::uint32_t squad) {
    return ScenarioValue(session, scenario, ScenarioField::FirstSquad) == squad ||
           ScenarioValue(session, scenario, ScenarioField::SecondSquad) == squad;
}

std::vector<int> ScenariosUsingSquad(const EditingSession& session, std::uint32_t squad) {
    std::vector<int> users;
    if (!session.StartedUp()) {
        return users;
    }
    for (int scenario = 0; scenario < kEditableScenarioCount; ++scenario) {
        if (UsesSquad(session, scenario, squad)) {
            users.push_back(scenario);
        }
    }
    return users;
}

std::string SlotSquadUsage(const EditingSession& session, int slot) {
    // Checked before slot is used as an index into kSlots.
    if (!session.StartedUp() || (slot != 0 && slot != 1)) {
        return {};
    }
    const std::uint32_t squad = session.Shown(kSlots[static_cast<std::size_t>(slot)].squadField);
    if (squad == 0) {
        return {};  // the empty item: no squad
    }
    std::vector<int> others = ScenariosUsingSquad(session, squad);
    // The shown scenario names this squad itself and would be listed; without it, an empty list
    // means that no other scenario uses the squad. With 3 shown, {3, 16} becomes {16}.
    std::erase(others, session.ScenarioIndex());
    return SquadUsageText(squad, others);
}

}  // namespace corvane::ui
