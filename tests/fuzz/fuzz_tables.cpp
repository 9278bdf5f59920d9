// Loads the two tables from a file holding the fuzz input and checks what the load leaves:
// a file long enough for both regions loads them exactly, and saving writes back only the
// regions (a save of other bytes changes nothing else; a save of the loaded tables restores
// the file byte for byte). A shorter file fails with "Read beyond end of file", leaves the
// scenario table all zero and the squad table filled only when its region was whole, is
// refused by Save with "File is shorter than 84240 bytes", and is not changed. The file is
// held in memory (MemoryFileIo), so a run costs no system call.

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "data/tables.h"
#include "memoryfileio.h"

namespace {

using namespace corvane;

void Check(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "table invariant broken: %s\n", what);
        std::abort();
    }
}

const std::string kPath = "ATTACK.OUT";

// Whether bytes [from, to) of the file equal those of the input.
bool SameRange(const MemoryFileIo::Bytes& file, const std::uint8_t* input, std::size_t from,
               std::size_t to) {
    return to <= file.size() &&
           (to == from || std::memcmp(file.data() + from, input + from, to - from) == 0);
}

template <class Table>
bool TableAt(const Table& table, const std::uint8_t* bytes, std::size_t size, std::size_t offset) {
    return size >= offset + table.size() &&
           std::memcmp(table.data(), bytes + offset, table.size()) == 0;
}

template <class Table>
bool AllZero(const Table& table) {
    static const Table zero{};
    return std::memcmp(table.data(), zero.data(), table.size()) == 0;
}

// Every byte of inverted differs from the one in table. Word by word: the checks below
// should cost the fuzzer little time next to the code they check.
template <class Table>
void Invert(const Table& table, Table& inverted) {
    static_assert(sizeof(Table) % sizeof(std::uint64_t) == 0);
    for (std::size_t at = 0; at < table.size(); at += sizeof(std::uint64_t)) {
        std::uint64_t word = 0;
        std::memcpy(&word, table.data() + at, sizeof word);
        word = ~word;
        std::memcpy(inverted.data() + at, &word, sizeof word);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Kept from run to run, so the file's storage is reused.
    static MemoryFileIo io;
    io.Assign(kPath, data, size);
    const MemoryFileIo::Bytes& file = *io.Find(kPath);

    // Stale contents, so a load that forgets to clear a table shows.
    static SquadTableBytes squad;
    static ScenarioTableBytes scenario;
    squad.fill(0xA5);
    scenario.fill(0x5A);
    bool loaded = true;
    try {
        LoadTables(kPath, squad, scenario, io);
    } catch (const IoError& error) {
        loaded = false;
        Check(error.kind() == IoErrorKind::ReadBeyondEnd && error.code() == 100 &&
                  error.message() == "Read beyond end of file" && error.path() == kPath,
              "a short file fails with Read beyond end of file");
    }
    Check(io.OpenCount() == 0, "the load closes the file");

    if (!loaded) {
        Check(size < kMinimumFileSize, "a file holding both regions loads");
        Check(AllZero(scenario), "the scenario table stays zero after a failed load");
        const bool squadWhole = size >= kSquadTableOffset + kSquadTableSize;
        Check(squadWhole ? TableAt(squad, data, size, kSquadTableOffset) : AllZero(squad),
              "the squad table holds its region only when it was read whole");
        try {
            SaveTables(kPath, squad, scenario, io);
            Check(false, "a save into a file too short for the regions went through");
        } catch (const IoError& error) {
            Check(error.kind() == IoErrorKind::FileTooShort && error.code() == 100 &&
                      error.message() == "File is shorter than 84240 bytes",
                  "a save into a short file fails with File is shorter than 84240 bytes");
        }
        Check(io.OpenCount() == 0, "the refused save closes the file");
        Check(file.size() == size && SameRange(file, data, 0, size),
              "a failed load and a refused save leave the file unchanged");
        return 0;
    }

    Check(size >= kMinimumFileSize, "a file too short for both regions fails to load");
    Check(TableAt(squad, data, size, kSquadTableOffset), "the squad table is its region");
    Check(TableAt(scenario, data, size, kScenarioTableOffset), "the scenario table is its region");

    // Saving other bytes changes the two regions and nothing else ...
    static SquadTableBytes otherSquad;
    static ScenarioTableBytes otherScenario;
    Invert(squad, otherSquad);
    Invert(scenario, otherScenario);
    SaveTables(kPath, otherSquad, otherScenario, io);
    Check(io.OpenCount() == 0, "the save closes the file");
    Check(file.size() == size, "a save neither grows nor shrinks the file");
    Check(SameRange(file, data, 0, kSquadTableOffset) &&
              SameRange(file, data, kSquadTableOffset + kSquadTableSize, kScenarioTableOffset) &&
              SameRange(file, data, kScenarioTableOffset + kScenarioTableSize, size),
          "a save leaves every byte outside the two regions");
    Check(TableAt(otherSquad, file.data(), size, kSquadTableOffset) &&
              TableAt(otherScenario, file.data(), size, kScenarioTableOffset),
          "a save writes the two tables into their regions");

    // ... and saving the loaded tables gives back the file as it was.
    SaveTables(kPath, squad, scenario, io);
    Check(file.size() == size && SameRange(file, data, 0, size),
          "load and save give back the same bytes");
    return 0;
}
