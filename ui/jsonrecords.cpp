/*
 * Turns the JSON text of a dump back into a list of field values, or into a list of errors.
 * ReadJsonRecords parses the text while RepeatedKeys listens in on the parser, then hands each of
 * the two arrays to ReadRecords, which checks records and fields one by one. Errors inside the
 * arrays don't stop the reading, so one pass reports as many as it can, but a single error empties
 * the values at the end.
 */
#include "ui/jsonrecords.h"

#include <map>
#include <optional>
#include <set>
#include <string>

#include "ui/jsonvalue.h"

namespace corvane::ui {
namespace {

using Json = nlohmann::json;

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

std::string_view WithoutMark(std::string_view text) {
    if (text.starts_with(kByteOrderMark)) {
        text.remove_prefix(kByteOrderMark.size());
    }
    return text;
}

// A name key of the table ("map_name"): it reads as nothing.
bool IsNameKey(TableKind table, const std::string& key) {
    if (!key.ends_with("_name")) {
        return false;
    }
    // For "map_name" the five characters of the suffix come off and "map" is looked up. The key is
    // skipped only if that field takes its names from a list; behind any other field the suffix
    // earns no exemption, and the key is looked up as a field itself.
    const ToolField* field = FieldNamed(table, key.substr(0, key.size() - 5));
    return field != nullptr && field->names != NameSource::None;
}

// Keys that a record's object gives more than once, as "scenarios[3]" → the keys. The parser
// keeps only the last of them, so the callback notes them as they are read.
class RepeatedKeys {
public:
    // The parser's depth tells the levels apart: 1 is a key of the outer object, 2 an element of
    // its array, 3 a key of a record. Each element, whatever its type, advances index_, so the
    // numbers agree with those ReadRecords gives. In {"scenarios": [{}, {"map": 1, "map": 2}]} the
    // second "map" is noted under "scenarios[1]". Keys nested deeper are not looked at.
    bool Note(int depth, Json::parse_event_t event, const Json& parsed) {
        if (depth == 1 && event == Json::parse_event_t::key) {
            array_ = parsed.get<std::string>();
            index_ = 0;
        } else if (depth == 2 && (event == Json::parse_event_t::object_start ||
                                  event == Json::parse_event_t::array_start ||
                                  event == Json::parse_event_t::value)) {
            where_ = array_ + "[" + std::to_string(index_++) + "]";
            keys_.clear();
        } else if (depth == 3 && event == Json::parse_event_t::key &&
                   !keys_.insert(parsed.get<std::string>()).second) {
            repeated_.push_back(where_ + ": the key " + Quoted(parsed.get<std::string>()) +
                                " is given twice");
        }
        // True tells the parser to keep what it has just read; false would drop it from the
        // document.
        return true;
    }
    const std::vector<std::string>& Found() const { return repeated_; }

private:
    std::string array_;
    std::size_t index_ = 0;
    std::string where_;
    std::set<std::string> keys_;
    std::vector<std::string> repeated_;
};

void ReadRecords(const Json& records, TableKind table, const std::string& arrayName,
                 RecordReading& reading) {
    if (!records.is_array()) {
        reading.errors.push_back(Quoted(arrayName) + " must be an array of records");
        return;
    }
    const int last = RecordCount(table) - 1;
    const std::string tableName(TableName(table));
    // Maps a record number to the array index that first claimed it. try_emplace leaves an
    // existing entry alone, so a third copy is also reported against the first.
    std::map<int, std::size_t> indexOfRecord;
    for (std::size_t k = 0; k < records.size(); ++k) {
        const Json& object = records[k];
        const std::string where = arrayName + "[" + std::to_string(k) + "]";
        if (!object.is_object()) {
            reading.errors.push_back(where + ": a record must be an object");
            continue;
        }
        // The test with contains has to come first: operator[] on a const object must not be given
        // a key that is absent.
        const std::optional<std::uint32_t> record =
            object.contains("record")
                ? WholeNumber(object["record"], static_cast<std::uint32_t>(last))
                : std::nullopt;
        if (!record) {
            reading.errors.push_back(where + ": \"record\" must be a " + tableName + " from 0 to " +
                                     std::to_string(last));
            continue;
        }
        const int number = static_cast<int>(*record);
        const std::string named = where + " (" + tableName + ' ' + std::to_string(number) + ")";
        // The number is claimed before the fields are read, so a later copy is refused even when
        // this record's own fields turn out wrong.
        const auto [earlier, added] = indexOfRecord.try_emplace(number, k);
        if (!added) {
            reading.errors.push_back(named + ": the record is in " + arrayName + "[" +
                                     std::to_string(earlier->second) + "] too");
            continue;
        }
        for (const auto& [key, value] : object.items()) {
            if (key == "record" || IsNameKey(table, key)) {
                continue;
            }
            const ToolField* field = FieldNamed(table, key);
            if (field == nullptr) {
                reading.errors.push_back(named + ": a " + tableName + " has no field " +
                                         Quoted(key));
                continue;
            }
            const std::optional<std::uint32_t> stored = FieldValue(*field, value);
            if (!stored) {
                // Written on one line, with the replace handler so that a string with invalid
                // UTF-8 doesn't make dump throw while the message is being built.
                reading.errors.push_back(
                    named + ": " + key + " takes " + ValueRule(*field) + ", not " +
                    value.dump(-1, ' ', false, Json::error_handler_t::replace));
                continue;
            }
            reading.values.push_back({field, number, *stored});
        }
    }
}

}  // namespace

bool LooksLikeJsonRecords(std::string_view text) {
    text = WithoutMark(text);
    const auto first = text.find_first_not_of(" \t\r\n");
    return first != std::string_view::npos && (text[first] == '{' || text[first] == '[');
}

RecordReading ReadJsonRecords(std::string_view text) {
    RecordReading reading;
    text = WithoutMark(text);
    RepeatedKeys repeated;
    Json document;
    try {
        document = Json::parse(text.begin(), text.end(),
                               [&repeated](int depth, Json::parse_event_t event, Json& parsed) {
                                   return repeated.Note(depth, event, parsed);
                               });
    } catch (const Json::parse_error& error) {
        reading.errors.push_back("not JSON: the text stops making sense at byte " +
                                 std::to_string(error.byte));
        return reading;
    } catch (const Json::exception&) {
        // The parser's other refusal: a number too large for any type it reads into.
        reading.errors.push_back("not JSON records: a number too large to read");
        return reading;
    }
    reading.errors = repeated.Found();
    if (document.is_array()) {
        reading.errors.push_back(
            "a JSON array, as a patch is, and not the records of a dump: "
            "'apply' reads a patch");
        return reading;
    }
    if (!document.is_object()) {
        reading.errors.push_back(
            "not the records of a dump: an object with \"scenarios\" and \"squads\" is expected");
        return reading;
    }
    // The parser's object type keeps keys sorted, so "scenarios" is read before "squads" whatever
    // their order in the text, and errors and values follow that order.
    for (const auto& [key, records] : document.items()) {
        if (key == "scenarios") {
            ReadRecords(records, TableKind::Scenarios, key, reading);
        } else if (key == "squads") {
            ReadRecords(records, TableKind::Squads, key, reading);
        } else {
            reading.errors.push_back("the key " + Quoted(key) +
                                     " is neither \"scenarios\" nor \"squads\"");
        }
    }
    // All or nothing: values already collected from good records are dropped too, so a caller
    // can't apply half of a faulty text.
    if (!reading.errors.empty()) {
        reading.values.clear();
    }
    return reading;
}

}  // namespace corvane::ui
