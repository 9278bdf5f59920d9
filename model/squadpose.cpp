/*
 * Unpacks a squad's position and turns from record bytes, packs the turns again and computes
 * single moves. A move works on a copy, so the caller's pose stays as it was.
 */
#include "model/squadpose.h"

namespace corvane {

SquadPose SquadPose::FromRecord(std::uint8_t x, std::uint8_t y, std::uint8_t turns) {
    return {x, y, turns >> 4, turns & 0x0F};
}

std::uint8_t SquadPose::TurnsByte() const {
    // Inverse of the split in FromRecord for turns of 0 to 15: rotation 3 and facing 1 give 0x31.
    return static_cast<std::uint8_t>(rotation * 16 + facing);
}

SquadPose SquadPose::Moved(SquadMove move) const {
    SquadPose moved = *this;
    switch (move) {
        case SquadMove::PlusX:
            if (moved.x < kMaxSquadX) {
                ++moved.x;
            }
            break;
        case SquadMove::MinusX:
            if (moved.x > 0) {
                --moved.x;
            }
            break;
        case SquadMove::PlusY:
            if (moved.y < kMaxSquadY) {
                ++moved.y;
            }
            break;
        case SquadMove::MinusY:
            if (moved.y > 0) {
                --moved.y;
            }
            break;
        case SquadMove::RotateCounterClockwise:
            moved.rotation = (moved.rotation + 1) % 4;
            break;
        case SquadMove::RotateClockwise:
            // Adding 3 is a step back by one mod 4 that never goes negative: 0 becomes 3, and a
            // stored 14 becomes 1.
            moved.rotation = (moved.rotation + 3) % 4;
            break;
        case SquadMove::FacingClockwise:
            moved.facing = (moved.facing + 3) % 4;
            break;
        case SquadMove::FacingCounterClockwise:
            moved.facing = (moved.facing + 1) % 4;
            break;
    }
    return moved;
}

}  // namespace corvane
