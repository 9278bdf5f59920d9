#include "editor/hexformat.h"

namespace corvane {

QString Hex2(int value) {
    return QString::number(value, 16).toUpper().rightJustified(2, '0');
}

QString Hex3(int value) {
    return QString::number(value, 16).toUpper().rightJustified(3, '0');
}

}  // namespace corvane
