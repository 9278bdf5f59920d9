#include "editor/hexformat.h"

namespace corvane {
namespace {

// The digits written straight into the string, least significant first from the end:
// one allocation per number, where number, upper-casing and padding made three.
QString paddedHex(int value, int width) {
    if (value < 0) {
        return QString::number(value, 16).toUpper().rightJustified(width, u'0');
    }
    static constexpr char16_t kDigits[] = u"0123456789ABCDEF";
    int digits = 1;
    for (unsigned rest = static_cast<unsigned>(value) >> 4; rest != 0; rest >>= 4) {
        ++digits;
    }
    const int length = digits > width ? digits : width;
    QString text(length, u'0');
    QChar* at = text.data() + length;
    unsigned rest = static_cast<unsigned>(value);
    for (int k = 0; k < digits; ++k) {
        *--at = QChar(kDigits[rest & 0xFU]);
        rest >>= 4;
    }
    return text;
}

}  // namespace

QString hex2(int value) {
    return paddedHex(value, 2);
}

QString hex3(int value) {
    return paddedHex(value, 3);
}

}  // namespace corvane
