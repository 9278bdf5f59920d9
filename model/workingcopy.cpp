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
    units.at(k) = static_cast<std::uint8_t>(static_cast<std::uint32_t>(count) & 0xFF);
    chosenUnits = static_cast<std::uint8_t>(chosenUnits | Bit(k));
}

void WorkingCopy::ClearChoices() {
    chosen = {};
    chosenFields = 0;
    units = {};
    chosenUnits = 0;
}

SquadPose WorkingCopy::Pose() const {
    return {pose[0], pose[1], pose[2], pose[3]};
}

void WorkingCopy::SetPose(const SquadPose& value) {
    const auto byte = [](int v) { return static_cast<std::uint8_t>(v & 0xFF); };
    pose = {byte(value.x), byte(value.y), byte(value.rotation), byte(value.facing)};
}

}  // namespace corvane
