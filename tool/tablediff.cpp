/*
 * Compares two sets of tables value by value and writes the differences as lines for people or as
 * JSON. A Change holds a pointer to its catalog field, and both written forms take the table, the
 * name and the value format from that field.
 */
#include "tool/tablediff.h"

namespace corvane::tool {
namespace {

// Only the formation becomes text, through FormatValue; other values stay JSON numbers.
nlohmann::ordered_json ValueJson(const ToolField& field, std::uint32_t value) {
    if (field.kind == ValueKind::Formation) {
        return FormatValue(field, value);
    }
    return value;
}

}  // namespace

std::vector<Change> Diff(const TableSet& from, const TableSet& to) {
    std::vector<Change> changes;
    for (const TableKind table : {TableKind::Scenarios, TableKind::Squads}) {
        for (int record = 0; record < RecordCount(table); ++record) {
            for (const ToolField& field : FieldsOf(table)) {
                // Both sides are read through the same catalog field, so padding or layout cannot
                // cause a difference; only field values count.
                const std::uint32_t before = ReadValue(from, field, record);
                const std::uint32_t after = ReadValue(to, field, record);
                if (before != after) {
                    // The pointer outlives this call because FieldsOf returns a static list.
                    changes.push_back({&field, record, before, after});
                }
            }
        }
    }
    return changes;
}

std::string ChangeLine(const Change& change) {
    const ToolField& field = *change.field;
    return RecordName(field.table, change.record) + ' ' + field.name + ": " +
           FormatValue(field, change.from) + " -> " + FormatValue(field, change.to);
}

nlohmann::ordered_json ChangeJson(const Change& change) {
    const ToolField& field = *change.field;
    nlohmann::ordered_json entry = nlohmann::ordered_json::object();
    entry["table"] = TableName(field.table);
    entry["record"] = change.record;
    entry["field"] = field.name;
    entry["from"] = ValueJson(field, change.from);
    entry["to"] = ValueJson(field, change.to);
    return entry;
}

nlohmann::ordered_json ChangesJson(const std::vector<Change>& changes) {
    nlohmann::ordered_json entries = nlohmann::ordered_json::array();
    for (const Change& change : changes) {
        entries.push_back(ChangeJson(change));
    }
    return entries;
}

}  // namespace corvane::tool
