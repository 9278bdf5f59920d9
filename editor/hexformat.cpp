#include "editor/hexformat.h"

namespace corvane {

QString hex2(int value) {
    return QString::number(value, 16).toUpper().rightJustified(2, '0');
}

QString hex3(int value) {
    return QString::number(value, 16).toUpper().rightJustified(3, '0');
}

}  // namespace corvane
