#pragma once
// Where every field of a scenario or squad record lies: the one table of the program that
// knows byte offsets. A field is a little-endian value of 1, 2 or 4 bytes at an offset in the
// record, of which the mask keeps the bits that belong to it (the weather nibble and the four
// remove-object flags share one byte; so do rotation and facing).

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "data/tables.h"

namespace corvane {

struct FieldLayout {
    std::string_view name;  // the field's name in dumps and patches
    int offset;             // first byte within the record
    int width;              // bytes, little-endian: 1, 2 or 4
    std::uint32_t mask;     // bits of the value that belong to the field
};

enum class ScenarioField {
    Map,
    Weather,
    RemoveObject1,
    RemoveObject2,
    RemoveObject3,
    RemoveObject4,
    DayTime,
    FirstSong,
    SecondSong,
    Entd,
    FirstSquad,
    SecondSquad,
    Portrait,
    UnitId,
    Unknown1,
    Unknown2,
    NextScenario,
    AfterEvent,
    EventScript,
};
inline constexpr std::size_t kScenarioFieldCount = 19;

// The two fields of a scenario that name its squad records, one for each slot of the
// squad editor.
inline constexpr bool IsSquadField(ScenarioField field) {
    return field == ScenarioField::FirstSquad || field == ScenarioField::SecondSquad;
}

enum class SquadField { Formation, MaskHighBits, X, Y, Rotation, Facing, Units };
inline constexpr std::size_t kSquadFieldCount = 7;

// Indexed by the enums above.
extern const std::array<FieldLayout, kScenarioFieldCount> kScenarioFields;
extern const std::array<FieldLayout, kSquadFieldCount> kSquadFields;

// Bytes of a record that the editor never writes.
inline constexpr std::array<int, 4> kScenarioPreservedBytes{0, 1, 17, 21};
inline constexpr std::array<int, 4> kSquadPreservedBytes{6, 9, 10, 11};

// The two tables of the data file.
enum class TableKind : std::uint8_t { Squads, Scenarios };

// The units a record is compared in when two programs change one file: every field of the
// record, then each preserved byte as a field of its own ("preserved_N", mask 0xFF). Their
// masks together cover every bit of the record once. Indexes below the field count are the
// ScenarioField or SquadField of the same number.
std::span<const FieldLayout> RecordFields(TableKind table);
std::size_t RecordSize(TableKind table);

// Whether two records of the same table hold the same value of a field, and copying one
// field's bits from one record into another.
bool SameField(const std::uint8_t* a, const std::uint8_t* b, const FieldLayout& layout);
void CopyField(std::uint8_t* to, const std::uint8_t* from, const FieldLayout& layout);

// Only the first scenarios are offered for editing in the window.
inline constexpr int kEditableScenarioCount = 500;

const FieldLayout& LayoutOf(ScenarioField field);
const FieldLayout& LayoutOf(SquadField field);

// The field named name, if there is one.
std::optional<ScenarioField> ScenarioFieldNamed(std::string_view name);
std::optional<SquadField> SquadFieldNamed(std::string_view name);

// The largest value the field can hold.
std::uint32_t FieldMaximum(const FieldLayout& layout);

// The field's value in a record of record-size bytes, and storing one: bits outside the
// field's mask keep what they hold; a value above FieldMaximum is cut to the field's bits.
std::uint32_t ReadField(const std::uint8_t* record, const FieldLayout& layout);
void WriteField(std::uint8_t* record, const FieldLayout& layout, std::uint32_t value);

// Record access on the tables. A record outside the table throws std::out_of_range.
std::uint32_t ReadField(const ScenarioTableBytes& table, int record, ScenarioField field);
void WriteField(ScenarioTableBytes& table, int record, ScenarioField field, std::uint32_t value);
std::uint32_t ReadField(const SquadTableBytes& table, int record, SquadField field);
void WriteField(SquadTableBytes& table, int record, SquadField field, std::uint32_t value);

}  // namespace corvane
