#pragma once
// The one way set, apply and import write: changes stored into a data file in place, all of
// them or none, or with --dry-run only told.

#include <string>
#include <vector>

#include "tool/command.h"
#include "tool/tablediff.h"

namespace corvane::tool {

struct ChangeRequest {
    // Each change's field is to hold its "to".
    std::vector<Change> changes;
    // A patch's entries (apply): a field that holds its "to" already counts as held, and one
    // that holds neither its "from" nor its "to" is a conflict, which writes nothing.
    // Otherwise "from" is not looked at.
    bool patch = false;
    // Tells on out what would change, as diff does, or "PATH: nothing would change", and
    // opens the file for reading only.
    bool dryRun = false;
    // Before writing, copies the file as it stands within the turn as its backup
    // (data/backup.h) and says on out where ("PATH: backup BACKUP"); a backup that cannot
    // be made throws its IoError, and nothing is written.
    bool backup = false;
    // Says on out how many fields changed ("PATH: 2 fields changed"); set says nothing.
    bool countChanged = true;
};

// Changes the file PATH stands for within one writer's turn (data/writeturn.h, through
// context.TakeWriteTurn): opened for writing as the editor does (so a file nobody may write
// is refused before any change), the tables read under the write lock, and both regions
// written back when anything differs, before the turn ends. A dry run reads the file for
// reading only and takes no turn. A patch whose entries all hold already is said so on out
// and writes nothing; conflicts are listed on err and give kExitConflict. Otherwise returns
// kExitDone. Throws IoError (FileLocked when another writer kept its turn for the whole
// wait).
int WriteChanges(const CommandContext& context, const std::string& path,
                 const ChangeRequest& request);

}  // namespace corvane::tool
