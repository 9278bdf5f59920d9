// Loads the two tables from a file made from the fuzz input and checks what the load leaves:
// a file long enough for both regions loads them exactly, and saving writes back only the
// regions (a save of other bytes changes nothing else; a save of the loaded tables restores
// the file byte for byte). A shorter file fails with "Read beyond end of file", leaves the
// scenario table all zero and the squad table filled only when its region was whole, is
// refused by Save with "Read beyond end of file", and is not changed. The file is
// held in memory (MemoryFileIo), so a run costs no system call.
//
// The input describes the file rather than being it, so the fuzzer mutates a few bytes
// instead of 84 KB for each run: its first three bytes give the file's size (little-endian,
// modulo kLargestFile + 1), and the rest, repeated, is laid over a fixed noise in which
// neighbouring bytes differ, so a region read or written at a wrong offset shows whatever
// the input holds. tests/fuzz/make_seeds writes the sizes around the region boundaries.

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
constexpr std::size_t kLargestFile = 100000;

// A fixed stream of bytes from a linear congruential generator.
const std::vector<std::uint8_t>& Noise() {
    static const std::vector<std::uint8_t> noise = [] {
        std::vector<std::uint8_t> bytes(kLargestFile);
        std::uint32_t state = 0x9E3779B9u;
        for (std::uint8_t& byte : bytes) {
            state = state * 1664525u + 1013904223u;
            byte = static_cast<std::uint8_t>(state >> 24);
        }
        return bytes;
    }();
    return noise;
}

// to[n] ^= from[n] for the first count bytes. The harness's own byte work is left out of
// the sanitizers' checks, which would make it cost more than the code it checks; its two
// callers pass ranges they own.
__attribute__((no_sanitize("address", "undefined"))) void XorWords(std::uint8_t* to,
                                                                   const std::uint8_t* from,
                                                                   std::size_t count) {
    for (std::size_t at = 0; at < count; ++at) {
        to[at] ^= from[at];
    }
}

// The file the input describes.
void MakeFile(const std::uint8_t* data, std::size_t size, std::vector<std::uint8_t>& file) {
    std::size_t length = 0;
    for (std::size_t at = 0; at < 3 && at < size; ++at) {
        length |= std::size_t{data[at]} << (8 * at);
    }
    length %= kLargestFile + 1;
    const std::size_t skipped = std::min<std::size_t>(size, 3);
    const std::size_t period = std::min(size - skipped, length);
    // The pattern repeated, by doubling what is already there, then the noise over it.
    const std::uint8_t* noise = Noise().data();
    if (period == 0) {
        file.assign(noise, noise + length);
        return;
    }
    file.resize(length);
    std::memcpy(file.data(), data + skipped, period);
    for (std::size_t filled = period; filled < length; filled *= 2) {
        std::memcpy(file.data() + filled, file.data(), std::min(filled, length - filled));
    }
    XorWords(file.data(), noise, length);
}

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

// Every byte of inverted differs from the one in table.
template <class Table>
void Invert(const Table& table, Table& inverted) {
    static const Table ones = [] {
        Table bytes;
        bytes.fill(0xFF);
        return bytes;
    }();
    inverted = table;
    XorWords(inverted.data(), ones.data(), inverted.size());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* input, std::size_t inputSize) {
    // Kept from run to run, so their storage is reused.
    static MemoryFileIo io;
    static std::vector<std::uint8_t> original;
    MakeFile(input, inputSize, original);
    const std::uint8_t* data = original.data();
    const std::size_t size = original.size();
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
                      error.message() == "Read beyond end of file",
                  "a save into a short file fails with Read beyond end of file");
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
