#pragma once
// Dumps of the two tables: CSV of one table, and plain text for people, one record a line
// (the JSON dump is ui/recordjson.h, which the windows' clipboard shares). Every number is
// the stored value in decimal; where a name list names a value (a non-empty entry at that
// index), its name follows it.

#include <ostream>
#include <string>

#include "model/editingsession.h"
#include "tool/recordterms.h"

namespace corvane::tool {

// A header row of the keys, then one row per record; a cell holding a comma, a quote or a
// line break is quoted as RFC 4180 says, and a name that a spreadsheet would run as a
// formula is written as text ("'=1+1"). Rows end in a line feed.
void DumpCsv(const TableSet& tables, const NameLists& names, TableKind table, RecordRange records,
             std::ostream& out);
void DumpText(const TableSet& tables, const NameLists& names, RecordRange scenarios,
              RecordRange squads, std::ostream& out);
// One record's line of the plain dump.
void DumpTextRecord(const TableSet& tables, const NameLists& names, TableKind table, int record,
                    std::ostream& out);

}  // namespace corvane::tool
