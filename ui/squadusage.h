#pragma once
// Where a squad is used: the scenarios that name it in either slot, as the working copy
// stands (the shown scenario's unsaved choices included), for the tooltip and the accessible
// description of each slot label.

#include <cstdint>
#include <string>
#include <vector>

#include "model/editingsession.h"

namespace corvane::ui {

// A scenario's value of field as the window shows it: for the shown scenario the value it
// shows (its unsaved choice included), for every other the value stored.
std::uint32_t ScenarioValue(const EditingSession& session, int scenario, ScenarioField field);

// Whether scenario's first or second squad is squad, as the window shows them.
bool UsesSquad(const EditingSession& session, int scenario, std::uint32_t squad);

// The scenarios the window offers (kEditableScenarioCount) whose first or second squad is
// squad, in record order: for the shown scenario the values it shows, for every other the
// values stored. Nothing before a completed start-up.
std::vector<int> ScenariosUsingSquad(const EditingSession& session, std::uint32_t squad);

// What a slot label (slot 0 or 1) says of its squad (SquadUsageText in ui/texts.h): the
// other scenarios that use the squad the slot shows. Empty for squad 0 (no squad) and before
// a completed start-up. A front end sets it as the label's tooltip and accessible
// description whenever it shows kSquadUsagePanel.
std::string SlotSquadUsage(const EditingSession& session, int slot);

}  // namespace corvane::ui
