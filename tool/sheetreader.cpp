#include "tool/sheetreader.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <utility>

#include "tool/csvtext.h"
#include "tool/messages.h"
#include "tool/targets.h"

namespace corvane::tool {
namespace {

// What a header cell stands for.
struct Column {
    std::string name;
    const ToolField* field = nullptr;  // nullptr: the record column, a name column or none
    bool record = false;
    // An empty header cell: the column is ignored while its cells are empty too, as beside a
    // table that a spreadsheet saves with a stray entry further right.
    bool unnamed = false;
};

// Strips spaces and tabs only. For "  map" with a tab after it, the first kept character is at 2
// and the last at 4, so three characters from 2 are returned. The second search cannot fail once
// the first has found something.
std::string Trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

bool IsNameColumn(TableKind table, const std::string& name) {
    if (!name.ends_with("_name")) {
        return false;
    }
    const ToolField* field = FieldNamed(table, name.substr(0, name.size() - 5));
    return field != nullptr && field->names != NameSource::None;
}

bool Known(TableKind table, const std::string& name) {
    return FieldNamed(table, name) != nullptr || IsNameColumn(table, name);
}

// The table whose fields the header names more of; nothing when neither or both alike.
std::optional<TableKind> TableOf(const std::vector<std::string>& header) {
    int scenario = 0;
    int squad = 0;
    for (const std::string& name : header) {
        scenario += Known(TableKind::Scenarios, name) ? 1 : 0;
        squad += Known(TableKind::Squads, name) ? 1 : 0;
    }
    if (scenario == squad) {
        return std::nullopt;
    }
    return scenario > squad ? TableKind::Scenarios : TableKind::Squads;
}

std::string ColumnName(std::size_t index, const std::string& name) {
    return "column " + std::to_string(index + 1) + " (\"" + name + "\")";
}

std::vector<Column> ReadHeader(const CsvRow& row, TableKind table,
                               std::vector<std::string>& errors) {
    std::vector<Column> columns;
    std::set<std::string> seen;
    bool hasRecord = false;
    const std::string where = "row " + std::to_string(row.number) + ", ";
    for (std::size_t k = 0; k < row.cells.size(); ++k) {
        Column column;
        column.name = Trimmed(row.cells[k]);
        if (column.name.empty()) {
            column.unnamed = true;
        } else if (!seen.insert(column.name).second) {
            errors.push_back(where + ColumnName(k, column.name) + ": the column is given twice");
        } else if (column.name == "record") {
            column.record = true;
            hasRecord = true;
        } else if (!Known(table, column.name)) {
            errors.push_back(where + ColumnName(k, column.name) + ": a " +
                             std::string(TableName(table)) + " has no such field");
        } else {
            column.field = FieldNamed(table, column.name);
        }
        columns.push_back(column);
    }
    if (!hasRecord) {
        errors.push_back("row " + std::to_string(row.number) + ": no column \"record\"");
    }
    return columns;
}

bool IsBlank(const CsvRow& row) {
    for (const std::string& cell : row.cells) {
        if (!Trimmed(cell).empty()) {
            return false;
        }
    }
    return true;
}

}  // namespace

namespace {

// The rows of a sheet as they come: blank rows before the header, the header, then records.
class SheetRows {
public:
    explicit SheetRows(SheetReading& reading) : reading_(reading) {}

    void Take(const CsvRow& row) {
        if (IsBlank(row)) {
            return;
        }
        if (seekingHeader_) {
            SeekHeader(row);
        } else if (done_) {
            return;
        } else if (columns_.empty()) {
            TakeHeader(row);
        } else {
            TakeRecord(row);
        }
    }
    bool HeaderSeen() const { return headerSeen_; }

private:
    void TakeHeader(const CsvRow& row) {
        headerSeen_ = true;
        done_ = true;
        std::vector<std::string> header;
        for (const std::string& cell : row.cells) {
            header.push_back(Trimmed(cell));
        }
        const std::optional<TableKind> table = TableOf(header);
        if (!table) {
            reading_.Refuse("row " + std::to_string(row.number) +
                            ": the header does not say whether the sheet holds scenarios "
                            "or squads");
            seekingHeader_ = true;
            return;
        }
        reading_.table = *table;
        // A wrong column is named and the rows are still read, so that every fault shows at
        // once.
        columns_ = ReadHeader(row, *table, reading_.errors);
        if (std::any_of(columns_.begin(), columns_.end(),
                        [](const Column& c) { return c.record; })) {
            done_ = false;
            tableName_ = TableName(*table);
            last_ = RecordCount(*table) - 1;
        }
    }

