/*
 * Folds UTF-8 text to small letters one character at a time: SmallLetters decodes with
 * NextCharacter, maps the code point with SmallLetter and encodes it again with AppendCharacter.
 * No state is kept between calls; the caller's index carries the position. A lone byte E9 comes
 * back out as the two bytes C3 A9, so the result can be longer than the input.
 */
#include "ui/lettercase.h"

namespace corvane::ui {

// Requires at < text.size(), since the first byte is read unchecked. The lead byte gives the
// length and the top bits: for C3 89 it leaves 3, and (3 << 6) | 9 is U+00C9.
char32_t NextCharacter(std::string_view text, std::size_t& at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    std::size_t length = 1;
    char32_t character = lead;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        character = lead & 0x1FU;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        character = lead & 0x0FU;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        character = lead & 0x07U;
    }
    // On a cut-off or broken sequence only the lead byte is consumed, so a valid character right
    // after it is still found.
    if (length > 1) {
        if (at + length > text.size()) {
            ++at;
            return lead;
        }
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[at + k]);
            if ((next & 0xC0U) != 0x80U) {
                ++at;
                return lead;
            }
            character = (character << 6) | (next & 0x3FU);
        }
    }
    at += length;
    return character;
}

void AppendCharacter(std::string& text, char32_t character) {
    const auto put = [&text](char32_t bits) { text += static_cast<char>(bits); };
    if (character < 0x80) {
        put(character);
    } else if (character < 0x800) {
        put(0xC0U | (character >> 6));
        put(0x80U | (character & 0x3FU));
    } else if (character < 0x10000) {
        put(0xE0U | (character >> 12));
        put(0x80U | ((character >> 6) & 0x3FU));
        put(0x80U | (character & 0x3FU));
    } else {
        put(0xF0U | (character >> 18));
        put(0x80U | ((character >> 12) & 0x3FU));
        put(0x80U | ((character >> 6) & 0x3FU));
        put(0x80U | (character & 0x3FU));
    }
}

char32_t SmallLetter(char32_t c) {
    // U+00D7 is the multiplication sign, inside the range but no letter.
    const bool latin = (c >= U'A' && c <= U'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7);
    const bool greek = (c >= 0x391 && c <= 0x3AB && c != 0x3A2);
    const bool cyrillic = c >= 0x410 && c <= 0x42F;
    if (latin || greek || cyrillic) {
        return c + 0x20;
    }
    if (c >= 0x400 && c <= 0x40F) {
        return c + 0x50;
    }
    // Latin Extended-A pairs its capitals and small letters in turn, in two runs.
    const bool evenCapitals = c >= 0x100 && c <= 0x137 && c % 2 == 0;
    const bool oddCapitals = c >= 0x139 && c <= 0x148 && c % 2 == 1;
    const bool evenCapitalsAgain = c >= 0x14A && c <= 0x177 && c % 2 == 0;
    if (evenCapitals || oddCapitals || evenCapitalsAgain) {
        return c + 1;
    }
    // Its small letter lies back in Latin-1, so neither pairing rule fits.
    if (c == 0x178) {
        return 0xFF;
    }
    if ((c == 0x179 || c == 0x17B || c == 0x17D)) {
        return c + 1;
    }
    return c;
}

std::string SmallLetters(std::string_view text) {
    std::string small;
    small.reserve(text.size());
    // The loop needs no increment, because NextCharacter advances at by at least one byte on every
    // path.
    for (std::size_t at = 0; at < text.size();) {
        AppendCharacter(small, SmallLetter(NextCharacter(text, at)));
    }
    return small;
}

}  // namespace corvane::ui
