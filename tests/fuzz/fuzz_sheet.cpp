// Reads the fuzz input as a sheet to import and checks what the reader promises: it never
// throws; a sheet with errors gives no values; a sound sheet gives values of one table only,
// in records inside the table, that fit their fields, each field of a record once; and the
// values written out again as CSV, with ';' apart, quoted and with CRLF, read back the same.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <utility>

#include "tool/sheetreader.h"

namespace {

using namespace corvane::tool;

void Check(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "sheet invariant broken: %s\n", what);
        std::abort();
    }
}

using Values = std::map<std::pair<int, const ToolField*>, std::uint32_t>;

// The values as a sheet of another form: a column for each field named, a row per record.
std::string SheetOf(const Values& values) {
    std::set<const ToolField*> fields;
    std::map<int, std::map<const ToolField*, std::uint32_t>> rows;
    for (const auto& [where, value] : values) {
        fields.insert(where.second);
        rows[where.first][where.second] = value;
    }
    std::string text = "\xEF\xBB\xBF\"record\"";
    for (const ToolField* field : fields) {
        text += ";\"" + field->name + '"';
    }
    text += "\r\n";
    for (const auto& [record, cells] : rows) {
        text += '"' + std::to_string(record) + '"';
        for (const ToolField* field : fields) {
            const auto found = cells.find(field);
            Check(found != cells.end(), "every record of a sound sheet has every field column");
            text += ";\"" + FormatRows(*field, found->second) + '"';
        }
        text += "\r\n";
    }
    return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const SheetReading reading = ReadSheet(text);
    if (!reading.Sound()) {
        Check(reading.values.empty(), "a refused sheet gives no values");
        return 0;
    }
    Values values;
    for (const SheetValue& value : reading.values) {
        Check(value.field != nullptr && value.field->table == reading.table,
              "every value is of a field of the sheet's table");
        Check(value.record >= 0 && value.record < RecordCount(reading.table),
              "every record lies within its table");
        Check(value.value <= value.field->maximum, "every value fits its field");
        Check(values.emplace(std::pair{value.record, value.field}, value.value).second,
              "no field of a record is given twice");
    }
    if (values.empty()) {
        return 0;
    }
    const SheetReading again = ReadSheet(SheetOf(values));
    Check(again.Sound() && again.table == reading.table, "the sheet written again reads");
    Values read;
    for (const SheetValue& value : again.values) {
        read.emplace(std::pair{value.record, value.field}, value.value);
    }
    Check(read == values, "the sheet written again reads back to the same values");
    return 0;
}
