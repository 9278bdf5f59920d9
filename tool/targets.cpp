/*
 * Turns the words of a command line into checked record numbers and catalog fields. A word that
 * does not fit ends in a UsageError that quotes it, so callers get only records inside the table.
 */
#include "tool/targets.h"

#include "tool/arguments.h"

namespace corvane::tool {

std::optional<int> RecordNumber(std::string_view text, int last) {
    // last must not be negative, as the cast would make it a huge limit.
    const std::optional<std::uint32_t> record = ParseNumber(text, static_cast<std::uint32_t>(last));
    return record ? std::optional(static_cast<int>(*record)) : std::nullopt;
}

RecordRange ParseRange(const std::string& option, const std::string& text, TableKind table) {
    const int last = RecordCount(table) - 1;
    // Without a dash, substr takes the whole text and N becomes N to N. "-5" fails on its empty
    // first part, "1-2-3" on "2-3", and "7-3" on the order check.
    const auto dash = text.find('-');
    const std::optional<int> first = RecordNumber(text.substr(0, dash), last);
    const std::optional<int> end =
        dash == std::string::npos ? first
                                  : RecordNumber(std::string_view(text).substr(dash + 1), last);
    if (!first || !end || *first > *end) {
        throw UsageError(option + " takes A-B or N, records from 0 to " + std::to_string(last) +
                         ", not '" + text + "'");
    }
    return {*first, *end};
}

Target ParseTarget(const std::string& tableName, const std::string& recordText,
                   const std::string& fieldName) {
    const std::optional<TableKind> table = TableNamed(tableName);
    if (!table) {
        throw UsageError("the table is 'scenario' or 'squad', not '" + tableName + "'");
    }
    const int last = RecordCount(*table) - 1;
    const std::optional<int> record = RecordNumber(recordText, last);
    if (!record) {
        throw UsageError("a " + tableName + " is a record from 0 to " + std::to_string(last) +
                         ", not '" + recordText + "'");
    }
    // The field is looked up in the chosen table only, so a squad field is refused for a scenario.
    const ToolField* field = FieldNamed(*table, fieldName);
    if (field == nullptr) {
        throw UsageError("a " + tableName + " has no field '" + fieldName + "'");
    }
    return {field, *record};
}

}  // namespace corvane::tool
