#include "tool/csvtext.h"

namespace corvane::tool {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool IsSeparatorCandidate(char c) {
    return c == ',' || c == ';' || c == '\t';
}

// The character that ends the first cell of the first row that is not blank, outside
// quotes, or ',' for a one-column sheet.
char SeparatorOf(std::string_view text) {
    bool quoted = false;
    bool rowHasText = false;
    for (const char c : text) {
        if (c == '"') {
            quoted = !quoted;
            rowHasText = true;
        } else if (!quoted && IsSeparatorCandidate(c)) {
            return c;
        } else if (!quoted && (c == '\n' || c == '\r')) {
            if (rowHasText) {
                break;
            }
        } else if (c != ' ') {
            rowHasText = true;
        }
    }
    return ',';
}

}  // namespace

CsvText SplitCsv(std::string_view text) {
    if (text.starts_with(kByteOrderMark)) {
        text.remove_prefix(kByteOrderMark.size());
    }
    const char separator = SeparatorOf(text);
    CsvText csv;
    CsvRow row{1, {}};
    std::string cell;
    bool quoted = false;
    bool rowHasText = false;
    const auto endRow = [&] {
        row.cells.push_back(std::move(cell));
        cell.clear();
        csv.rows.push_back(std::move(row));
        row = CsvRow{static_cast<int>(csv.rows.size()) + 1, {}};
        rowHasText = false;
    };
    for (std::size_t k = 0; k < text.size(); ++k) {
        const char c = text[k];
        if (quoted) {
            if (c == '"' && k + 1 < text.size() && text[k + 1] == '"') {
                cell += '"';
                ++k;
            } else if (c == '"') {
                quoted = false;
            } else {
                cell += c;
            }
            continue;
        }
        rowHasText = true;
        if (c == '"' && cell.find_first_not_of(' ') == std::string::npos) {
            // A quoted cell; spaces before its quote are no part of it.
            cell.clear();
            quoted = true;
        } else if (c == separator) {
            row.cells.push_back(std::move(cell));
            cell.clear();
        } else if (c == '\r' || c == '\n') {
            if (c == '\r' && k + 1 < text.size() && text[k + 1] == '\n') {
                ++k;
            }
            endRow();
        } else {
            cell += c;
        }
    }
    if (quoted) {
        csv.error = "row " + std::to_string(row.number) + ": a quoted cell is not closed";
        csv.rows.clear();
        return csv;
    }
    if (rowHasText) {
        endRow();
    }
    return csv;
}

}  // namespace corvane::tool
