#pragma once
// Where a squad stands and which way it turns: the centre cell's map column (X) and row
// counted from the bottom (Y), the rotation of the formation and the facing of its units.
// Both turns are read as 0 to 15 from the record; a turn brings them into 0 to 3.

#include <cstdint>

namespace corvane {

enum class SquadMove {
    PlusX,
    MinusX,
    PlusY,
    MinusY,
    RotateCounterClockwise,
    RotateClockwise,
    FacingClockwise,
    FacingCounterClockwise,
};

inline constexpr int kMaxSquadX = 18;
inline constexpr int kMaxSquadY = 20;

struct SquadPose {
    int x = 0;
    int y = 0;
    int rotation = 0;
    int facing = 0;

    // The record's byte 7: rotation in the high nibble, facing in the low one.
    static SquadPose FromRecord(std::uint8_t x, std::uint8_t y, std::uint8_t turns);
    std::uint8_t TurnsByte() const;

    // One move: X and Y stop at 0 and at their limits (a stored value above a limit only
    // comes down); the turns step a quarter, mod 4.
    SquadPose Moved(SquadMove move) const;

    bool operator==(const SquadPose&) const = default;
};

}  // namespace corvane
