/*
 * Builds one list of fields for each table from the record layouts, and reads, writes, prints and
 * parses values by it. A ToolField carries what these steps need: its table, its place in
 * RecordFields, its maximum, its kind and its group. The lists are made once on first use and then
 * shared, so pointers to their entries stay good. Parsing reports bad text as nothing, while a
 * record or value out of range throws.
 */
#include "ui/fieldcatalog.h"

#include <charconv>
#include <stdexcept>
#include <utility>

#include "model/formation.h"

namespace corvane::ui {
namespace {

NameSource NamesOf(ScenarioField field) {
    switch (field) {
        case ScenarioField::Map:
            return NameSource::Maps;
        case ScenarioField::FirstSong:
        case ScenarioField::SecondSong:
            return NameSource::Music;
        case ScenarioField::Entd:
            return NameSource::Entd;
        default:
            return NameSource::None;
    }
}

bool IsRemoveObject(ScenarioField field) {
    return field == ScenarioField::RemoveObject1 || field == ScenarioField::RemoveObject2 ||
           field == ScenarioField::RemoveObject3 || field == ScenarioField::RemoveObject4;
}

// place indexes RecordFields, so that list must keep the order of the field enums the callers
// count through.
ToolField FieldAt(TableKind table, std::size_t place) {
    const FieldLayout& layout = RecordFields(table)[place];
    ToolField field;
    field.table = table;
    field.name = std::string(layout.name);
    field.maximum = FieldMaximum(layout);
    field.place = place;
    return field;
}

// The preserved bytes follow the layout's fields, count of them, in RecordFields.
void AddPreservedBytes(TableKind table, std::size_t count, std::vector<ToolField>& fields) {
    for (std::size_t place = count; place < RecordFields(table).size(); ++place) {
        ToolField field = FieldAt(table, place);
        field.group = "preserved";
        fields.push_back(field);
    }
}

std::vector<ToolField> MakeScenarioFields() {
    std::vector<ToolField> fields;
    for (std::size_t k = 0; k < kScenarioFieldCount; ++k) {
        const auto id = static_cast<ScenarioField>(k);
        ToolField field = FieldAt(TableKind::Scenarios, k);
        // Neighbouring fields of one group share one heading in the plain dump, as in
        // "remove_object=0,1,0,0", so these four must stay next to each other.
        field.group = IsRemoveObject(id) ? "remove_object" : "";
        field.names = NamesOf(id);
        fields.push_back(field);
    }
    AddPreservedBytes(TableKind::Scenarios, kScenarioFieldCount, fields);
    return fields;
}

std::vector<ToolField> MakeSquadFields() {
    std::vector<ToolField> fields;
    // The stray mask bits come after the fields the editor shows, before the preserved bytes.
    const auto highBits = static_cast<std::size_t>(SquadField::MaskHighBits);
    for (std::size_t k = 0; k < kSquadFieldCount; ++k) {
        // Skipped here and added after the loop, which moves it in the output order while its
        // place still points at the right layout entry.
        if (k == highBits) {
            continue;
        }
        ToolField field = FieldAt(TableKind::Squads, k);
        if (k == static_cast<std::size_t>(SquadField::Formation)) {
            field.kind = ValueKind::Formation;
        }
        fields.push_back(field);
    }
    fields.push_back(FieldAt(TableKind::Squads, highBits));
    AddPreservedBytes(TableKind::Squads, kSquadFieldCount, fields);
    return fields;
}

void CheckRecord(TableKind table, int record) {
    if (record < 0 || record >= RecordCount(table)) {
        throw std::out_of_range("record outside the table");
    }
}

}  // namespace

int RecordCount(TableKind table) {
    return static_cast<int>(table == TableKind::Scenarios ? kScenarioRecordCount
                                                          : kSquadRecordCount);
}

std::string_view TableName(TableKind table) {
    return table == TableKind::Scenarios ? "scenario" : "squad";
}

std::optional<TableKind> TableNamed(std::string_view name) {
    if (name == "scenario") {
        return TableKind::Scenarios;
    }
    if (name == "squad") {
        return TableKind::Squads;
    }
    return std::nullopt;
}

std::string RecordName(TableKind table, int record) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    const auto n = static_cast<unsigned>(record);
    // Takes the low three hexadecimal digits: 500 gives 1, F and 4, so squad 500 reads "squad 500
    // (1F4)". A record above 4095 would lose its higher digits here.
    const char hex[] = {kDigits[(n >> 8) & 0xF], kDigits[(n >> 4) & 0xF], kDigits[n & 0xF], '\0'};
    return std::string(TableName(table)) + ' ' + std::to_string(record) + " (" + hex + ')';
}