    // A header further down, under a title row or sorted in among the records, is named so
    // that the user knows to move it up.
    void SeekHeader(const CsvRow& row) {
        std::vector<std::string> cells;
        for (const std::string& cell : row.cells) {
            cells.push_back(Trimmed(cell));
        }
        if (TableOf(cells) && std::find(cells.begin(), cells.end(), "record") != cells.end()) {
            reading_.Refuse("row " + std::to_string(row.number) +
                            " is a header: the header must be the sheet's first row, above "
                            "every record and with no title row over it");
            seekingHeader_ = false;
        }
    }

    void TakeRecord(const CsvRow& row) {
        const std::string where = "row " + std::to_string(row.number);
        if (row.cells.size() < columns_.size()) {
            reading_.Refuse(where + ": " + std::to_string(row.cells.size()) +
                            " cells where the header has " + std::to_string(columns_.size()));
            return;
        }
        // Cells past the header's last one, as hand-made sheets and some spreadsheets leave
        // them, count only when they hold something.
        for (std::size_t c = columns_.size(); c < row.cells.size(); ++c) {
            if (!Trimmed(row.cells[c]).empty()) {
                reading_.Refuse(where + ", column " + std::to_string(c + 1) +
                                ": a value under no header");
            }
        }
        std::optional<int> record;
        values_.clear();
        for (std::size_t c = 0; c < columns_.size(); ++c) {
            const Column& column = columns_[c];
            const std::string cell = Trimmed(row.cells[c]);
            if (column.unnamed) {
                if (!cell.empty()) {
                    reading_.Refuse(where + ", column " + std::to_string(c + 1) +
                                    ": a value under no header");
                }
            } else if (column.record) {
                record = RecordNumber(cell, last_);
                if (!record) {
                    reading_.Refuse(where + ", column record: a " + tableName_ +
                                    " is a record from 0 to " + std::to_string(last_) + ", not '" +
                                    cell + "'");
                }
            } else if (column.field != nullptr) {
                const std::optional<std::uint32_t> value = ParseValue(*column.field, cell);
                if (!value) {
                    reading_.Refuse(where + ", column " + column.name + ": " + column.name +
                                    " takes " + ValueRule(*column.field) + ", not '" + cell + "'");
                    continue;
                }
                values_.push_back({column.field, 0, *value});
            }
        }
        if (!record) {
            return;
        }
        const auto [earlier, added] = rowOfRecord_.try_emplace(*record, row.number);
        if (!added) {
            reading_.Refuse(where + ", column record: " + tableName_ + ' ' +
                            std::to_string(*record) + " is in row " +
                            std::to_string(earlier->second) + " too");
            return;
        }
        // Once the sheet is refused its values are of no use; only its faults are counted.
        if (reading_.Sound()) {
            for (SheetValue& value : values_) {
                value.record = *record;
                reading_.values.push_back(value);
            }
        }
    }

    SheetReading& reading_;
    std::vector<Column> columns_;
    bool headerSeen_ = false;
    bool done_ = false;
    bool seekingHeader_ = false;  // the first row is no header: is one further down?  // no more
                                  // rows are read: the header does not say what they hold
    std::string tableName_;
    int last_ = 0;
    std::map<int, int> rowOfRecord_;
    std::vector<SheetValue> values_;  // the row being read
};

}  // namespace

SheetReading ReadSheet(std::string_view text) {
    SheetReading reading;
    SheetRows rows(reading);
    const std::string error = ForEachCsvRow(text, [&rows](const CsvRow& row) { rows.Take(row); });
    if (!error.empty()) {
        // Text that is no CSV is named for that alone, not for what its rows seemed to hold.
        reading = SheetReading{};
        reading.errors.push_back(error);
        return reading;
    }
    if (!rows.HeaderSeen()) {
        reading.Refuse("no header row: the sheet is empty");
    }
    if (!reading.errors.empty()) {
        reading.values.clear();
    }
    return reading;
}

}  // namespace corvane::tool
