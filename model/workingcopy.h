#pragma once
// The working copy of an editing session, as one small value: which records it stands for
// and every value the front end shows for them that the tables do not hold yet. A history
// step keeps two of these, so the value is kept compact: every scenario field is at most two
// bytes wide and every squad value one byte.

#include <array>
#include <cstdint>
#include <optional>

#include "model/fieldtable.h"
#include "model/formation.h"
#include "model/squadpose.h"

namespace corvane {

inline constexpr int kNoSquadRecord = -1;

struct WorkingCopy {
    // The shown scenario and the selected slot (0 or 1).
    std::int16_t scenario = 0;
    std::int8_t slot = 0;
    // The squad record each slot stands for, or kNoSquadRecord.
    std::array<std::int16_t, 2> squadRecords{kNoSquadRecord, kNoSquadRecord};

    // A scenario field's chosen value: bit k of chosenFields says that field k was chosen;
    // an unchosen field shows, and keeps, its stored value.
    std::array<std::uint16_t, kScenarioFieldCount> chosen{};
    std::uint32_t chosenFields = 0;
    // The allowed number of units chosen for each slot's squad; unchosen when bit slot of
    // chosenUnits is clear.
    std::array<std::uint8_t, 2> units{};
    std::uint8_t chosenUnits = 0;

    // The squad being edited, and its record's whole mask as loaded (hasRecord false: the
    // slot names no record, and the formation is empty at (0, 0)).
    Formation formation;
    std::array<std::uint8_t, 4> pose{};  // x, y, rotation, facing
    bool hasRecord = false;
    // Bits 25 to 31 of the edited squad's mask are another program's and its formation has
    // not been edited since: the commit keeps them as stored instead of clearing them.
    bool keepsHighBits = false;
    std::uint32_t loadedMask = 0;

    std::optional<std::uint32_t> Chosen(ScenarioField field) const;
    void Choose(ScenarioField field, std::uint32_t value);
    std::optional<int> ChosenUnits(int which) const;
    void ChooseUnits(int which, int count);
    // Forgets every choice: the values are those the tables hold.
    void ClearChoices();

    // Another program's value of a field (RecordFields(table)[field]) of a record this copy
    // stands for: a choice of that field, or the edited squad's part of it, takes the value;
    // the edited squad's mask bits 25 to 31 are then kept (keepsHighBits).
    void TakeField(TableKind table, int record, std::size_t field, std::uint32_t value);

    SquadPose Pose() const;
    void SetPose(const SquadPose& pose);

    bool operator==(const WorkingCopy&) const = default;
};

}  // namespace corvane
