/*
 * Decides for a whole name at once how its bytes become UTF-8 text: NameToUtf8 asks IsValidUtf8,
 * copies the name when it passes and otherwise converts byte by byte. One malformed byte therefore
 * makes the whole name Latin-1, well-formed sequences in it included.
 */
#include "data/nametext.h"

#include <cstdint>

namespace corvane {
namespace {

bool IsContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

}  // namespace

bool IsValidUtf8(std::string_view bytes) {
    std::size_t k = 0;
    while (k < bytes.size()) {
        const auto lead = static_cast<unsigned char>(bytes[k]);
        std::size_t length = 0;
        std::uint32_t code = 0;
        // The smallest code point that needs this length; anything below it is an overlong form.
        // C0 80 decodes to 0, under 0x80, and is refused.
        std::uint32_t least = 0;
        if (lead < 0x80) {
            ++k;
            continue;
        }
        if ((lead & 0xE0) == 0xC0) {
            length = 2;
            code = lead & 0x1FU;
            least = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3;
            code = lead & 0x0FU;
            least = 0x800;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4;
            code = lead & 0x07U;
            least = 0x10000;
        } else {
            return false;
        }
        // k is below the size here, so the subtraction cannot wrap, and the loop below stays
        // inside the name.
        if (bytes.size() - k < length) {
            return false;
        }
        for (std::size_t n = 1; n < length; ++n) {
            const auto next = static_cast<unsigned char>(bytes[k + n]);
            if (!IsContinuation(next)) {
                return false;
            }
            code = (code << 6) | (next & 0x3FU);
        }
        if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
            return false;
        }
        k += length;
    }
    return true;
}

std::string NameToUtf8(std::string_view bytes) {
    if (IsValidUtf8(bytes)) {
        return std::string(bytes);
    }
    std::string utf8;
    utf8.reserve(bytes.size() * 2);
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80) {
            utf8 += c;
        } else {
            // 0xE9 becomes C3 A9: 0xC0 | 3, then 0x80 | 0x29.
            utf8 += static_cast<char>(0xC0 | (byte >> 6));
            utf8 += static_cast<char>(0x80 | (byte & 0x3F));
        }
    }
    return utf8;
}

}  // namespace corvane
