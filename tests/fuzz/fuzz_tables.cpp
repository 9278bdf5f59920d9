// Loads the two tables from a file holding the fuzz input and checks what the load leaves:
// a file long enough for both regions loads them exactly, and saving writes back only the
// regions (a save of other bytes changes nothing else; a save of the loaded tables restores
// the file byte for byte). A shorter file fails with "Read beyond end of file", leaves the
// scenario table all zero and the squad table filled only when its region was whole, and
// is not changed. The file lives in TMPDIR (or /tmp), one per process, reused each run; libFuzzer
// ends the process without running exit handlers, so it stays behind (run.sh points TMPDIR
// into the build folder and clears it).

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "data/tables.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using namespace corvane;

void Check(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "table invariant broken: %s\n", what);
        std::abort();
    }
}

std::string& ScratchPath() {
    static std::string path = [] {
        const char* folder = std::getenv("TMPDIR");
        std::string name =
            std::string(folder && *folder ? folder : "/tmp") + "/corvane-fuzz-XXXXXX";
        const int fd = ::mkstemp(name.data());
        Check(fd >= 0, "cannot make the scratch file");
        ::close(fd);
        return name;
    }();
    return path;
}

void WriteWhole(const std::string& path, const std::uint8_t* data, std::size_t size) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_TRUNC);
    Check(fd >= 0, "cannot open the scratch file for writing");
    std::size_t done = 0;
    while (done < size) {
        const ssize_t put = ::write(fd, data + done, size - done);
        Check(put > 0, "cannot write the scratch file");
        done += static_cast<std::size_t>(put);
    }
    ::close(fd);
}

Bytes ReadWhole(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY);
    Check(fd >= 0, "cannot open the scratch file for reading");
    Bytes bytes;
    std::uint8_t chunk[65536];
    for (;;) {
        const ssize_t got = ::read(fd, chunk, sizeof chunk);
        Check(got >= 0, "cannot read the scratch file");
        if (got == 0) {
            break;
        }
        bytes.insert(bytes.end(), chunk, chunk + got);
    }
    ::close(fd);
    return bytes;
}

template <class Table>
bool SameAs(const Table& table, const Bytes& file, std::size_t offset) {
    return file.size() >= offset + table.size() &&
           std::equal(table.begin(), table.end(),
                      file.begin() + static_cast<std::ptrdiff_t>(offset));
}

template <class Table>
bool AllZero(const Table& table) {
    return std::all_of(table.begin(), table.end(), [](std::uint8_t b) { return b == 0; });
}

template <class Table>
Table Inverted(const Table& table) {
    Table inverted{};
    std::transform(table.begin(), table.end(), inverted.begin(),
                   [](std::uint8_t b) { return static_cast<std::uint8_t>(~b); });
    return inverted;
}

template <class Table>
void Put(Bytes& file, std::size_t offset, const Table& table) {
    std::copy(table.begin(), table.end(), file.begin() + static_cast<std::ptrdiff_t>(offset));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string& path = ScratchPath();
    WriteWhole(path, data, size);
    const Bytes input(data, data + size);

    // Stale contents, so a load that forgets to clear a table shows.
    SquadTableBytes squad;
    squad.fill(0xA5);
    ScenarioTableBytes scenario;
    scenario.fill(0x5A);
    bool loaded = true;
    try {
        LoadTables(path, squad, scenario);
    } catch (const IoError& error) {
        loaded = false;
        Check(error.kind() == IoErrorKind::ReadBeyondEnd && error.code() == 100 &&
                  error.message() == "Read beyond end of file",
              "a short file fails with Read beyond end of file");
    }

    if (!loaded) {
        Check(size < kMinimumFileSize, "a file holding both regions loads");
        Check(AllZero(scenario), "the scenario table stays zero after a failed load");
        const bool squadWhole = size >= kSquadTableOffset + kSquadTableSize;
        Check(squadWhole ? SameAs(squad, input, kSquadTableOffset) : AllZero(squad),
              "the squad table holds its region only when it was read whole");
        Check(ReadWhole(path) == input, "a failed load leaves the file unchanged");
        return 0;
    }

    Check(size >= kMinimumFileSize, "a file too short for both regions fails to load");
    Check(SameAs(squad, input, kSquadTableOffset), "the squad table is its region");
    Check(SameAs(scenario, input, kScenarioTableOffset), "the scenario table is its region");

    // Saving other bytes changes the two regions and nothing else ...
    const SquadTableBytes otherSquad = Inverted(squad);
    const ScenarioTableBytes otherScenario = Inverted(scenario);
    SaveTables(path, otherSquad, otherScenario);
    Bytes expected = input;
    Put(expected, kSquadTableOffset, otherSquad);
    Put(expected, kScenarioTableOffset, otherScenario);
    Check(ReadWhole(path) == expected, "a save writes exactly the two regions");

    // ... and saving the loaded tables gives back the file as it was.
    SaveTables(path, squad, scenario);
    Check(ReadWhole(path) == input, "load and save give back the same bytes");
    return 0;
}
