#pragma once
// Whole data files as bytes, for tests of every layer: reading and writing them, where a
// byte of a record lies in ATTACK.OUT, and a readable account of where two files differ.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "data/tables.h"

namespace corvane::filebytes {

using FileBytes = std::vector<std::uint8_t>;

inline FileBytes ReadFileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw std::runtime_error("cannot read " + path);
    }
    return FileBytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteFileBytes(const std::string& path, const FileBytes& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) {
        throw std::runtime_error("cannot write " + path);
    }
}

// Where byte offset of a record lies in the whole file.
inline std::size_t SquadByte(int record, int offset) {
    return kSquadTableOffset + static_cast<std::size_t>(record) * kSquadRecordSize +
           static_cast<std::size_t>(offset);
}

inline std::size_t ScenarioByte(int record, int offset) {
    return kScenarioTableOffset + static_cast<std::size_t>(record) * kScenarioRecordSize +
           static_cast<std::size_t>(offset);
}

// Where byte at of the file lies: "squad 12 byte 3", "scenario 5 byte 20" or "file byte 100".
inline std::string PlaceOf(std::size_t at) {
    if (at >= kSquadTableOffset && at < kSquadTableOffset + kSquadTableSize) {
        const std::size_t inTable = at - kSquadTableOffset;
        return "squad " + std::to_string(inTable / kSquadRecordSize) + " byte " +
               std::to_string(inTable % kSquadRecordSize);
    }
    if (at >= kScenarioTableOffset && at < kScenarioTableOffset + kScenarioTableSize) {
        const std::size_t inTable = at - kScenarioTableOffset;
        return "scenario " + std::to_string(inTable / kScenarioRecordSize) + " byte " +
               std::to_string(inTable % kScenarioRecordSize);
    }
    return "file byte " + std::to_string(at);
}

// The first few bytes where actual differs from expected, one a line ("squad 3 byte 0: 0x05,
// expected 0x04"), after a line on the sizes when they differ. Empty when they are equal.
inline std::string Differences(const FileBytes& expected, const FileBytes& actual,
                               int shownAtMost = 12) {
    std::string lines;
    const auto line = [&lines](const std::string& text) {
        lines += lines.empty() ? text : "\n" + text;
    };
    if (expected.size() != actual.size()) {
        line("size " + std::to_string(actual.size()) + ", expected " +
             std::to_string(expected.size()));
    }
    const std::size_t common = std::min(expected.size(), actual.size());
    int shown = 0;
    for (std::size_t at = 0; at < common && shown < shownAtMost; ++at) {
        if (expected[at] != actual[at]) {
            char values[32];
            std::snprintf(values, sizeof values, ": 0x%02x, expected 0x%02x", actual[at],
                          expected[at]);
            line(PlaceOf(at) + values);
            ++shown;
        }
    }
    return lines;
}

}  // namespace corvane::filebytes
