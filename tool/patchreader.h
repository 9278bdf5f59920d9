#pragma once
// Reading a patch (the JSON array that `diff --json` writes) and applying it to tables.
//
// Each entry is an object with exactly the keys "table" ("scenario" or "squad"), "record"
// (a record of that table), "field" (a field of that table, tool/fieldcatalog.h), "from"
// and "to" (values that fit the field: a whole number, or a formation's 25-cell text), each
// once. A patch that names a field twice, or an entry that gives a key twice, is refused
// too: which of its values would win is not clear.

#include <string>
#include <string_view>
#include <vector>

#include "tool/tablediff.h"

namespace corvane::tool {

struct PatchReading {
    std::vector<Change> changes;
    // One line per problem, naming the entry (counted from 1); empty when the patch is sound.
    std::vector<std::string> errors;

    bool Sound() const { return errors.empty(); }
};

// Never throws for any input text; a patch with errors gives no changes.
PatchReading ReadPatch(std::string_view text);

// A patch's entries against what the tables hold. An entry whose field holds its "to" counts
// as applied already, so a patch applied twice is seen as held and not as a conflict.
struct PatchState {
    // Entries whose field holds "from" and not yet "to": what is left to write.
    std::vector<Change> pending;
    // Entries whose field holds "to" already.
    std::size_t held = 0;
    // Entries whose field holds neither, one line each, naming the entry.
    std::vector<std::string> conflicts;
};

PatchState CheckPatch(const std::vector<Change>& changes, const TableSet& tables);

// Stores every change's "to".
void ApplyChanges(const std::vector<Change>& changes, TableSet& tables);

}  // namespace corvane::tool
