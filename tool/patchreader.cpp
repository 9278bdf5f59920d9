/*
 * Turns the text of a patch into checked changes, compares them with the tables and stores them.
 * ReadPatch parses the JSON and has ReadEntry check the entries, going on after a bad one so that
 * one run names the faults of many entries; a single error leaves no changes. CheckPatch sorts the
 * changes into held, pending and conflicting without writing. ApplyChanges compares nothing, so
 * CheckPatch has to run before it if conflicts are to be noticed.
 */
#include "tool/patchreader.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <tuple>

#include "tool/recordterms.h"

namespace corvane::tool {
namespace {

using Json = nlohmann::json;

// One entry, or the reason it is wrong.
std::optional<Change> ReadEntry(const Json& entry, std::string& error) {
    // The lookups by key further down throw on anything but an object, so this comes first.
    if (!entry.is_object()) {
        error = "not an object";
        return std::nullopt;
    }
    // Extra keys are refused before missing ones are looked for: a misspelt "form" is reported as
    // an unknown key, which says more than that "from" is missing.
    for (const auto& [key, value] : entry.items()) {
        if (key != "table" && key != "record" && key != "field" && key != "from" && key != "to") {
            error = "unknown key " + Quoted(key);
            return std::nullopt;
        }
    }
    // The entry is const, and looking up an absent key in a const object is undefined, so the
    // lookups below depend on this loop.
    for (const char* key : {"table", "record", "field", "from", "to"}) {
        if (!entry.contains(key)) {
            error = std::string("no \"") + key + "\"";
            return std::nullopt;
        }
    }
    // get_ref throws on another type, and ReadPatch would then report a number too large to read;
    // hence is_string is asked first, here and for the field.
    const Json& tableValue = entry["table"];
    const std::optional<TableKind> table =
        tableValue.is_string() ? TableNamed(tableValue.get_ref<const std::string&>())
                               : std::nullopt;
    if (!table) {
        error = "\"table\" must be \"scenario\" or \"squad\"";
        return std::nullopt;
    }
    // Records count from 0, so a table of 10 has 9 as its last.
    const int last = RecordCount(*table) - 1;
    const std::optional<std::uint32_t> record =
        WholeNumber(entry["record"], static_cast<std::uint32_t>(last));
    if (!record) {
        error = "\"record\" must be a " + std::string(TableName(*table)) + " from 0 to " +
                std::to_string(last);
        // A quoted number looks right to the reader of the message, so the quotes are named as the
        // fault.
        if (entry["record"].is_string()) {
            error += ", a number without quotes, not the string " +
                     Quoted(entry["record"].get_ref<const std::string&>());
        }
        return std::nullopt;
    }
    const Json& fieldValue = entry["field"];
    const ToolField* field = fieldValue.is_string()
                                 ? FieldNamed(*table, fieldValue.get_ref<const std::string&>())
                                 : nullptr;
    if (field == nullptr) {
        error =
            "\"field\" must name a field of a " + std::string(TableName(*table)) +
            (fieldValue.is_string() ? ", not " + Quoted(fieldValue.get_ref<const std::string&>())
                                    : "");
        return std::nullopt;
    }
    const std::optional<std::uint32_t> from = FieldValue(*field, entry["from"]);
    const std::optional<std::uint32_t> to = FieldValue(*field, entry["to"]);
    // One side is named even if both are wrong: "from" when it does not fit, otherwise "to".
    if (!from || !to) {
        error = std::string(from ? "\"to\"" : "\"from\"") + " of " + field->name + " must be " +
                ValueRule(*field);
        return std::nullopt;
    }
    return Change{field, static_cast<int>(*record), *from, *to};
}

// Where the parser stopped, as "line L, column C", counted from 1 as editors count them.
std::string LineAndColumn(std::string_view text, std::size_t offset) {
    const std::string_view before = text.substr(0, std::min(offset, text.size()));
    const std::size_t lineStart = before.rfind('\n');
    const std::size_t line =
        1 + static_cast<std::size_t>(std::count(before.begin(), before.end(), '\n'));
    const std::size_t column =
        before.size() - (lineStart == std::string_view::npos ? 0 : lineStart + 1) + 1;
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

// Why text is no JSON, in words a patch's author can act on; offset is where the parser
// stopped, just after a byte that is no UTF-8 when badUtf8.
std::string WhyNotJson(std::string_view text, std::size_t offset, bool badUtf8) {
    // Blank text also stops the parser at its end, and the next case would blame an open bracket,
    // so this is tested first.
    if (text.find_first_not_of(" \t\r\n") == std::string_view::npos) {
        return "the patch is empty: a JSON array of entries is expected, as 'diff --json' "
               "writes it ([] for no change)";
    }
    // Also keeps the read of text[offset] below within the text.
    if (offset >= text.size()) {
        return "not valid JSON: the text ends at " + LineAndColumn(text, text.size()) +
               " before the JSON is complete (a bracket, a brace or a quote left open?)";
    }
    // Here offset is already past the bad byte, so the lookup below would name the wrong one.
    if (badUtf8) {
        return "not valid JSON at " + LineAndColumn(text, offset) +
               ": a byte that is not UTF-8 text (save the patch as UTF-8)";
    }
    // Where char is signed, a byte from 0x80 up would be negative and pass for a control character
    // without this cast.
    const auto byte = static_cast<unsigned char>(text[offset]);
    const std::string found = byte >= 0x80  ? "a byte that is not UTF-8 text"
                              : byte < 0x20 ? "a control character"
                                            : "'" + std::string(1, text[offset]) + "'";
    return "not valid JSON at " + LineAndColumn(text, offset) + ": " + found +
           " where it cannot stand";
}

}  // namespace

PatchReading ReadPatch(std::string_view text) {
    PatchReading reading;
    try {
        // The parser keeps the last of a repeated key; the callback sees each one as read.
        std::size_t entry = 0;
        std::set<std::string> keys;
        // Numbers, counted from 1, of the entries that give a key twice; the loop below skips
        // them.
        std::set<std::size_t> repeated;
        const Json::parser_callback_t noteKeys = [&](int depth, Json::parse_event_t event,
                                                     Json& parsed) {
            // Depth 1 is an element of the outer array. Plain values and arrays count too, since
            // each takes an index: in [5, {...}] the object is entry 2, at index 1.
            if (depth == 1 && (event == Json::parse_event_t::object_start ||
                               event == Json::parse_event_t::array_start ||
                               event == Json::parse_event_t::value)) {
                ++entry;
                keys.clear();
            } else if (depth == 2 && event == Json::parse_event_t::key &&
                       !keys.insert(parsed.get<std::string>()).second) {
                // One error for an entry, however many of its keys are repeated.
                if (repeated.insert(entry).second) {
                    reading.errors.push_back("entry " + std::to_string(entry) + ": the key " +
                                             Quoted(parsed.get<std::string>()) + " is given twice");
                }
            }
            // Returning false would make the parser drop the value.
            return true;
        };
        const Json patch = Json::parse(text.begin(), text.end(), noteKeys);
        if (!patch.is_array()) {
            // The callback takes the members of an outer object for entries and may have noted
            // repeated keys in them; those errors mean nothing here.
            reading.errors.clear();
            reading.errors.push_back("not a patch: a JSON array of entries is expected");
            return reading;
        }
        std::map<std::tuple<const ToolField*, int>, std::size_t> firstEntry;
        for (std::size_t k = 0; k < patch.size(); ++k) {
            const std::string entryName = "entry " + std::to_string(k + 1);
            // Its error is noted already, and the parsed object holds only the last of the
            // repeated values.
            if (repeated.contains(k + 1)) {
                continue;
            }
            std::string error;
            const std::optional<Change> change = ReadEntry(patch[k], error);
            if (!change) {
                reading.errors.push_back(entryName + ": " + error);
                continue;
            }
            // The first entry keeps its place on a repeat. If entries 2 and 5 change the same
            // field of one record, the map holds index 1 and entry 5 is reported as changed by
            // entry 2 too.
            const auto [seen, added] = firstEntry.try_emplace({change->field, change->record}, k);
            if (!added) {
                reading.errors.push_back(
                    entryName + ": " + std::string(TableName(change->field->table)) + ' ' +
                    std::to_string(change->record) + ' ' + change->field->name +
                    " is changed by entry " + std::to_string(seen->second + 1) + " too");
                continue;
            }
            reading.changes.push_back(*change);
        }
    } catch (const Json::parse_error& error) {
        reading.errors.clear();
        // The parser counts the byte it stopped at from 1.
        const bool badUtf8 = std::string_view(error.what()).find("UTF-8") != std::string_view::npos;
        // Guards the subtraction: 0 - 1 would wrap to a huge offset and read as text that ends too
        // early.
        reading.errors.push_back(WhyNotJson(text, error.byte == 0 ? 0 : error.byte - 1, badUtf8));
    } catch (const Json::exception&) {
        // The parser's other refusal: a number too large for any type it reads into.
        reading.errors.clear();
        reading.errors.push_back("not a patch: a number too large to read");
    }
    if (!reading.errors.empty()) {
        reading.changes.clear();
    }
    return reading;
}

PatchState CheckPatch(const std::vector<Change>& changes, const TableSet& tables) {
    PatchState state;
    for (std::size_t k = 0; k < changes.size(); ++k) {
        const Change& change = changes[k];
        const std::uint32_t held = ReadValue(tables, *change.field, change.record);
        // "to" is compared first, so an entry with equal "from" and "to" counts as held. For from
        // 2 and to 5, a field holding 5 is held, 2 is pending and 7 is a conflict.
        if (held == change.to) {
            ++state.held;
        } else if (held == change.from) {
            state.pending.push_back(change);
        } else {
            // k + 1 is the entry's number in the patch because a sound reading has one change for
            // each entry, in order.
            state.conflicts.push_back("entry " + std::to_string(k + 1) + ": " +
                                      std::string(TableName(change.field->table)) + ' ' +
                                      std::to_string(change.record) + ' ' + change.field->name +
                                      " is " + FormatValue(*change.field, held) + ", not " +
                                      FormatValue(*change.field, change.from));
        }
    }
    return state;
}

void ApplyChanges(const std::vector<Change>& changes, TableSet& tables) {
    for (const Change& change : changes) {
        WriteValue(tables, *change.field, change.record, change.to);
    }
}

}  // namespace corvane::tool
