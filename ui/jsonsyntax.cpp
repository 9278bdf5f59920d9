/*
 * Turns the byte offset in the JSON parser's exception into one message. The offset and the
 * exception's text pick the case: the text ended too early, a byte is not UTF-8, or a character is
 * out of place. Each case gets its position from the same helper.
 */
#include "ui/jsonsyntax.h"

#include <algorithm>

namespace corvane::ui {
namespace {

// Where the parser stopped, as "line L, column C".
std::string LineAndColumn(std::string_view text, std::size_t offset) {
    const std::string_view before = text.substr(0, std::min(offset, text.size()));
    const std::size_t lineStart = before.rfind('\n');
    const std::size_t line =
        1 + static_cast<std::size_t>(std::count(before.begin(), before.end(), '\n'));
    // Columns count bytes, not characters. With a newline at index 1 and offset 4, the line starts
    // at index 2, so the column is 4 - 2 + 1 = 3.
    const std::size_t column =
        before.size() - (lineStart == std::string_view::npos ? 0 : lineStart + 1) + 1;
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

}  // namespace

std::string WhyNotJson(std::string_view text, const nlohmann::json::parse_error& error,
                       std::string_view document) {
    // The parser counts the byte it stopped at from 1, and names a byte that is no UTF-8
    // only in its own text.
    const std::size_t offset = error.byte == 0 ? 0 : error.byte - 1;
    const bool badUtf8 = std::string_view(error.what()).find("UTF-8") != std::string_view::npos;
    // Tested before text[offset] is read below, which keeps that index in range, for an empty text
    // too.
    if (offset >= text.size()) {
        return "not valid JSON: the text ends at " + LineAndColumn(text, text.size()) +
               " before the JSON is complete (a bracket, a brace or a quote left open?)";
    }
    if (badUtf8) {
        return "not valid JSON at " + LineAndColumn(text, offset) +
               ": a byte that is not UTF-8 text (save " + std::string(document) + " as UTF-8)";
    }
    // Unsigned, since where char is signed a byte from 0x80 up would compare as less than 0x20.
    const auto byte = static_cast<unsigned char>(text[offset]);
    const std::string found = byte >= 0x80  ? "a byte that is not UTF-8 text"
                              : byte < 0x20 ? "a control character"
                                            : "'" + std::string(1, text[offset]) + "'";
    return "not valid JSON at " + LineAndColumn(text, offset) + ": " + found +
           " where it cannot stand";
}

}  // namespace corvane::ui
