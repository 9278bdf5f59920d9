#pragma once
// Writing a list of field changes into a data file in place, as apply and set do.

#include <iosfwd>
#include <string>
#include <vector>

#include "data/fileio.h"
#include "tool/tablediff.h"

namespace corvane::tool {

// Loads the file for writing as the editor does, so a file nobody may write is refused
// before any change. When a change's "from" is not what the file holds, lists each one on
// err and returns kExitConflict with nothing written; otherwise stores every "to", writes
// both regions back when anything changed, reports the count on out and returns kExitDone.
// Throws IoError.
int WriteChanges(const std::string& path, const std::vector<Change>& changes, std::ostream& out,
                 std::ostream& err, FileIo& io);

// Stores the changes into loaded and, when anything differs, writes both regions of the file
// at path back; reports on out how many fields changed. Throws IoError.
void StoreChanges(const std::string& path, const TableSet& loaded,
                  const std::vector<Change>& changes, std::ostream& out, FileIo& io);

}  // namespace corvane::tool
