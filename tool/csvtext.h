#pragma once
// Reading CSV text as spreadsheets save it: cells apart by ',' (or ';' or a tab, whichever
// ends the first cell of the first row), rows ended by "\n", "\r\n" or "\r", a cell in
// double quotes holding separators, line breaks and doubled quotes, and a UTF-8 byte-order
// mark at the start ignored.

#include <string>
#include <string_view>
#include <vector>

namespace corvane::tool {

struct CsvRow {
    int number = 0;  // counted from 1, as a spreadsheet counts its rows
    std::vector<std::string> cells;
};

struct CsvText {
    std::vector<CsvRow> rows;
    // Why the text does not read as CSV (a quote left open); empty when it reads.
    std::string error;
};

CsvText SplitCsv(std::string_view text);

}  // namespace corvane::tool
