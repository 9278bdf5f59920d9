#pragma once
// Reading CSV text as spreadsheets save it: cells apart by ',' (or ';' or a tab, whichever
// ends the first cell of the first row), rows ended by "\n", "\r\n" or "\r", a cell in
// double quotes holding separators, line breaks and doubled quotes. A UTF-8 byte-order mark
// at the start is ignored; text that starts with a UTF-16 one (little or big endian, as
// spreadsheets save "Unicode" text) is read as UTF-16 and its cells come out as UTF-8.

#include <string>
#include <string_view>
#include <vector>

namespace corvane::tool {

// What a UTF-8 sheet begins with so that a spreadsheet takes its text as UTF-8.
inline constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

struct CsvRow {
    int number = 0;  // counted from 1, as a spreadsheet counts its rows
    std::vector<std::string> cells;
};

struct CsvText {
    std::vector<CsvRow> rows;
    // Why the text does not read as CSV (a quote left open, UTF-16 that does not decode, a
    // NUL byte, which no text saved as UTF-8 holds); empty when it reads.
    std::string error;
};

CsvText SplitCsv(std::string_view text);

}  // namespace corvane::tool
