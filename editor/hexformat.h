#pragma once
// Numbers as the lists show them: uppercase hexadecimal, zero-padded ("0A", "1F3").

#include <QString>

namespace corvane {

QString Hex2(int value);
QString Hex3(int value);

}  // namespace corvane
