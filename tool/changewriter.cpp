#include "tool/changewriter.h"

#include <ostream>

#include "data/tables.h"
#include "tool/commandline.h"
#include "tool/messages.h"
#include "tool/patchreader.h"
#include "tool/toolfiles.h"

namespace corvane::tool {

int WriteChanges(const std::string& path, const std::vector<Change>& changes, std::ostream& out,
                 std::ostream& err, FileIo& io) {
    const TableSet loaded = LoadTableSet(path, OpenMode::ReadWrite, io);
    const PatchState state = CheckPatch(changes, loaded);
    if (!state.conflicts.empty()) {
        for (const std::string& conflict : state.conflicts) {
            err << kProgram << ": " << path << ": " << conflict << '\n';
        }
        err << kProgram << ": " << path << ": the patch does not match the file; nothing "
            << "written\n";
        return kExitConflict;
    }
    if (!changes.empty() && state.pending.empty()) {
        out << path << ": the file holds every entry of the patch already; nothing written\n";
        return kExitDone;
    }
    StoreChanges(path, loaded, state.pending, out, io, state.held);
    return kExitDone;
}

void StoreChanges(const std::string& path, const TableSet& loaded,
                  const std::vector<Change>& changes, std::ostream& out, FileIo& io,
                  std::size_t held) {
    TableSet changed = loaded;
    ApplyChanges(changes, changed);
    if (changed != loaded) {
        SaveTables(path, changed.squads, changed.scenarios, io);
    }
    const std::size_t count = Diff(loaded, changed).size();
    out << path << ": " << count << (count == 1 ? " field" : " fields") << " changed";
    if (held > 0) {
        out << "; " << held << (held == 1 ? " entry" : " entries") << " held already";
    }
    out << '\n';
}

}  // namespace corvane::tool
