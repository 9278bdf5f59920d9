#pragma once
// Every field of a record by the names the tool, its JSON and the windows' clipboard text use,
// by table, in the order dumps and diffs show them: the fields a record is compared in
// (model/fieldtable.h: RecordFields), the record layout's fields followed by the record's
// preserved bytes, one field each, so that a dump, a diff and a patch cover every byte of
// both tables, by the names the window's questions use. Both tables of a file are the
// model's TableSet (model/tablemerge.h).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/tables.h"
#include "model/fieldtable.h"
#include "model/tablemerge.h"

namespace corvane::ui {

// The name list a field's value is an index into.
enum class NameSource { None, Music, Entd, Maps };

// How a value is written in text: a decimal number, or the 25 cells of a formation as
// "0"/"1" characters, cell 0 first.
enum class ValueKind { Number, Formation };

struct ToolField {
    TableKind table = TableKind::Scenarios;
    std::string name;
    ValueKind kind = ValueKind::Number;
    std::uint32_t maximum = 0;
    // Fields that the plain dump shows as one list under this key ("remove_object",
    // "preserved"); empty for a field of its own.
    std::string group;
    NameSource names = NameSource::None;
    // Where the value lives: the field of RecordFields(table) at this index, a ScenarioField
    // or SquadField below the table's field count, a preserved byte above.
    std::size_t place = 0;

    const FieldLayout& Layout() const { return RecordFields(table)[place]; }
};

inline constexpr int kFormationCells = 25;

int RecordCount(TableKind table);
std::string_view TableName(TableKind table);  // "scenario", "squad"
std::optional<TableKind> TableNamed(std::string_view name);
// A record as people read it: the number in decimal and, beside it, in the window's three
// hexadecimal digits: "scenario 16 (010)".
std::string RecordName(TableKind table, int record);

// A whole number of at most maximum, written in decimal or, after "0x", in hexadecimal as the
// window shows numbers ("0x1F3"); nothing for any other text.
std::optional<std::uint32_t> ParseNumber(std::string_view text, std::uint32_t maximum);

const std::vector<ToolField>& FieldsOf(TableKind table);
// The field of table called name, or nullptr.
const ToolField* FieldNamed(TableKind table, std::string_view name);

// A field's value in a record; the record must lie within its table (std::out_of_range).
std::uint32_t ReadValue(const TableSet& tables, const ToolField& field, int record);
// Stores a value of at most field.maximum; the other bits of the record stay as they are.
void WriteValue(TableSet& tables, const ToolField& field, int record, std::uint32_t value);

// A value as text, and text back to a value: a number as ParseNumber reads it, exactly 25
// "0"/"1" characters for a formation, which also reads as its five rows of five apart by
// "/" ("00100/01110/11111/00000/00000"). Text that does not fit the field gives nothing.
std::string FormatValue(const ToolField& field, std::uint32_t value);
// The same with a formation's five rows apart by "/", a form that spreadsheets keep as text.
std::string FormatRows(const ToolField& field, std::uint32_t value);
std::optional<std::uint32_t> ParseValue(const ToolField& field, std::string_view text);
// What a value of the field must be, for messages: "a whole number from 0 to 255"; for a
// formation both forms it is read in.
std::string ValueRule(const ToolField& field);

}  // namespace corvane::ui
