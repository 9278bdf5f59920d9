#include "data/tables.h"

#include <algorithm>
#include <stdexcept>

#include "data/writesignals.h"
#include "data/writeturn.h"

namespace corvane {
namespace {

// Turns a record and a byte offset into an array index, squad record 2 at offset 3 giving 2 * 12 +
// 3 = 27. The width counts towards the limit: in a 12-byte record offset 11 is accepted for a byte
// but refused for a word, which would run into the next record.
template <std::size_t RecordSize, std::size_t TableSize>
std::size_t FieldIndex(int record, int offset, std::size_t width) {
    constexpr std::size_t kRecords = TableSize / RecordSize;
    // The sign tests come before the casts: an offset of -1 cast to std::size_t would wrap to 0
    // once a width of 1 is added, and pass.
    if (record < 0 || static_cast<std::size_t>(record) >= kRecords || offset < 0 ||
        static_cast<std::size_t>(offset) + width > RecordSize) {
        throw std::out_of_range("record field outside the table");
    }
    return static_cast<std::size_t>(record) * RecordSize + static_cast<std::size_t>(offset);
}

template <std::size_t RecordSize, std::size_t TableSize>
std::uint8_t ReadByteOf(const std::array<std::uint8_t, TableSize>& table, int record, int offset) {
    return table[FieldIndex<RecordSize, TableSize>(record, offset, 1)];
}

template <std::size_t RecordSize, std::size_t TableSize>
std::uint16_t ReadWordOf(const std::array<std::uint8_t, TableSize>& table, int record, int offset) {
    const std::size_t at = FieldIndex<RecordSize, TableSize>(record, offset, 2);
    // The sum is computed as int and is at most 255 + 256 * 255 = 65535, so the cast loses
    // nothing. Bytes 34 12 give 0x1234.
    return static_cast<std::uint16_t>(table[at] + 256 * table[at + 1]);
}

template <std::size_t RecordSize, std::size_t TableSize>
void WriteWordOf(std::array<std::uint8_t, TableSize>& table, int record, int offset,
                 std::uint16_t value) {
    const std::size_t at = FieldIndex<RecordSize, TableSize>(record, offset, 2);
    table[at] = static_cast<std::uint8_t>(value % 256);
    table[at + 1] = static_cast<std::uint8_t>(value / 256);
}

}  // namespace

// 67896 + 16344. Moving or resizing the scenario table stops the build here until the message is
// changed with it.
static_assert(kMinimumFileSize == 84240, "FileTooShort's message names the minimum size");

void LoadTables(const std::string& path, SquadTableBytes& squadTable,
                ScenarioTableBytes& scenarioTable, FileIo& io, OpenMode mode) {
    squadTable.fill(0);
    scenarioTable.fill(0);
    // The scenario table is set only once the file is closed too.
    ScenarioTableBytes scenario{};
    CheckedFile file(io, path, mode);
    ReadTableRegions(file, squadTable, scenario);
    file.Close();
    scenarioTable = scenario;
}

void SaveTables(const std::string& path, const SquadTableBytes& squadTable,
                const ScenarioTableBytes& scenarioTable, FileIo& io) {
    WriteTurn turn(path, io);
    turn.Write(squadTable, scenarioTable);
}

void ReadTableRegions(CheckedFile& file, SquadTableBytes& squadTable,
                      ScenarioTableBytes& scenarioTable) {
    // Each region is read into a buffer first, so a failed read leaves its table as it was.
    SquadTableBytes squad{};
    ScenarioTableBytes scenario{};
    file.Seek(kSquadTableOffset);
    file.ReadExact(squad.data(), squad.size());
    squadTable = squad;
    file.Seek(kScenarioTableOffset);
    file.ReadExact(scenario.data(), scenario.size());
    scenarioTable = scenario;
}

void WriteTableRegions(CheckedFile& file, const SquadTableBytes& squadTable,
                       const ScenarioTableBytes& scenarioTable) {
    // Writing the regions into a file that has shrunk since it was loaded would grow it
    // and fill the gap with zeros.
    if (file.Size() < kMinimumFileSize) {
        throw IoError(IoStatus::Failed(IoErrorKind::FileTooShort), file.path());
    }
    // A file-size limit below the end of a region would let the first writes through and
    // stop a later one part-way, leaving some of the edits saved and some not. Checked
    // before anything is written, so Save writes both regions or nothing.
    const std::uint64_t end =
        std::max(kSquadTableOffset + kSquadTableSize, kScenarioTableOffset + kScenarioTableSize);
    if (const auto limit = FileSizeLimit(); limit && *limit < end) {
        throw IoError(IoStatus::Failed(IoErrorKind::DiskFull), file.path());
    }
    file.Seek(kSquadTableOffset);
    file.WriteExact(squadTable.data(), squadTable.size());
    file.Seek(kScenarioTableOffset);
    file.WriteExact(scenarioTable.data(), scenarioTable.size());
    file.Sync();
}

std::uint8_t GetByte(const SquadTableBytes& table, int record, int offset) {
    return ReadByteOf<kSquadRecordSize>(table, record, offset);
}
std::uint8_t GetByte(const ScenarioTableBytes& table, int record, int offset) {
    return ReadByteOf<kScenarioRecordSize>(table, record, offset);
}
void SetByte(SquadTableBytes& table, int record, int offset, std::uint8_t value) {
    // FieldIndex throws before the assignment, so a refused position changes nothing.
    table[FieldIndex<kSquadRecordSize, kSquadTableSize>(record, offset, 1)] = value;
}
void SetByte(ScenarioTableBytes& table, int record, int offset, std::uint8_t value) {
    table[FieldIndex<kScenarioRecordSize, kScenarioTableSize>(record, offset, 1)] = value;
}
std::uint16_t GetWord(const SquadTableBytes& table, int record, int offset) {
    return ReadWordOf<kSquadRecordSize>(table, record, offset);
}
std::uint16_t GetWord(const ScenarioTableBytes& table, int record, int offset) {
    return ReadWordOf<kScenarioRecordSize>(table, record, offset);
}
void SetWord(SquadTableBytes& table, int record, int offset, std::uint16_t value) {
    WriteWordOf<kSquadRecordSize>(table, record, offset, value);
}
// The last word is record 680 at offset 22, bytes 16342 and 16343; offset 23 throws.
void SetWord(ScenarioTableBytes& table, int record, int offset, std::uint16_t value) {
    WriteWordOf<kScenarioRecordSize>(table, record, offset, value);
}

}  // namespace corvane
