#pragma once
// Writing a list of field changes into a data file in place, as apply and set do.

#include <iosfwd>
#include <string>
#include <vector>

#include "data/fileio.h"
#include "tool/tablediff.h"

namespace corvane::tool {

// Loads the file for writing as the editor does, so a file nobody may write is refused
// before any change. An entry whose field already holds its "to" counts as applied. When an
// entry's field holds neither its "from" nor its "to", lists each such entry on err and
// returns kExitConflict with nothing written. Otherwise writes the rest, reports on out what
// changed and what was held already, and returns kExitDone; a file that holds the whole
// patch already is said so and left alone. Throws IoError.
int WriteChanges(const std::string& path, const std::vector<Change>& changes, std::ostream& out,
                 std::ostream& err, FileIo& io);

// Stores the changes into loaded and, when anything differs, writes both regions of the file
// at path back; reports on out how many fields changed and, when held is not 0, how many
// entries the file held already. Throws IoError.
void StoreChanges(const std::string& path, const TableSet& loaded,
                  const std::vector<Change>& changes, std::ostream& out, FileIo& io,
                  std::size_t held = 0);

}  // namespace corvane::tool
