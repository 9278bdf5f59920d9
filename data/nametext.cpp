/*
 * Turns names of unknown encoding into UTF-8 and makes UTF-8 text fit for one row. A name is
 * judged as a whole: one malformed sequence sends all its bytes through the code page, so the two
 * readings never mix within a name. Control characters pass through the conversion, and OnOneRow
 * replaces them in a separate step that expects UTF-8, such as the conversions return.
 */
#include "data/nametext.h"

#include <cstdint>

#ifdef _WIN32
#include "data/win32system.h"
#endif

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
        // The smallest code point that needs a sequence of this length; a lower result is an
        // overlong form.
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
        // Refuses a sequence cut off by the end before its missing bytes are read. As k is below
        // the size here, the subtraction cannot wrap.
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
        // Catches what the bit patterns let through: C0 80 decodes to 0, below 0x80; ED A0 80
        // gives the surrogate 0xD800; F4 90 80 80 gives 0x110000.
        if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
            return false;
        }
        k += length;
    }
    return true;
}

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Windows-1252 from 0x80 to 0x9F; the rest of its upper half is Latin-1's.
constexpr char32_t kWindows1252High[32] = {
    0x20AC,       kReplacement, 0x201A, 0x0192, 0x201E, 0x2026,       0x2020, 0x2021,
    0x02C6,       0x2030,       0x0160, 0x2039, 0x0152, kReplacement, 0x017D, kReplacement,
    kReplacement, 0x2018,       0x2019, 0x201C, 0x201D, 0x2022,       0x2013, 0x2014,
    0x02DC,       0x2122,       0x0161, 0x203A, 0x0153, kReplacement, 0x017E, 0x0178,
};

// Writes three bytes at most, so code must stay below 0x10000, as the table's entries and the
// control pictures do. 0x20AC becomes E2 82 AC.
void AppendUtf8(char32_t code, std::string& out) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

std::string Windows1252ToUtf8(std::string_view bytes) {
    std::string utf8;
    // Three bytes is the longest form of one letter, so the string never grows again.
    utf8.reserve(bytes.size() * 3);
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x80 && byte < 0xA0) {
            AppendUtf8(kWindows1252High[byte - 0x80], utf8);
        } else {
            AppendUtf8(byte, utf8);
        }
    }
    return utf8;
}

}  // namespace

std::string NameToUtf8(std::string_view bytes) {
    if (IsValidUtf8(bytes)) {
        return std::string(bytes);
    }
    return Windows1252ToUtf8(bytes);
}

std::string NameToUtf8InSystemCodePage(std::string_view bytes) {
#ifdef _WIN32
    if (IsValidUtf8(bytes)) {
        return std::string(bytes);
    }
    return Utf8FromSystemCodePage(bytes);
#else
    return NameToUtf8(bytes);
#endif
}

std::string OnOneRow(std::string_view utf8) {
    std::string shown;
    shown.reserve(utf8.size());
    for (std::size_t k = 0; k < utf8.size(); ++k) {
        const auto byte = static_cast<unsigned char>(utf8[k]);
        if (byte < 0x20) {
            AppendUtf8(0x2400 + byte, shown);
        } else if (byte == 0x7F) {
            // DEL lies apart from the other controls, so adding it to 0x2400 would miss its
            // picture.
            AppendUtf8(0x2421, shown);
        } else if (byte == 0xC2 && k + 1 < utf8.size() &&
                   static_cast<unsigned char>(utf8[k + 1]) < 0xA0 &&
                   IsContinuation(static_cast<unsigned char>(utf8[k + 1]))) {
            AppendUtf8(kReplacement, shown);
            // Skips the second byte of the pair, which would otherwise be copied as a stray
            // continuation byte. The bound 0xA0 leaves C2 A0, the no-break space, as it is.
            ++k;
        } else {
            shown += utf8[k];
        }
    }
    return shown;
}

}  // namespace corvane
