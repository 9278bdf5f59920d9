#pragma once
// Copy and paste of one record as text: the record as 'corvane-tables dump --json' prints it
// alone (ui/recordjson.h), which 'corvane-tables import' takes and either window pastes.

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "data/namelist.h"
#include "ui/fieldcatalog.h"

namespace corvane::ui {

// The text of record of table: the JSON dump of that record alone.
std::string RecordClipboardText(const TableSet& tables, const NameLists& names, TableKind table,
                                int record);

// The values of a pasted record: each field it gives, as the place of the field in
// RecordFields(table), with its value.
using PastedValues = std::vector<std::pair<std::size_t, std::uint32_t>>;

// Reads text that holds exactly one record of table, each value in range; its record number
// is read but not used. Anything else gives the error to show, worded as the window's
// other messages (ui/messagetext.h): no record, more than one, a record of the other table,
// a value that does not fit its field, a text that is not JSON records.
std::variant<PastedValues, std::string> ReadPastedRecord(std::string_view text, TableKind table);

}  // namespace corvane::ui
