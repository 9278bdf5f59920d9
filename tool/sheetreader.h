#pragma once
// Reading back a table as 'dump --csv' writes it, after a spreadsheet has had it.
//
// The header row names the columns: "record", fields of one table (tool/fieldcatalog.h)
// and the name columns ("map_name"), which are only for reading and are ignored. The header
// says which table the sheet is; it need not hold every field. Each other row gives a
// record's number and the value of each field column. A row of empty cells is skipped, and
// so is a column whose header cell and cells are all empty.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "tool/fieldcatalog.h"

namespace corvane::tool {

struct SheetValue {
    const ToolField* field = nullptr;
    int record = 0;
    std::uint32_t value = 0;
};

struct SheetReading {
    TableKind table = TableKind::Scenarios;
    std::vector<SheetValue> values;
    // One line per problem, naming its row and column; empty when the sheet is sound. Past
    // kListedProblems the problems of the rows are only counted, in unlisted.
    std::vector<std::string> errors;
    std::size_t unlisted = 0;

    bool Sound() const { return errors.empty(); }
    void Refuse(std::string problem);
};

// Never throws for any text; a sheet with errors gives no values. Errors: a text that does
// not read as CSV, no "record" column, a column that names no field of the table, a column
// given twice, a row with fewer cells than the header, a value under an empty header cell
// or past the header's last one (empty cells there are ignored), a record number outside the table
// or given in an earlier row, a value that does not fit its field.
SheetReading ReadSheet(std::string_view text);

}  // namespace corvane::tool
