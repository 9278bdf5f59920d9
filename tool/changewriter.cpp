/*
 * Carries out a change request in steps: load the tables, keep the changes still pending, apply
 * them to a copy, and compare the copy with what was loaded. That comparison, not the request,
 * decides what is listed, counted and saved. A patch goes through CheckPatch first, and a conflict
 * returns before the copy is made.
 */
#include "tool/changewriter.h"

#include <ostream>

#include "data/tables.h"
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

}  // namespace

int WriteChanges(const CommandContext& context, const std::string& path,
                 const ChangeRequest& request) {
    const TableSet loaded =
        context.OpenTables(path, request.dryRun ? OpenMode::ReadOnly : OpenMode::ReadWrite);
    // OpenTables has put the resolved path here, so messages name the data file even when the user
    // gave its folder.
    const std::string& file = context.file;
    std::vector<Change> pending;
    std::size_t held = 0;
    if (request.patch) {
        PatchState state = CheckPatch(request.changes, loaded);
        if (!state.conflicts.empty()) {
            for (const std::string& conflict : state.conflicts) {
                context.err << kProgram << ": " << file << ": " << conflict << '\n';
            }
            context.err << kProgram << ": " << file
                        << ": the patch does not match the file; nothing written\n";
            return kExitConflict;
        }
        pending = std::move(state.pending);
        held = state.held;
    } else {
        pending = Pending(request.changes, loaded);
    }
    // loaded stays as it was read, because Diff needs both states.
    TableSet changed = loaded;
    ApplyChanges(pending, changed);
    // In the order diff lists them, however the request ordered them.
    const std::vector<Change> changes = Diff(loaded, changed);
    // This return must stay ahead of the save: a dry run has opened the file for reading only.
    if (request.dryRun) {
        for (const Change& change : changes) {
            context.out << ChangeLine(change) << '\n';
        }
        if (changes.empty()) {
            context.out << file << ": nothing would change\n";
        }
        return kExitDone;
    }
    // An empty patch is not "held already"; it goes on and is told as "0 fields changed".
    if (request.patch && !request.changes.empty() && pending.empty()) {
        context.out << file
                    << ": the file holds every entry of the patch already; nothing written\n";
        return kExitDone;
    }
    if (!changes.empty()) {
        SaveTables(file, changed.squads, changed.scenarios, context.io);
    }
    if (request.countChanged) {
        // One changed field and two held entries read "1 field changed; 2 entries held already".
        const std::size_t count = changes.size();
        context.out << file << ": " << count << (count == 1 ? " field" : " fields") << " changed";
        if (held > 0) {
            context.out << "; " << held << (held == 1 ? " entry" : " entries") << " held already";
        }
        context.out << '\n';
    }
    return kExitDone;
}

}  // namespace corvane::tool