std::optional<std::uint32_t> ParseNumber(std::string_view text, std::uint32_t maximum) {
    int base = 10;
    std::string_view digits = "0123456789";
    if (text.starts_with("0x") || text.starts_with("0X")) {
        // The prefix has to go because from_chars does not accept "0x" in base 16. A leading zero
        // alone does not change the base: "010" is ten.
        text.remove_prefix(2);
        base = 16;
        digits = "0123456789abcdefABCDEF";
    }
    // Refuses signs, spaces and a bare "0x" before any conversion.
    if (text.empty() || text.find_first_not_of(digits) != std::string_view::npos) {
        return std::nullopt;
    }
    std::uint32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    // from_chars reports a number too big for 32 bits, such as 4294967296, as an error; the last
    // test applies the caller's own limit.
    if (error != std::errc() || end != text.data() + text.size() || value > maximum) {
        return std::nullopt;
    }
    return value;
}

// Callers keep pointers to the entries, so these lists must never be changed or rebuilt after they
// are made.
const std::vector<ToolField>& FieldsOf(TableKind table) {
    static const std::vector<ToolField> scenario = MakeScenarioFields();
    static const std::vector<ToolField> squad = MakeSquadFields();
    return table == TableKind::Scenarios ? scenario : squad;
}

const ToolField* FieldNamed(TableKind table, std::string_view name) {
    for (const ToolField& field : FieldsOf(table)) {
        if (field.name == name) {
            return &field;
        }
    }
    return nullptr;
}

std::uint32_t ReadValue(const TableSet& tables, const ToolField& field, int record) {
    CheckRecord(field.table, record);
    return ReadField(tables.Record(field.table, record), field.Layout());
}

void WriteValue(TableSet& tables, const ToolField& field, int record, std::uint32_t value) {
    CheckRecord(field.table, record);
    // Checked before the write, so a refused value leaves the tables as they were.
    if (value > field.maximum) {
        throw std::out_of_range("value does not fit the field");
    }
    WriteField(tables.Record(field.table, record), field.Layout(), value);
}

std::string FormatValue(const ToolField& field, std::uint32_t value) {
    if (field.kind == ValueKind::Formation) {
        // Cuts the text to the formation's cells; the mask's higher bits are a field of their own.
        return MaskBitString(value).substr(0, kFormationCells);
    }
    return std::to_string(value);
}

std::string FormatRows(const ToolField& field, std::uint32_t value) {
    std::string text = FormatValue(field, value);
    if (field.kind == ValueKind::Formation) {
        // Works from the back, at 20, 15, 10 and 5, so that an inserted slash does not shift the
        // places still to come.
        for (std::size_t row = 20; row > 0; row -= 5) {
            text.insert(row, 1, '/');
        }
    }
    return text;
}

std::optional<std::uint32_t> ParseValue(const ToolField& field, std::string_view text) {
    if (field.kind == ValueKind::Formation) {
        // The five rows apart, as a dump writes them: "00100/01110/11111/00000/00000".
        std::string cells;
        // 25 cells and 4 slashes make 29 characters, with the slashes at 5, 11, 17 and 23, where n
        // % 6 is 5. A slash anywhere else is copied as a cell and refused below.
        if (text.size() == kFormationCells + 4) {
            for (std::size_t n = 0; n < text.size(); ++n) {
                if (n % 6 != 5) {
                    cells += text[n];
                } else if (text[n] != '/') {
                    return std::nullopt;
                }
            }
            // text now views cells, which is why cells is declared outside this block.
            text = cells;
        }
        if (text.size() != kFormationCells) {
            return std::nullopt;
        }
        // Character n sets bit n, so the first character is the lowest bit.
        // "00100/01110/11111/00000/00000" sets bits 2, 6 to 8 and 10 to 14, which is 4 + 448 +
        // 31744 = 32196.
        std::uint32_t mask = 0;
        for (std::size_t n = 0; n < text.size(); ++n) {
            if (text[n] == '1') {
                mask |= std::uint32_t{1} << n;
            } else if (text[n] != '0') {
                return std::nullopt;
            }
        }
        return mask;
    }
    return ParseNumber(text, field.maximum);
}

// Worded to follow "is" or "takes" in a message, and must be kept in step with what ParseValue
// accepts.
std::string ValueRule(const ToolField& field) {
    if (field.kind == ValueKind::Formation) {
        return "a text of 25 \"0\" and \"1\" characters, cell 0 first, or its five rows "
               "apart by \"/\" (00100/01110/11111/00000/00000)";
    }
    return "a whole number from 0 to " + std::to_string(field.maximum);
}

}  // namespace corvane::ui
