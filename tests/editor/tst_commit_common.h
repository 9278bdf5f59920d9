#pragma once
// Byte addressing into a whole ATTACK.OUT image and a readable account of where two
// images differ, for the window tests that check the file Save wrote. The addressing and
// the account are the ones every test layer shares (tests/support/filebytes.h).

#include <QString>
#include <cstddef>
#include <cstdint>

#include "filebytes.h"

namespace corvane::testing {

using filebytes::FileBytes;
using filebytes::ScenarioByte;
using filebytes::SquadByte;

inline int WordAt(const FileBytes& file, std::size_t at) {
    return file[at] | file[at + 1] << 8;
}

inline void PutWord(FileBytes& file, std::size_t at, int value) {
    file[at] = static_cast<std::uint8_t>(value & 0xFF);
    file[at + 1] = static_cast<std::uint8_t>((value >> 8) & 0xFF);
}

// Where byte at lies: "squad 12 byte 3", "scenario 5 byte 20" or "file byte 100".
inline QString Place(std::size_t at) {
    return QString::fromStdString(filebytes::PlaceOf(at));
}

// The first few bytes where actual differs from expected, one per line.
inline QString Differences(const FileBytes& expected, const FileBytes& actual) {
    return QString::fromStdString(filebytes::Differences(expected, actual));
}

}  // namespace corvane::testing
