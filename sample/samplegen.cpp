// Generates the sample folder described in samplegen.h. All values come from one SplitMix64
// stream with a fixed seed, drawn in a fixed order, so the output never depends on the
// standard library's random engines.

#include "samplegen.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string_view>

#include "data/datalocation.h"
#include "data/namelist.h"
#include "data/tables.h"

namespace corvane::sample {
namespace {

// Builds the data file as one byte vector and the name lists as string vectors, then writes them
// out. MakeSampleFile fills the vector with non-zero bytes, lays ordinary records over both tables
// and patches the special records last. One generator is passed by reference through these steps,
// so adding or removing a draw shifts the values drawn after it. The name lists come from word
// tables through Compose and do not share that generator.
class SplitMix64 {
public:
    explicit SplitMix64(std::uint64_t seed) : state_(seed) {}

    std::uint64_t Next() {
        state_ += 0x9E3779B97F4A7C15ull;
        std::uint64_t z = state_;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // 0 to bound - 1.
    unsigned Below(unsigned bound) { return static_cast<unsigned>(Next() % bound); }
    std::uint8_t Byte() { return static_cast<std::uint8_t>(Next() & 0xFF); }
    // Setting bit 0 rules out zero: 0x00 becomes 0x01 and 0x40 becomes 0x41.
    std::uint8_t NonZeroByte() { return static_cast<std::uint8_t>(Byte() | 1); }

private:
    std::uint64_t state_;
};

constexpr std::uint64_t kSeed = 0xC0A7A9E5A3D1E002ull;

// Relies on the special squads having consecutive numbers, 20 to 25; one numbered outside that
// range could be drawn for ordinary scenarios.
bool IsOddSquad(unsigned record) {
    return record >= kSquadUnitsZero && record <= kSquadHighMaskBit25;
}

// Writes into one record of a region of the file image.
class RecordWriter {
public:
    // Keeps a bare pointer into file, so the vector must not be resized while the writer is in
    // use. The caller must pass a record inside the region.
    RecordWriter(std::vector<std::uint8_t>& file, std::size_t regionOffset, std::size_t recordSize,
                 std::size_t record)
        : at_(file.data() + regionOffset + record * recordSize) {}

