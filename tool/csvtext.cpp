/*
 * Turns the text of a sheet into rows of UTF-8 cells and hands them one by one to the caller's
 * function. The encoding is settled first by the byte-order mark, then the separator is chosen
 * from the first row with text, and only then does a single pass split the cells. Faults come back
 * as a message, not as an exception, and an empty string means the whole text was read.
 */
#include "tool/csvtext.h"

#include <cstdint>
#include <functional>
#include <optional>

namespace corvane::tool {
namespace {

constexpr std::string_view kUtf16LittleMark = "\xFF\xFE";
constexpr std::string_view kUtf16BigMark = "\xFE\xFF";

// Expects a code point up to 0x10FFFF that is no surrogate, which Utf8FromUtf16 sees to. The euro
// sign 0x20AC takes the three-byte branch and gives E2 82 AC.
void AppendUtf8(std::string& text, std::uint32_t code) {
    if (code < 0x80) {
        text += static_cast<char>(code);
    } else if (code < 0x800) {
        text += static_cast<char>(0xC0 | (code >> 6));
        text += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        text += static_cast<char>(0xE0 | (code >> 12));
        text += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        text += static_cast<char>(0xF0 | (code >> 18));
        text += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        text += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// UTF-16 after its byte-order mark as UTF-8; nothing for an odd byte or a lone surrogate.
std::optional<std::string> Utf8FromUtf16(std::string_view bytes, bool bigEndian) {
    if (bytes.size() % 2 != 0) {
        return std::nullopt;
    }
    const auto unit = [&](std::size_t k) {
        const auto first = static_cast<std::uint8_t>(bytes[k]);
        const auto second = static_cast<std::uint8_t>(bytes[k + 1]);
        return static_cast<std::uint32_t>(bigEndian ? first << 8 | second : second << 8 | first);
    };
    std::string text;
    for (std::size_t k = 0; k < bytes.size(); k += 2) {
        std::uint32_t code = unit(k);
        // The second half of a pair is consumed together with its first, so one met here stands
        // alone.
        if (code >= 0xDC00 && code <= 0xDFFF) {
            return std::nullopt;
        }
        if (code >= 0xD800 && code <= 0xDBFF) {
            // The bound is tested before the next unit is read; as the size is even, both of its
            // bytes are then there.
            if (k + 2 >= bytes.size() || unit(k + 2) < 0xDC00 || unit(k + 2) > 0xDFFF) {
                return std::nullopt;
            }
            // Each half carries ten bits: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
            code = 0x10000 + ((code - 0xD800) << 10) + (unit(k + 2) - 0xDC00);
            k += 2;
        }
        AppendUtf8(text, code);
    }
    return text;
}

bool IsSeparatorCandidate(char c) {
    return c == ',' || c == ';' || c == '\t';
}

// The character that ends the first cell of the first row that is not blank, outside
// quotes, or ',' for a one-column sheet.
char SeparatorOf(std::string_view text) {
    bool quoted = false;
    bool rowHasText = false;
    for (const char c : text) {
        // A doubled quote flips the state twice and so leaves it as it was.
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

std::string ForEachCsvRow(std::string_view text, const std::function<void(const CsvRow&)>& take) {
    std::string decoded;
    if (text.starts_with(kUtf16LittleMark) || text.starts_with(kUtf16BigMark)) {
        const std::optional<std::string> utf8 =
            Utf8FromUtf16(text.substr(2), text.starts_with(kUtf16BigMark));
        if (!utf8) {
            return "the sheet begins with a UTF-16 byte-order mark but does not read as "
                   "UTF-16";
        }
        decoded = *utf8;
        // The view now points into decoded, which therefore has to live until the last row is
        // read.
        text = decoded;
    } else if (text.starts_with(kUtf8ByteOrderMark)) {
        text.remove_prefix(kUtf8ByteOrderMark.size());
    }
    // Tested after decoding, because plain letters in UTF-16 have a zero byte each. UTF-16 without
    // its mark is caught here.
    if (text.find('\0') != std::string_view::npos) {
        return "a NUL byte, which no text holds: save the sheet as CSV in UTF-8, or in "
               "UTF-16 with its byte-order mark";
    }
    const char separator = SeparatorOf(text);
    CsvRow row{1, {}};
    std::string cell;
    bool quoted = false;
    bool rowHasText = false;
    const auto endRow = [&] {
        // The row is lent to take for the length of the call only; a caller that keeps cells must
        // copy them.
        row.cells.push_back(std::move(cell));
        cell.clear();
        take(row);
        row.cells.clear();
        ++row.number;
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
        // Set for a line break too, so a blank line counts as a row with one empty cell and the
        // numbers stay in step, while a break at the very end starts no further row.
        rowHasText = true;
        // A quote after other text is an ordinary character: 5"x keeps it.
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
        // Line breaks inside quotes end no row, so the number is that of the row where the quote
        // was opened.
        return "row " + std::to_string(row.number) + ": a quoted cell is not closed";
    }
    if (rowHasText) {
        endRow();
    }
    return {};
}

}  // namespace corvane::tool
