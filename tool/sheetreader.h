#pragma once
// Reading back a table as 'dump --csv' writes it, after a spreadsheet has had it.
//
// The header row names the columns: "record", fields of one table (ui/fieldcatalog.h)
// and the name columns ("map_name"), which are only for reading and are ignored. The header
// says which table the sheet is; it need not hold every field. Each other row gives a
// record's number and the value of each field column. A row of empty cells is skipped, and
// so is a column whose header cell and cells are all empty.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "tool/recordterms.h"
#include "ui/recordvalues.h"

namespace corvane::tool {

// The values of a sheet, as a JSON dump gives them too (ui/recordvalues.h).
using SheetValue = ui::RecordValue;
using SheetReading = ui::RecordReading;

// Never throws for any text; a sheet with errors gives no values. Errors: a text that does
// not read as CSV, no "record" column, a column that names no field of the table, a column
// given twice, a row with fewer cells than the header, a value under an empty header cell
// or past the header's last one (empty cells there are ignored), a record number outside the table
// or given in an earlier row, a value that does not fit its field.
SheetReading ReadSheet(std::string_view text);

}  // namespace corvane::tool
