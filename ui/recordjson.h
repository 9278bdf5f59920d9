#pragma once
// Records as JSON, as 'corvane-tables dump --json' prints them and the windows put a record on
// the clipboard: one object {"scenarios": [...], "squads": [...]}, each record an object of
// "record" (its number) and every field of its table by name (ui/fieldcatalog.h), preserved
// bytes included, each value as a patch holds it; where a name list names a value (a
// non-empty entry at that index), its name follows under "<field>_name". Import reads the
// text back (ui/jsonrecords.h).

#include <ostream>
#include <string>
#include <vector>

#include "data/namelist.h"
#include "ui/fieldcatalog.h"

namespace corvane::ui {

// Records first to last of a table; empty when first > last.
struct RecordRange {
    int first = 0;
    int last = -1;

    static RecordRange All(TableKind table) { return {0, RecordCount(table) - 1}; }
    static RecordRange One(int record) { return {record, record}; }
    bool Empty() const { return first > last; }
};

// The list's name for a field's value as UTF-8 (data/nametext.h); empty when no list names it.
std::string NameFor(const ToolField& field, std::uint32_t value, const NameLists& names);

// The records of both ranges, indented by two spaces, ending in a line feed.
void DumpJson(const TableSet& tables, const NameLists& names, RecordRange scenarios,
              RecordRange squads, std::ostream& out);
// The scenarios given, in that order, and no squads.
void DumpJsonScenarios(const TableSet& tables, const NameLists& names,
                       const std::vector<int>& scenarios, std::ostream& out);
std::string JsonText(const TableSet& tables, const NameLists& names, RecordRange scenarios,
                     RecordRange squads);

}  // namespace corvane::ui
