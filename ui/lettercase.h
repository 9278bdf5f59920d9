#pragma once
// Letters in UTF-8 text without a toolkit: decoding and encoding one character, and the
// small and capital forms of the scripts the name lists use (Latin with its accents,
// Greek, Cyrillic). A character of another script has one form only.

#include <cstddef>
#include <string>
#include <string_view>

namespace corvane::ui {

// The character that starts at text[at], and moves at past it. A byte that does not
// begin a valid sequence reads as itself (U+0080 to U+00FF), one byte long.
char32_t NextCharacter(std::string_view text, std::size_t& at);

void AppendCharacter(std::string& text, char32_t character);

char32_t SmallLetter(char32_t character);

// Text in small letters, for comparing without regard to case.
std::string SmallLetters(std::string_view text);

}  // namespace corvane::ui
