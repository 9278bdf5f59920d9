#pragma once
// What undo and redo must give back of an editing session: both tables and the working
// copy, compared as a whole.

#include "data/tables.h"
#include "model/editingsession.h"

namespace corvane {

struct SessionState {
    SquadTableBytes squads;
    ScenarioTableBytes scenarios;
    WorkingCopy copy;
    bool operator==(const SessionState&) const = default;
};

inline SessionState StateOf(const EditingSession& session) {
    return {session.Squads(), session.Scenarios(), session.Working()};
}

}  // namespace corvane
