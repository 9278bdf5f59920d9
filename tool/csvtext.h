#pragma once
// Reading CSV text as spreadsheets save it: cells apart by ',' (or ';' or a tab, whichever
// ends the first cell of the first row), rows ended by "\n", "\r\n" or "\r", a cell in
// double quotes holding separators, line breaks and doubled quotes. A UTF-8 byte-order mark
// at the start is ignored; text that starts with a UTF-16 one (little or big endian, as
// spreadsheets save "Unicode" text) is read as UTF-16 and its cells come out as UTF-8.

#include <functional>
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

// Each row in turn, its cells reused for the next one, so that a sheet of many rows is read
// in the memory of one; why the text does not read, or empty. The rows before a fault have
// been handed over by the time it is found.
std::string ForEachCsvRow(std::string_view text, const std::function<void(const CsvRow&)>& take);

}  // namespace corvane::tool