    void Byte(std::size_t offset, unsigned value) {
        at_[offset] = static_cast<std::uint8_t>(value & 0xFF);
    }
    // Low byte first: 700 is 0x2BC and is stored as BC 02. Bits above 15 are dropped.
    void Word(std::size_t offset, unsigned value) {
        Byte(offset, value);
        Byte(offset + 1, value >> 8);
    }
    void Long(std::size_t offset, std::uint32_t value) {
        Word(offset, value & 0xFFFF);
        Word(offset + 2, value >> 16);
    }

private:
    std::uint8_t* at_;
};

RecordWriter Squad(std::vector<std::uint8_t>& file, std::size_t record) {
    return {file, kSquadTableOffset, kSquadRecordSize, record};
}

RecordWriter Scenario(std::vector<std::uint8_t>& file, std::size_t record) {
    return {file, kScenarioTableOffset, kScenarioRecordSize, record};
}

// A record divisible by 8 can come out empty, as its 25 bits are drawn freely; the others have at
// least one cell.
std::uint32_t FormationMask(SplitMix64& random, std::size_t record) {
    // Mostly small squads of one to five cells, now and then any pattern of the 25 cells.
    if (record % 8 == 0) {
        return static_cast<std::uint32_t>(random.Next() & 0x1FFFFFF);
    }
    std::uint32_t mask = 0;
    const unsigned cells = 1 + random.Below(5);
    for (unsigned i = 0; i < cells; ++i) {
        // A cell drawn twice sets the same bit again, so there can be fewer cells than draws: 7, 7
        // and 12 give 0x1080.
        mask |= 1u << random.Below(25);
    }
    return mask;
}

void WriteOrdinarySquad(SplitMix64& random, std::vector<std::uint8_t>& file, std::size_t record) {
    RecordWriter squad = Squad(file, record);
    squad.Long(0, FormationMask(random, record));
    squad.Byte(4, random.Below(19));
    squad.Byte(5, random.Below(21));
    squad.Byte(6, random.NonZeroByte());
    squad.Byte(7, random.Below(4) << 4 | random.Below(4));
    squad.Byte(8, 1 + random.Below(5));
    for (std::size_t offset = 9; offset < 12; ++offset) {
        squad.Byte(offset, random.NonZeroByte());
    }
}

// Draws from 1 to 767 again until the number is no special squad, so those stay with the scenarios
// WriteOddRecords gives them. Zero is left out because in a squad field it means no squad.
unsigned OrdinarySquadNumber(SplitMix64& random) {
    unsigned record = 0;
    do {
        record = 1 + random.Below(767);
    } while (IsOddSquad(record));
    return record;
}

unsigned Action(SplitMix64& random, std::size_t record) {
    switch (record % 4) {
        case 0:
            return 0x80;
        case 1:
            return 0x81;
        case 2:
            return 0x82;
        default:
            break;
    }
    // A plain number: anything but the three named actions.
    const unsigned plain = random.Below(253);
    // Moves the upper part past the three named actions: 127 stays, 128 becomes 131 and 252
    // becomes 255.
    return plain < 0x80 ? plain : plain + 3;
}

void WriteOrdinaryScenario(SplitMix64& random, std::vector<std::uint8_t>& file,
                           std::size_t record) {
    RecordWriter scenario = Scenario(file, record);
    scenario.Byte(0, random.NonZeroByte());
    scenario.Byte(1, random.NonZeroByte());
    scenario.Byte(2, random.Below(126));
    // Weather is the low nibble, 0 to 4, and the remove-object flags are the high one: weather 4
    // with flags 0xA gives 0xA4.
    scenario.Byte(3, random.Below(5) | random.Below(16) << 4);
    scenario.Byte(4, random.Below(2));
    scenario.Byte(5, random.Below(99));
    scenario.Byte(6, random.Below(99));
    scenario.Word(7, random.Below(512));
    scenario.Word(9, OrdinarySquadNumber(random));
    scenario.Word(11, random.Below(2) == 0 ? 0 : OrdinarySquadNumber(random));
    for (std::size_t offset = 13; offset < 17; ++offset) {
        scenario.Byte(offset, random.Byte());
    }
    scenario.Byte(17, random.NonZeroByte());
    scenario.Word(18, random.Below(500));
    scenario.Byte(20, Action(random, record));
    scenario.Byte(21, random.NonZeroByte());
    scenario.Word(22, random.Below(512));
}

// Overwrites chosen fields and leaves the rest of each record as drawn, so it must run after the
// ordinary records are written. It draws nothing itself.
void WriteOddRecords(std::vector<std::uint8_t>& file) {
    Scenario(file, kScenarioTwoSquads).Word(9, 1);
    Scenario(file, kScenarioTwoSquads).Word(11, 2);
    // The squads shown first stand well inside the map preview.
    Squad(file, 1).Long(0, 0x5544);  // a wedge: (0,2), (1,1), (1,3), (2,0), (2,2), (2,4)
    Squad(file, 1).Byte(4, 6);
    Squad(file, 1).Byte(5, 9);
    Squad(file, 1).Byte(7, 0x30);    // as drawn, facing up
    // A cell's bit is row * 5 + column, so row 2 with columns 0 to 3 is bits 10 to 13.
    Squad(file, 2).Long(0, 0x3C00);  // a line: row 2, columns 0 to 3
    Squad(file, 2).Byte(4, 11);
    Squad(file, 2).Byte(5, 12);
    Squad(file, 2).Byte(7, 0x12);
    Scenario(file, kScenarioOneSquad).Word(9, 3);
    Scenario(file, kScenarioOneSquad).Word(11, 0);

    // This map and the ENTD number below lie past the end of their name lists, which have 126 and
    // 512 names.
    Scenario(file, kScenarioUnlistedMap).Byte(2, kUnlistedMap);
    Scenario(file, kScenarioUnlistedEntd).Word(7, kUnlistedEntd);
    Scenario(file, kScenarioUnlistedSquad).Word(9, kUnlistedSquad);
    Scenario(file, kScenarioUnlistedSquad).Word(11, 0);
    Scenario(file, kScenarioUnlistedWeather).Byte(3, kUnlistedWeatherByte);
    Scenario(file, kScenarioOddUnits).Word(9, kSquadUnitsZero);
    Scenario(file, kScenarioOddUnits).Word(11, kSquadUnitsNine);
    Scenario(file, kScenarioOddTurns).Word(9, kSquadRotationFive);
    Scenario(file, kScenarioOddTurns).Word(11, kSquadFacingTen);
    Scenario(file, kScenarioHighMaskBits).Word(9, kSquadHighMaskBits);
    Scenario(file, kScenarioHighMaskBits).Word(11, kSquadHighMaskBit25);

    Squad(file, kSquadUnitsZero).Byte(8, 0);
    Squad(file, kSquadUnitsNine).Byte(8, 9);
    Squad(file, kSquadRotationFive).Byte(7, 0x52);
    Squad(file, kSquadFacingTen).Byte(7, 0x1A);
    // Bits 25 to 31 lie outside the 5 by 5 grid; the low bits form a block of rows 0 to 2, columns
    // 2 to 4.
    Squad(file, kSquadHighMaskBits).Long(0, kHighMaskBitsMask);
    Squad(file, kSquadHighMaskBit25).Long(0, kHighMaskBit25Mask);
}

// Names made of invented words. The word picked from the second list steps by a number
// coprime to its length, so no two names of a list come out the same.
template <std::size_t A, std::size_t B>
std::string Compose(std::size_t index, const std::array<std::string_view, A>& first,
                    const std::array<std::string_view, B>& second, std::string_view joint) {
    const std::size_t a = index % A;
    // Each full round of the first list shifts b by 5: with 16 words in both lists, index 0 pairs
    // word 0 with word 0, and index 16 pairs word 0 with word 5. Names stay different for the
    // first A * B indexes, provided B is no multiple of 5.
    const std::size_t b = (a + 5 * (index / A)) % B;
    std::string name(first[a]);
    name += joint;
    name += second[b];
    return name;
}

constexpr std::array<std::string_view, 16> kPlaceWords = {
    "Salt",   "Harbour", "Old",   "North",  "Red",   "Ash",  "Iron", "Stone",
    "Willow", "Frost",   "Amber", "Copper", "Lower", "High", "Grey", "Thorn"};
constexpr std::array<std::string_view, 16> kPlaces = {
    "Marsh", "Gate", "Ridge",  "Ford", "Hollow", "Field", "Quay",   "Bridge",
    "Pass",  "Mill", "Cliffs", "Wood", "Vale",   "Tower", "Square", "Docks"};
constexpr std::array<std::string_view, 6> kMapEndings = {" Crossing", " Road", " Outskirts",
                                                         " East",     " West", " Ruins"};

constexpr std::array<std::string_view, 11> kMoods = {"Night",  "Quiet",   "Stormy", "Rising",
                                                     "Broken", "Golden",  "Hollow", "Last",
                                                     "Bright", "Distant", "Iron"};
// Eleven moods by nine tunes give exactly the 99 music names; index 99 would repeat the first.
constexpr std::array<std::string_view, 9> kTunes = {"Market Theme", "March",        "Lament",
                                                    "Waltz",        "Harbour Song", "Vigil",
                                                    "Procession",   "Ballad",       "Fanfare"};

constexpr std::array<std::string_view, 8> kEvents = {"Ambush", "Siege",   "Parley", "Rescue",
                                                     "Duel",   "Retreat", "Escort", "Raid"};

}  // namespace

std::vector<std::uint8_t> MakeSampleFile() {
    SplitMix64 random(kSeed);
    std::vector<std::uint8_t> file(kFileSize);
    // Covers the whole file first, so bytes that no later step overwrites stay non-zero. The
    // lambda holds random by reference, so the records draw on from where the fill stopped.
    std::generate(file.begin(), file.end(), [&random] { return random.NonZeroByte(); });
    for (std::size_t record = 0; record < kSquadRecordCount; ++record) {
        WriteOrdinarySquad(random, file, record);
    }
    for (std::size_t record = 0; record < 500; ++record) {
        WriteOrdinaryScenario(random, file, record);
    }
    for (std::size_t at = kScenarioTableOffset + 500 * kScenarioRecordSize;
         at < kScenarioTableOffset + kScenarioTableSize; ++at) {
        file[at] = random.Byte();
    }
    WriteOddRecords(file);
    return file;
}

std::vector<std::string> MakeMusicNames() {
    std::vector<std::string> names;
    for (std::size_t i = 0; i < kMusicNameCount; ++i) {
        names.push_back(Compose(i, kMoods, kTunes, " "));
    }
    // Emptied, not erased, so that later names keep their numbers.
    names[kEmptyMusicName].clear();
    return names;
}

std::vector<std::string> MakeEntdNames() {
    std::vector<std::string> names;
    for (std::size_t i = 0; i < kEntdNameCount; ++i) {
        // 8 events x 64 places give 512 different names.
        const std::string place = Compose(i / kEvents.size(), kPlaceWords, kPlaces, " ");
        // The event changes with each i and the place with every eighth: 9 gives "Siege at the
        // Harbour Gate".
        names.push_back(std::string(kEvents[i % kEvents.size()]) + " at the " + place);
    }
    // The space ends the hex escape; a digit or a letter from a to f there would be read as part
    // of it. The lone byte is not valid UTF-8, so a reader must take it as Latin-1.
    names[kLatin1EntdName] = "Parley at the Caf\xE9 Square";
    for (const int empty : kEmptyEntdNames) {
        names[static_cast<std::size_t>(empty)].clear();
    }
    return names;
}

std::vector<std::string> MakeMapNames() {
    // A generator of its own, so the map names do not change with the number of draws
    // MakeSampleFile makes.
    SplitMix64 random(kSeed ^ 0x6D617073u);
    std::vector<std::string> names;
    for (std::size_t i = 0; i < kMapNameCount; ++i) {
        std::string name = Compose(i, kPlaceWords, kPlaces, " ");
        if (random.Below(3) == 0) {
            name += kMapEndings[random.Below(kMapEndings.size())];
        }
        names.push_back(std::move(name));
    }
    names[kLatin1MapName] = "Caf\xE9 Terrace";
    names[kEmptyMapName].clear();
    return names;
}

std::vector<std::uint8_t> NameListBytes(const std::vector<std::string>& names) {
    std::vector<std::uint8_t> bytes;
    for (const std::string& name : names) {
        bytes.insert(bytes.end(), name.begin(), name.end());
        // An empty name is a lone NUL, which keeps the numbering: "A", "", "B" gives 41 00 00 42
        // 00. A name must hold no NUL itself.
        bytes.push_back(0);
    }
    return bytes;
}

namespace {

void WriteFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (out) {
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
        // Closing flushes the buffer before the check below; left to the destructor, a failed
        // flush would go unnoticed.
        out.close();
    }
    if (!out) {
        throw std::runtime_error("cannot write " + path.string() + ": " + std::strerror(errno));
    }
}

}  // namespace

void WriteSampleFolder(const std::string& folder) {
    const std::filesystem::path root(folder);
    const std::filesystem::path lists = root / "lists";
    std::error_code error;
    // Makes root as well, and gives no error when the folders exist already.
    std::filesystem::create_directories(lists, error);
    if (error) {
        throw std::runtime_error("cannot create " + lists.string() + ": " + error.message());
    }
    WriteFile(root / kDataFileName, MakeSampleFile());
    WriteFile(lists / "music.lst", NameListBytes(MakeMusicNames()));
    WriteFile(lists / "entd.lst", NameListBytes(MakeEntdNames()));
    WriteFile(lists / "maps.lst", NameListBytes(MakeMapNames()));
}

}  // namespace corvane::sample
