/*
 * Reads, writes, compares and copies single fields of fixed-size records, each described by an
 * offset, a width in bytes and a mask over its little-endian number. The overloads that take a
 * table check the record number, find the layout by enum value and pass on to the versions that
 * work on raw bytes. Writes and copies keep the bits outside the mask, which lets several fields
 * share a byte. RecordFields adds the preserved bytes to the named fields for callers that go
 * through a record field by field.
 */
#include "model/fieldtable.h"

#include <algorithm>
#include <bit>
#include <stdexcept>

namespace corvane {

// LayoutOf indexes by enum value, so the rows must keep the order of ScenarioField. Weather and
// four one-bit flags share byte 3: 0x53 there means weather 3 with remove_object_1 and
// remove_object_3 set.
const std::array<FieldLayout, kScenarioFieldCount> kScenarioFields{{
    {"map", 2, 1, 0xFF},
    {"weather", 3, 1, 0x0F},
    {"remove_object_1", 3, 1, 0x10},
    {"remove_object_2", 3, 1, 0x20},
    {"remove_object_3", 3, 1, 0x40},
    {"remove_object_4", 3, 1, 0x80},
    {"day_time", 4, 1, 0xFF},
    {"first_song", 5, 1, 0xFF},
    {"second_song", 6, 1, 0xFF},
    {"entd", 7, 2, 0xFFFF},
    {"first_squad", 9, 2, 0xFFFF},
    {"second_squad", 11, 2, 0xFFFF},
    {"portrait", 13, 1, 0xFF},
    {"unit_id", 14, 1, 0xFF},
    {"unknown_1", 15, 1, 0xFF},
    {"unknown_2", 16, 1, 0xFF},
    {"next_scenario", 18, 2, 0xFFFF},
    {"after_event", 20, 1, 0xFF},
    {"event_script", 22, 2, 0xFFFF},
}};

// In the order of SquadField. The first two rows split one four-byte number into its low 25 and
// high 7 bits; rotation and facing split byte 7, so 0x21 is rotation 2 and facing 1.
const std::array<FieldLayout, kSquadFieldCount> kSquadFields{{
    {"formation", 0, 4, 0x01FFFFFF},
    {"mask_high_bits", 0, 4, 0xFE000000},
    {"x", 4, 1, 0xFF},
    {"y", 5, 1, 0xFF},
    {"rotation", 7, 1, 0xF0},
    {"facing", 7, 1, 0x0F},
    {"units", 8, 1, 0xFF},
}};

namespace {

// The preserved bytes go after the named fields, so a named field has the same index in the longer
// list as in its enum.
template <std::size_t Fields, std::size_t Preserved>
std::array<FieldLayout, Fields + Preserved> WithPreservedBytes(
    const std::array<FieldLayout, Fields>& fields, const std::array<int, Preserved>& bytes,
    const std::array<std::string_view, Preserved>& names) {
    std::array<FieldLayout, Fields + Preserved> all{};
    std::copy(fields.begin(), fields.end(), all.begin());
    for (std::size_t k = 0; k < Preserved; ++k) {
        all[Fields + k] = {names[k], bytes[k], 1, 0xFF};
    }
    return all;
}

// Names and byte offsets are paired by position, so both lists must keep the same order. This must
// stay below kScenarioFields, which it copies during initialisation.
const auto kScenarioRecordFields =
    WithPreservedBytes(kScenarioFields, kScenarioPreservedBytes,
                       {"preserved_0", "preserved_1", "preserved_17", "preserved_21"});
const auto kSquadRecordFields =
    WithPreservedBytes(kSquadFields, kSquadPreservedBytes,
                       {"preserved_6", "preserved_9", "preserved_10", "preserved_11"});

// The field's mask as it lies in byte k of the field.
std::uint8_t MaskByte(const FieldLayout& layout, int k) {
    // For the mask 0x01FFFFFF, bytes 0 to 2 give 0xFF and byte 3 gives 0x01.
    return static_cast<std::uint8_t>(layout.mask >> (8 * k));
}

// The match is exact, and the index found becomes the enum value. The callers pass only the named
// fields, so the name of a preserved byte finds nothing.
template <class Table, class Field>
std::optional<Field> Named(const Table& table, std::string_view name) {
    for (std::size_t k = 0; k < table.size(); ++k) {
        if (table[k].name == name) {
            return static_cast<Field>(k);
        }
    }
    return std::nullopt;
}

template <std::size_t RecordSize, std::size_t TableSize>
std::size_t RecordStart(int record) {
    // This check guards the table overloads below; the raw-byte versions trust their pointer and
    // check nothing.
    if (record < 0 || static_cast<std::size_t>(record) >= TableSize / RecordSize) {
        throw std::out_of_range("record outside the table");
    }
    return static_cast<std::size_t>(record) * RecordSize;
}

}  // namespace

const FieldLayout& LayoutOf(ScenarioField field) {
    return kScenarioFields[static_cast<std::size_t>(field)];
}

const FieldLayout& LayoutOf(SquadField field) {
    return kSquadFields[static_cast<std::size_t>(field)];
}

std::optional<ScenarioField> ScenarioFieldNamed(std::string_view name) {
    return Named<decltype(kScenarioFields), ScenarioField>(kScenarioFields, name);
}

std::optional<SquadField> SquadFieldNamed(std::string_view name) {
    return Named<decltype(kSquadFields), SquadField>(kSquadFields, name);
}

// The span points into arrays that live as long as the program, so callers may keep it.
std::span<const FieldLayout> RecordFields(TableKind table) {
    if (table == TableKind::Squads) {
        return kSquadRecordFields;
    }
    return kScenarioRecordFields;
}

std::size_t RecordSize(TableKind table) {
    return table == TableKind::Squads ? kSquadRecordSize : kScenarioRecordSize;
}

bool SameField(const std::uint8_t* a, const std::uint8_t* b, const FieldLayout& layout) {
    for (int k = 0; k < layout.width; ++k) {
        const int at = layout.offset + k;
        // The XOR leaves the bits that differ and the mask drops those of neighbours: 0x21 and
        // 0x23 are equal in rotation but not in facing.
        if (((a[at] ^ b[at]) & MaskByte(layout, k)) != 0) {
            return false;
        }
    }
    return true;
}

void CopyField(std::uint8_t* to, const std::uint8_t* from, const FieldLayout& layout) {
    for (int k = 0; k < layout.width; ++k) {
        const int at = layout.offset + k;
        const std::uint8_t mask = MaskByte(layout, k);
        // Copying weather from 0x8A into 0x53 gives 0x5A: the flags of the target stay and only
        // the low four bits change.
        to[at] = static_cast<std::uint8_t>((to[at] & ~mask) | (from[at] & mask));
    }
}

std::uint32_t FieldMaximum(const FieldLayout& layout) {
    // Shifting out the mask's trailing zeros leaves the largest value, so 0xF0 gives 15. The mask
    // must not be 0, as the shift would then be by the full 32 bits.
    return layout.mask >> std::countr_zero(layout.mask);
}

// The field's bytes as one little-endian number.
static std::uint32_t RawValue(const std::uint8_t* record, const FieldLayout& layout) {
    std::uint32_t raw = 0;
    // Runs from the last byte to the first, so the bytes 0x34, 0x12 give 0x1234 whatever the
    // machine's own byte order.
    for (int k = layout.width - 1; k >= 0; --k) {
        raw = raw << 8 | record[layout.offset + k];
    }
    return raw;
}

std::uint32_t ReadField(const std::uint8_t* record, const FieldLayout& layout) {
    return (RawValue(record, layout) & layout.mask) >> std::countr_zero(layout.mask);
}

void WriteField(std::uint8_t* record, const FieldLayout& layout, std::uint32_t value) {
    std::uint32_t raw = RawValue(record, layout);
    // A value too large for the field loses its upper bits instead of spilling into a neighbour:
    // 0x13 written to rotation becomes 0x130, and the mask 0xF0 keeps 0x30, which reads back as 3.
    raw = (raw & ~layout.mask) | ((value << std::countr_zero(layout.mask)) & layout.mask);
    for (int k = 0; k < layout.width; ++k) {
        record[layout.offset + k] = static_cast<std::uint8_t>(raw >> (8 * k));
    }
}

// Throws std::out_of_range for a record the table does not hold, as the three overloads below do;
// ShowScenario depends on this.
std::uint32_t ReadField(const ScenarioTableBytes& table, int record, ScenarioField field) {
    const std::size_t at = RecordStart<kScenarioRecordSize, kScenarioTableSize>(record);
    return ReadField(table.data() + at, LayoutOf(field));
}

void WriteField(ScenarioTableBytes& table, int record, ScenarioField field, std::uint32_t value) {
    const std::size_t at = RecordStart<kScenarioRecordSize, kScenarioTableSize>(record);
    WriteField(table.data() + at, LayoutOf(field), value);
}

std::uint32_t ReadField(const SquadTableBytes& table, int record, SquadField field) {
    const std::size_t at = RecordStart<kSquadRecordSize, kSquadTableSize>(record);
    return ReadField(table.data() + at, LayoutOf(field));
}

void WriteField(SquadTableBytes& table, int record, SquadField field, std::uint32_t value) {
    const std::size_t at = RecordStart<kSquadRecordSize, kSquadTableSize>(record);
    WriteField(table.data() + at, LayoutOf(field), value);
}

}  // namespace corvane
