#pragma once
// Numbers as the lists show them: uppercase hexadecimal, zero-padded ("0A", "1F3").

#include <QString>

namespace corvane {

QString hex2(int value);
QString hex3(int value);

}  // namespace corvane
