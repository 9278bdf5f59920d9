#pragma once
// The two tables of ATTACK.OUT: where they lie, their record sizes, loading them at
// start-up and writing them back in place. No other byte of the file is touched.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "data/fileio.h"

namespace corvane {

inline constexpr std::size_t kSquadTableOffset = 48084;  // 0xBBD4
inline constexpr std::size_t kSquadRecordSize = 12;
inline constexpr std::size_t kSquadRecordCount = 768;
inline constexpr std::size_t kSquadTableSize = kSquadRecordSize * kSquadRecordCount;  // 9216

inline constexpr std::size_t kScenarioTableOffset = 67896;  // 0x10938
inline constexpr std::size_t kScenarioRecordSize = 24;
inline constexpr std::size_t kScenarioRecordCount = 681;
inline constexpr std::size_t kScenarioTableSize =
    kScenarioRecordSize * kScenarioRecordCount;  // 16344

// The file must reach at least to the end of the scenario region.
inline constexpr std::size_t kMinimumFileSize = kScenarioTableOffset + kScenarioTableSize;

using SquadTableBytes = std::array<std::uint8_t, kSquadTableSize>;
using ScenarioTableBytes = std::array<std::uint8_t, kScenarioTableSize>;

// Reads both regions of the existing file at path: the squad region, then the scenario
// region. Both tables are cleared first. mode ReadWrite opens the file as the editor
// does (a file nobody may write is refused); ReadOnly takes such a file too. On failure
// throws IoError naming path (codes in ioerror.h; a file too short for a region fails
// with ReadBeyondEnd); SquadTable then holds its region only if that was read whole,
// and ScenarioTable stays all zero. A table is never partly filled.
void LoadTables(const std::string& path, SquadTableBytes& squadTable,
                ScenarioTableBytes& scenarioTable, FileIo& io = SystemFileIo(),
                OpenMode mode = OpenMode::ReadWrite);

// Writes both regions back into the existing file at path, squad region first, and
// waits until they have reached the device; the file is neither created nor truncated.
// It is one writer's turn (data/writeturn.h): it first waits for the file's write lock,
// and fails with FileLocked, having written nothing, when another writer keeps it.
// A file that is no longer at least kMinimumFileSize bytes long (cut short or replaced
// since it was loaded) is not written at all: FileTooShort. On failure throws IoError
// naming path (a short write is DiskFull, and so is a full device or a file-size limit
// met while writing or syncing); what was written before the failure stays written.
void SaveTables(const std::string& path, const SquadTableBytes& squadTable,
                const ScenarioTableBytes& scenarioTable, FileIo& io = SystemFileIo());

// The steps of LoadTables and SaveTables on a file open already, for a writer that reads
// and writes within one turn: reading both regions into the tables (each table is set only
// once its region was read whole), and writing both and syncing, with SaveTables' checks
// of the file's size first.
void ReadTableRegions(CheckedFile& file, SquadTableBytes& squadTable,
                      ScenarioTableBytes& scenarioTable);
void WriteTableRegions(CheckedFile& file, const SquadTableBytes& squadTable,
                       const ScenarioTableBytes& scenarioTable);

// Field access by record number and byte offset within the record. Two-byte fields
// are little-endian. A record or offset outside the table throws std::out_of_range.
std::uint8_t GetByte(const SquadTableBytes& table, int record, int offset);
std::uint8_t GetByte(const ScenarioTableBytes& table, int record, int offset);
void SetByte(SquadTableBytes& table, int record, int offset, std::uint8_t value);
void SetByte(ScenarioTableBytes& table, int record, int offset, std::uint8_t value);
std::uint16_t GetWord(const SquadTableBytes& table, int record, int offset);
std::uint16_t GetWord(const ScenarioTableBytes& table, int record, int offset);
void SetWord(SquadTableBytes& table, int record, int offset, std::uint16_t value);
void SetWord(ScenarioTableBytes& table, int record, int offset, std::uint16_t value);

}  // namespace corvane
