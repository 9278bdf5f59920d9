#include "tool/tabledump.h"

#include <string_view>

#include "data/nametext.h"

namespace corvane::tool {
namespace {

// A name as a CSV cell. A name that a spreadsheet would take for a formula (one that begins
// with "=", "+", "-", "@", a tab or a carriage return) gets an apostrophe before it and
// quotes round it, as OWASP advises against formula injection: the spreadsheet shows it as
// text and runs nothing. Import ignores name cells, so the apostrophe never reaches a file.
std::string CsvCell(const std::string& text) {
    const bool formula =
        !text.empty() && std::string_view("=+-@\t\r").find(text.front()) != std::string_view::npos;
    if (!formula && text.find_first_of(",\"\r\n") == std::string::npos) {
        return text;
    }
    std::string quoted = formula ? "\"'" : "\"";
    for (const char c : text) {
        if (c == '"') {
            quoted += '"';
        }
        quoted += c;
    }
    return quoted + '"';
}

// A name inside the double quotes of a plain line: a control byte shows as its control
// picture, as in the windows' lists, so one record stays one line and no escape sequence
// reaches the terminal; a quote or a backslash gets a backslash before it.
std::string EscapedName(const std::string& name) {
    std::string escaped;
    for (const char c : OnOneRow(name)) {
        if (c == '"' || c == '\\') {
            escaped += '\\';
        }
        escaped += c;
    }
    return escaped;
}

}  // namespace

void DumpTextRecord(const TableSet& tables, const NameLists& names, TableKind table, int record,
                    std::ostream& out) {
    out << RecordName(table, record) << ':';
    const std::string* group = nullptr;
    for (const ToolField& field : FieldsOf(table)) {
        const std::uint32_t value = ReadValue(tables, field, record);
        if (!field.group.empty() && group != nullptr && *group == field.group) {
            out << ',' << FormatRows(field, value);
            continue;
        }
        group = field.group.empty() ? nullptr : &field.group;
        out << ' ' << (group ? *group : field.name) << '=' << FormatRows(field, value);
        const std::string name = NameFor(field, value, names);
        if (!name.empty()) {
            out << " \"" << EscapedName(name) << '"';
        }
    }
    out << '\n';
}

void DumpCsv(const TableSet& tables, const NameLists& names, TableKind table, RecordRange records,
             std::ostream& out) {
    const std::vector<ToolField>& fields = FieldsOf(table);
    out << "record";
    for (const ToolField& field : fields) {
        out << ',' << field.name;
        if (field.names != NameSource::None) {
            out << ',' << field.name << "_name";
        }
    }
    out << '\n';
    for (int record = records.first; record <= records.last; ++record) {
        out << record;
        for (const ToolField& field : fields) {
            const std::uint32_t value = ReadValue(tables, field, record);
            out << ',' << FormatRows(field, value);
            if (field.names != NameSource::None) {
                out << ',' << CsvCell(NameFor(field, value, names));
            }
        }
        out << '\n';
    }
}

void DumpText(const TableSet& tables, const NameLists& names, RecordRange scenarios,
              RecordRange squads, std::ostream& out) {
    for (int record = scenarios.first; record <= scenarios.last; ++record) {
        DumpTextRecord(tables, names, TableKind::Scenarios, record, out);
    }
    for (int record = squads.first; record <= squads.last; ++record) {
        DumpTextRecord(tables, names, TableKind::Squads, record, out);
    }
}

}  // namespace corvane::tool
