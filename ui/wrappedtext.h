#pragma once
// Help texts wrapped to a width, for the tool's --help and the windows' alike.

#include <cstddef>
#include <string>
#include <string_view>

namespace corvane::ui {

// The lead and then the text's words (a group in brackets is one word), on lines of at most
// width characters (a longer word stands alone), each line after the first indented as far
// as the lead; ends with a line end.
std::string Wrapped(const std::string& lead, std::string_view text, std::size_t width);

}  // namespace corvane::ui
