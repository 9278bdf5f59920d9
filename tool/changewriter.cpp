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
    const std::vector<std::string> conflicts = Conflicts(changes, loaded);
    if (!conflicts.empty()) {
        for (const std::string& conflict : conflicts) {
            err << kProgram << ": " << path << ": " << conflict << '\n';
        }
        err << kProgram << ": " << path << ": the patch does not match the file; nothing "
            << "written\n";
        return kExitConflict;
    }
    StoreChanges(path, loaded, changes, out, io);
    return kExitDone;
}

void StoreChanges(const std::string& path, const TableSet& loaded,
                  const std::vector<Change>& changes, std::ostream& out, FileIo& io) {
    TableSet changed = loaded;
    ApplyChanges(changes, changed);
    if (changed != loaded) {
        SaveTables(path, changed.squads, changed.scenarios, io);
    }
    const std::size_t count = Diff(loaded, changed).size();
    out << path << ": " << count << (count == 1 ? " field" : " fields") << " changed\n";
}

}  // namespace corvane::tool
