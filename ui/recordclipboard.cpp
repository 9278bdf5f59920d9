/*
 * Turns one scenario or squad into JSON text for the clipboard, and such text back into field
 * values. Copying asks JsonText for two ranges, one of them empty. Pasting lets ReadJsonRecords
 * check the text first, then parses it again to count the records of each table, and gives either
 * the values or one message to show.
 */
#include "ui/recordclipboard.h"

#include <nlohmann/json.hpp>

#include "ui/jsonrecords.h"
#include "ui/messagetext.h"
#include "ui/recordjson.h"

namespace corvane::ui {
namespace {

using Json = nlohmann::json;

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// How many records the text gives of a table; the text has read as JSON records.
std::size_t RecordsOf(std::string_view text, TableKind table) {
    if (text.starts_with(kByteOrderMark)) {
        text.remove_prefix(kByteOrderMark.size());
    }
    // The last argument turns exceptions off: a text that does not parse gives a discarded value,
    // which is no object and so counts as 0 records.
    const Json document = Json::parse(text.begin(), text.end(), nullptr, false);
    const char* key = table == TableKind::Scenarios ? "scenarios" : "squads";
    // A const document must not be indexed by a key it lacks, so contains comes first.
    return document.is_object() && document.contains(key) ? document[key].size() : 0;
}

std::string Kind(TableKind table) {
    return std::string(TableName(table));
}

}  // namespace

std::string RecordClipboardText(const TableSet& tables, const NameLists& names, TableKind table,
                                int record) {
    // A default range runs from 0 to -1, so the other table is written as an empty array.
    const RecordRange none;
    const RecordRange one = RecordRange::One(record);
    return table == TableKind::Scenarios ? JsonText(tables, names, one, none)
                                         : JsonText(tables, names, none, one);
}

std::variant<PastedValues, std::string> ReadPastedRecord(std::string_view text, TableKind table) {
    const std::string kind = Kind(table);
    if (!LooksLikeJsonRecords(text)) {
        return WithFullStop("The clipboard holds no record: copy a " + kind +
                            " with Ctrl+C, or as 'corvane-tables dump --json' prints one");
    }
    const RecordReading reading = ReadJsonRecords(text);
    if (!reading.Sound()) {
        // An unsound reading has at least one error, so front() exists; the first problem stands
        // for all.
        return WithFullStop("The clipboard's text cannot be pasted: " + reading.errors.front());
    }
    const TableKind otherTable =
        table == TableKind::Scenarios ? TableKind::Squads : TableKind::Scenarios;
    const std::size_t count = RecordsOf(text, table);
    const std::size_t others = RecordsOf(text, otherTable);
    // Must come before the plain test for 0, which would hide that the record is of the other
    // kind.
    if (count == 0 && others > 0) {
        return WithFullStop("The clipboard holds a " + Kind(otherTable) + ", not a " + kind +
                            ": a squad is pasted with the focus in the squad editor, a "
                            "scenario elsewhere");
    }
    if (count == 0) {
        return WithFullStop("The clipboard holds no " + kind + " record");
    }
    // One scenario together with one squad is refused too, as 2 records.
    if (count > 1 || others > 0) {
        return WithFullStop("The clipboard holds " + std::to_string(count + others) +
                            " records: paste takes one " + kind);
    }
    PastedValues values;
    // Exactly one record is left here, so its number can be dropped and the field's place is
    // enough.
    for (const RecordValue& value : reading.values) {
        values.emplace_back(value.field->place, value.value);
    }
    return values;
}

}  // namespace corvane::ui
