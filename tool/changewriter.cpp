#include "tool/changewriter.h"

#include <ostream>

#include "data/tables.h"
#include "data/writeturn.h"
#include "tool/messages.h"
#include "tool/patchreader.h"

namespace corvane::tool {
namespace {

// The changes whose field does not hold its "to" yet.
std::vector<Change> Pending(const std::vector<Change>& changes, const TableSet& tables) {
    std::vector<Change> pending;
    for (const Change& change : changes) {
        if (ReadValue(tables, *change.field, change.record) != change.to) {
            pending.push_back(change);
        }
    }
    return pending;
}

// What a request does to the tables as the file holds them.
struct Outcome {
    // A patch's entries that hold neither their "from" nor their "to".
    std::vector<std::string> conflicts;
    // The patch's entries that hold their "to" already.
    std::size_t held = 0;
    // Some change was asked for, and every one holds already.
    bool allHeld = false;
    TableSet changed;
    // Every field that differs, in the order diff lists them, however the request ordered
    // them.
    std::vector<Change> changes;
};

Outcome OutcomeOn(const TableSet& loaded, const ChangeRequest& request) {
    Outcome outcome;
    std::vector<Change> pending;
    if (request.patch) {
        PatchState state = CheckPatch(request.changes, loaded);
        outcome.conflicts = std::move(state.conflicts);
        pending = std::move(state.pending);
        outcome.held = state.held;
        outcome.allHeld = !request.changes.empty() && pending.empty();
    } else {
        pending = Pending(request.changes, loaded);
    }
    outcome.changed = loaded;
    if (outcome.conflicts.empty()) {
        ApplyChanges(pending, outcome.changed);
        outcome.changes = Diff(loaded, outcome.changed);
    }
    return outcome;
}

int ReportConflicts(const CommandContext& context, const Outcome& outcome) {
    const std::string& file = context.file;
    for (const std::string& conflict : outcome.conflicts) {
        context.err << kProgram << ": " << file << ": " << conflict << '\n';
    }
    context.err << kProgram << ": " << file
                << ": the patch does not match the file; nothing written\n";
    return kExitConflict;
}

int DryRun(const CommandContext& context, const std::string& path, const ChangeRequest& request) {
    const Outcome outcome = OutcomeOn(context.OpenTables(path, OpenMode::ReadOnly), request);
    if (!outcome.conflicts.empty()) {
        return ReportConflicts(context, outcome);
    }
    for (const Change& change : outcome.changes) {
        context.out << ChangeLine(change) << '\n';
    }
    if (outcome.changes.empty()) {
        context.out << context.file << ": nothing would change\n";
    }
    return kExitDone;
}

}  // namespace

int WriteChanges(const CommandContext& context, const std::string& path,
                 const ChangeRequest& request) {
    if (request.dryRun) {
        return DryRun(context, path, request);
    }
    // The changes are made on the file as it is within this turn, so another writer's
    // fields stored before it stay; the turn ends before anything is printed, so a slow
    // reader of the output never holds other writers up.
    Outcome outcome;
    std::string backupPath;
    {
        WriteTurn turn = context.TakeWriteTurn(path);
        TableSet loaded;
        turn.Read(loaded.squads, loaded.scenarios);
        outcome = OutcomeOn(loaded, request);
        if (outcome.conflicts.empty() && !outcome.allHeld && !outcome.changes.empty()) {
            if (request.backup) {
                backupPath = turn.Backup();
            }
            turn.Write(outcome.changed.squads, outcome.changed.scenarios);
        } else {
            turn.End();
        }
    }
    const std::string& file = context.file;
    if (!outcome.conflicts.empty()) {
        return ReportConflicts(context, outcome);
    }
    if (!backupPath.empty()) {
        context.out << file << ": backup " << backupPath << '\n';
    }
    if (outcome.allHeld) {
        context.out << file
                    << ": the file holds every entry of the patch already; nothing written\n";
        return kExitDone;
    }
    if (request.countChanged) {
        const std::size_t count = outcome.changes.size();
        context.out << file << ": " << count << (count == 1 ? " field" : " fields") << " changed";
        if (outcome.held > 0) {
            context.out << "; " << outcome.held << (outcome.held == 1 ? " entry" : " entries")
                        << " held already";
        }
        context.out << '\n';
    }
    return kExitDone;
}

}  // namespace corvane::tool
