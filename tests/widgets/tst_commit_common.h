#pragma once
// Byte addressing into a whole ATTACK.OUT image and a readable account of where two
// images differ, for the commit tests that check the file Save wrote.

#include <QString>
#include <QStringList>
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "data/tables.h"

namespace corvane::testing {

using FileBytes = std::vector<std::uint8_t>;

inline std::size_t SquadByte(int record, int offset) {
    return kSquadTableOffset + static_cast<std::size_t>(record) * kSquadRecordSize +
           static_cast<std::size_t>(offset);
}

inline std::size_t ScenarioByte(int record, int offset) {
    return kScenarioTableOffset + static_cast<std::size_t>(record) * kScenarioRecordSize +
           static_cast<std::size_t>(offset);
}

inline int WordAt(const FileBytes& file, std::size_t at) {
    return file[at] | file[at + 1] << 8;
}

inline void PutWord(FileBytes& file, std::size_t at, int value) {
    file[at] = static_cast<std::uint8_t>(value & 0xFF);
    file[at + 1] = static_cast<std::uint8_t>((value >> 8) & 0xFF);
}

// Where byte at lies: "squad 12 byte 3", "scenario 5 byte 20" or "file byte 100".
inline QString Place(std::size_t at) {
    if (at >= kSquadTableOffset && at < kSquadTableOffset + kSquadTableSize) {
        const std::size_t inTable = at - kSquadTableOffset;
        return QStringLiteral("squad %1 byte %2")
            .arg(inTable / kSquadRecordSize)
            .arg(inTable % kSquadRecordSize);
    }
    if (at >= kScenarioTableOffset && at < kScenarioTableOffset + kScenarioTableSize) {
        const std::size_t inTable = at - kScenarioTableOffset;
        return QStringLiteral("scenario %1 byte %2")
            .arg(inTable / kScenarioRecordSize)
            .arg(inTable % kScenarioRecordSize);
    }
    return QStringLiteral("file byte %1").arg(at);
}

// The first few bytes where actual differs from expected, one per line.
inline QString Differences(const FileBytes& expected, const FileBytes& actual) {
    QStringList lines;
    if (expected.size() != actual.size()) {
        lines << QStringLiteral("size %1, expected %2").arg(actual.size()).arg(expected.size());
    }
    const std::size_t common = std::min(expected.size(), actual.size());
    int shown = 0;
    for (std::size_t at = 0; at < common && shown < 12; ++at) {
        if (expected[at] != actual[at]) {
            lines << QStringLiteral("%1: 0x%2, expected 0x%3")
                         .arg(Place(at))
                         .arg(actual[at], 2, 16, QChar('0'))
                         .arg(expected[at], 2, 16, QChar('0'));
            ++shown;
        }
    }
    return lines.join('\n');
}

}  // namespace corvane::testing
