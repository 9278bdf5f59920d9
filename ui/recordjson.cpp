/*
 * Writes records as indented JSON. RecordJson builds one object from the fields of a table,
 * TableJson collects a range of them in an array, and both dump functions place the arrays under
 * "scenarios" and "squads". The ordered JSON type keeps keys as they were inserted, so the order
 * of the assignments here is the order in the text.
 */
#include "ui/recordjson.h"

#include <nlohmann/json.hpp>

#include <sstream>

#include "data/nametext.h"

namespace corvane::ui {
namespace {

using Json = nlohmann::ordered_json;

// The result points into names, so it must not outlive them; null means that no list names the
// field's values.
const std::vector<std::string>* ListOf(NameSource source, const NameLists& names) {
    switch (source) {
        case NameSource::Music:
            return &names.music;
        case NameSource::Entd:
            return &names.entd;
        case NameSource::Maps:
            return &names.maps;
        case NameSource::None:
            break;
    }
    return nullptr;
}

// A record as a patch names its fields and holds their values: each field under its own
// name (a preserved byte as "preserved_N", a flag as 0 or 1), a formation as its 25-cell
// text, so that import reads it back unchanged.
Json RecordJson(const TableSet& tables, const NameLists& names, TableKind table, int record) {
    Json object = Json::object();
    // Inserted first, so that the record's number heads its object.
    object["record"] = record;
    for (const ToolField& field : FieldsOf(table)) {
        const std::uint32_t value = ReadValue(tables, field, record);
        if (field.kind == ValueKind::Formation) {
            object[field.name] = FormatValue(field, value);
        } else {
            object[field.name] = value;
        }
        const std::string name = NameFor(field, value, names);
        if (!name.empty()) {
            // Added straight after the value, so the name follows its own field in the text.
            object[field.name + "_name"] = name;
        }
    }
    return object;
}

Json TableJson(const TableSet& tables, const NameLists& names, TableKind table, RecordRange range) {
    Json records = Json::array();
    // Both ends are included: 5 to 5 gives one record, and the default 0 to -1 gives an empty
    // array.
    for (int record = range.first; record <= range.last; ++record) {
        records.push_back(RecordJson(tables, names, table, record));
    }
    return records;
}

}  // namespace

std::string NameFor(const ToolField& field, std::uint32_t value, const NameLists& names) {
    const std::vector<std::string>* list = ListOf(field.names, names);
    // The value is unsigned, so one comparison covers the range: with 3 names, 2 takes the last
    // and 3 gives an empty name.
    if (list == nullptr || value >= list->size()) {
        return {};
    }
    // Names must be UTF-8 before they enter the document, as dump throws on a string that is not.
    return NameToUtf8((*list)[value]);
}

void DumpJson(const TableSet& tables, const NameLists& names, RecordRange scenarios,
              RecordRange squads, std::ostream& out) {
    Json document = Json::object();
    document["scenarios"] = TableJson(tables, names, TableKind::Scenarios, scenarios);
    document["squads"] = TableJson(tables, names, TableKind::Squads, squads);
    out << document.dump(2) << '\n';
}

void DumpJsonScenarios(const TableSet& tables, const NameLists& names,
                       const std::vector<int>& scenarios, std::ostream& out) {
    Json document = Json::object();
    document["scenarios"] = Json::array();
    for (const int record : scenarios) {
        // Follows the caller's list as it stands: a number given twice is written twice.
        document["scenarios"].push_back(RecordJson(tables, names, TableKind::Scenarios, record));
    }
    // Left empty but present, so the document has the same two keys as the one from DumpJson.
    document["squads"] = Json::array();
    out << document.dump(2) << '\n';
}

std::string JsonText(const TableSet& tables, const NameLists& names, RecordRange scenarios,
                     RecordRange squads) {
    std::ostringstream text;
    DumpJson(tables, names, scenarios, squads, text);
    return text.str();
}

}  // namespace corvane::ui
