#pragma once
// Dumps of the two tables: JSON with both tables, CSV of one table, and plain text for
// people, one record a line. Every number is the stored value in decimal; where a name list
// names a value (a non-empty entry at that index), its name follows under "<field>_name".

#include <ostream>
#include <string>

#include "model/editingsession.h"
#include "tool/fieldcatalog.h"

namespace corvane::tool {

// Records first to last of a table; empty when first > last.
struct RecordRange {
    int first = 0;
    int last = -1;

    static RecordRange All(TableKind table) { return {0, RecordCount(table) - 1}; }
    bool Empty() const { return first > last; }
};

// The list's name for a field's value as UTF-8 (data/nametext.h); empty when no list names it.
std::string NameFor(const ToolField& field, std::uint32_t value, const NameLists& names);

// One object {"scenarios": [...], "squads": [...]}.
void DumpJson(const TableSet& tables, const NameLists& names, RecordRange scenarios,
              RecordRange squads, std::ostream& out);
// A header row of the keys, then one row per record; a cell holding a comma, a quote or a
// line break is quoted as RFC 4180 says, and a name that a spreadsheet would run as a
// formula is written as text ("'=1+1"). Rows end in a line feed.
void DumpCsv(const TableSet& tables, const NameLists& names, TableKind table, RecordRange records,
             std::ostream& out);
void DumpText(const TableSet& tables, const NameLists& names, RecordRange scenarios,
              RecordRange squads, std::ostream& out);

}  // namespace corvane::tool
