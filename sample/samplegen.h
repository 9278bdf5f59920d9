#pragma once
// The sample data folder the tests and demonstrations run on: ATTACK.OUT and the three name
// lists, all made up by this generator from a fixed seed, so every run writes the same bytes.
//
// ATTACK.OUT is kFileSize bytes. Every byte outside the two table regions is non-zero, so a
// test can tell that such a byte was never written.
//
// Scenarios 0 to 499 hold values that the editor's lists offer, except these records:
//   scenario 10  map 200                         (kScenarioUnlistedMap)
//   scenario 11  ENTD 700                        (kScenarioUnlistedEntd)
//   scenario 12  first squad 900, second 0       (kScenarioUnlistedSquad)
//   scenario 13  weather 7 with remove-object flags 1 and 3, byte 3 = 0x57
//                                                (kScenarioUnlistedWeather)
//   scenario 14  squads 20 and 21                (kScenarioOddUnits)
//   scenario 15  squads 22 and 23                (kScenarioOddTurns)
//   scenario 16  squads 24 and 25                (kScenarioHighMaskBits)
// and these squads, which no other scenario names:
//   squad 20  allowed units 0                    (kSquadUnitsZero)
//   squad 21  allowed units 9                    (kSquadUnitsNine)
//   squad 22  rotation nibble 5, facing 2        (kSquadRotationFive)
//   squad 23  rotation 1, facing nibble 10       (kSquadFacingTen)
//   squad 24  mask 0xFE000000 | 0x0000739C       (kSquadHighMaskBits)
//   squad 25  mask 0x02000000 | 0x00011000       (kSquadHighMaskBit25)
//
// Every other squad has a mask within bits 0-24, X 0..18, Y 0..20, rotation and facing
// 0..3 and 1 to 5 allowed units. Scenario 0 names squads 1 and 2, scenario 1 only squad 3;
// squad 1 (a wedge at X 6, Y 9, as drawn) and squad 2 (a line at X 11, Y 12) lie inside
// the map preview.
// Scenario n's action is 0x80 when n % 4 == 0, 0x81 when 1, 0x82 when 2 and a plain number
// (never 0x80..0x82) when 3. Preserved bytes (scenario 0, 1, 17, 21; squad 6, 9-11) are
// non-zero everywhere. Scenarios 500 to 680 hold arbitrary bytes.
//
// Name lists: music 40, ENTD 100 and 101 and map 60 are empty; map 5 and ENTD 7 hold the
// byte 0xE9 (Latin-1 e acute). Each list file is shorter than 16384 bytes.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace corvane::sample {

inline constexpr std::size_t kFileSize = 102400;

inline constexpr int kScenarioUnlistedMap = 10;
inline constexpr int kScenarioUnlistedEntd = 11;
inline constexpr int kScenarioUnlistedSquad = 12;
inline constexpr int kScenarioUnlistedWeather = 13;
inline constexpr int kScenarioOddUnits = 14;
inline constexpr int kScenarioOddTurns = 15;
inline constexpr int kScenarioHighMaskBits = 16;

inline constexpr int kUnlistedMap = 200;
inline constexpr int kUnlistedEntd = 700;
inline constexpr int kUnlistedSquad = 900;
inline constexpr int kUnlistedWeather = 7;
inline constexpr std::uint8_t kUnlistedWeatherByte = 0x57;

inline constexpr int kSquadUnitsZero = 20;
inline constexpr int kSquadUnitsNine = 21;
inline constexpr int kSquadRotationFive = 22;
inline constexpr int kSquadFacingTen = 23;
inline constexpr int kSquadHighMaskBits = 24;
inline constexpr int kSquadHighMaskBit25 = 25;
inline constexpr std::uint32_t kHighMaskBitsMask = 0xFE00739Cu;
inline constexpr std::uint32_t kHighMaskBit25Mask = 0x02011000u;

inline constexpr int kScenarioTwoSquads = 0;  // squads 1 and 2
inline constexpr int kScenarioOneSquad = 1;   // squad 3

inline constexpr int kEmptyMusicName = 40;
inline constexpr int kEmptyEntdNames[] = {100, 101};
inline constexpr int kEmptyMapName = 60;
inline constexpr int kLatin1MapName = 5;
inline constexpr int kLatin1EntdName = 7;

// The whole ATTACK.OUT.
std::vector<std::uint8_t> MakeSampleFile();

// The names of lists/music.lst (99), lists/entd.lst (512) and lists/maps.lst (126).
std::vector<std::string> MakeMusicNames();
std::vector<std::string> MakeEntdNames();
std::vector<std::string> MakeMapNames();

// A list file's bytes: each name followed by one NUL.
std::vector<std::uint8_t> NameListBytes(const std::vector<std::string>& names);

// Writes folder/ATTACK.OUT and folder/lists/{music,entd,maps}.lst, creating the folders as
// needed and replacing files already there. Throws std::runtime_error naming the file that
// could not be written.
void WriteSampleFolder(const std::string& folder);

}  // namespace corvane::sample
