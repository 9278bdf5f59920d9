/*
 * Holds edits the tables lack as numbers paired with a bit that says whether the number counts.
 * Choosing sets both, reading yields nothing while the bit is clear, and taking in another
 * program's value replaces the number but sets no choice bit. The edited squad's formation, mask
 * and pose have no such bits and change directly.
 */
#include "model/workingcopy.h"

namespace corvane {
namespace {

std::uint32_t Bit(std::size_t k) {
    return std::uint32_t{1} << k;
}

}  // namespace

std::optional<std::uint32_t> WorkingCopy::Chosen(ScenarioField field) const {
    const auto k = static_cast<std::size_t>(field);
    if ((chosenFields & Bit(k)) == 0) {
        return std::nullopt;
    }
    return chosen[k];
}

// Storing cuts a value to the field's bits, as writing it into the record would.
void WorkingCopy::Choose(ScenarioField field, std::uint32_t value) {
    const auto k = static_cast<std::size_t>(field);
    // The field's maximum serves as a bit mask: with a maximum of 511, 700 is stored as 188.
    chosen[k] = static_cast<std::uint16_t>(value & FieldMaximum(LayoutOf(field)));
    chosenFields |= Bit(k);
}

std::optional<int> WorkingCopy::ChosenUnits(int which) const {
    const auto k = static_cast<std::size_t>(which);
    if ((chosenUnits & Bit(k)) == 0) {
        return std::nullopt;
    }
    return units.at(k);
}

void WorkingCopy::ChooseUnits(int which, int count) {
    const auto k = static_cast<std::size_t>(which);
    // A slot other than 0 or 1 throws here, before its bit is set. Only the low byte is kept, so
    // 256 becomes 0.
    units.at(k) = static_cast<std::uint8_t>(static_cast<std::uint32_t>(count) & 0xFF);
    chosenUnits = static_cast<std::uint8_t>(chosenUnits | Bit(k));
}

void WorkingCopy::ClearChoices() {
    // Values are zeroed along with their bits because operator== compares both: a leftover number
    // under a clear bit would make equal choices differ.
    chosen = {};
    chosenFields = 0;
    units = {};
    chosenUnits = 0;
}

void WorkingCopy::TakeField(TableKind table, int record, std::size_t field, std::uint32_t value) {
    if (table == TableKind::Scenarios) {
        if (record == scenario && field < kScenarioFieldCount && (chosenFields & Bit(field)) != 0) {
            chosen[field] = static_cast<std::uint16_t>(value);
        }
        return;
    }
    // Both slots can name the same record, so the loop goes on after a match.
    for (std::size_t which = 0; which < 2; ++which) {
        if (squadRecords[which] == record && field == static_cast<std::size_t>(SquadField::Units) &&
            (chosenUnits & Bit(which)) != 0) {
            units[which] = static_cast<std::uint8_t>(value);
        }
    }
    if (!hasRecord || squadRecords[static_cast<std::size_t>(slot)] != record) {
        return;
    }
    constexpr std::uint32_t kCells = 0x01FFFFFF;
    switch (static_cast<SquadField>(field)) {
        case SquadField::Formation:
            formation = Formation::FromMask(value);
            loadedMask = (loadedMask & ~kCells) | (value & kCells);
            break;
        case SquadField::MaskHighBits:
            // The value counts from bit 0: 1 becomes 0x02000000 and 0x7F becomes 0xFE000000.
            loadedMask = (loadedMask & kCells) | value << 25;
            keepsHighBits = true;
            break;
        case SquadField::X:
        case SquadField::Y:
        case SquadField::Rotation:
        case SquadField::Facing:
            // Relies on X, Y, Rotation and Facing being consecutive in SquadField, in the order
            // pose stores them.
            pose[field - static_cast<std::size_t>(SquadField::X)] =
                static_cast<std::uint8_t>(value);
            break;
        default:
            break;
    }
}

SquadPose WorkingCopy::Pose() const {
    return {pose[0], pose[1], pose[2], pose[3]};
}

void WorkingCopy::SetPose(const SquadPose& value) {
    const auto byte = [](int v) { return static_cast<std::uint8_t>(v & 0xFF); };
    pose = {byte(value.x), byte(value.y), byte(value.rotation), byte(value.facing)};
}

}  // namespace corvane
