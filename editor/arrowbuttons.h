#pragma once
// The eight arrow buttons of the squad editor: what each is called, where it stands, the
// arrow it shows, its tooltip and the move it makes. The one place that pairs them.

#include <array>

#include "model/squadpose.h"

namespace corvane {

struct ArrowButtonSpec {
    const char* objectName;
    int left;
    int top;
    char16_t arrow;
    const char* tooltip;
    SquadMove move;
};

inline constexpr int kArrowButtonSize = 25;

inline constexpr std::array<ArrowButtonSpec, 8> kArrowButtons{{
    {"TntButton1", 608, 0, u'\u21B0', "Rotate Facing (Counter Clockwise)",
     SquadMove::FacingCounterClockwise},
    {"TntButton2", 660, 0, u'\u21A5', "Move Squad +Y", SquadMove::PlusY},
    {"TntButton3", 712, 0, u'\u21B1', "Rotate Facing (Clockwise)", SquadMove::FacingClockwise},
    {"TntButton4", 608, 52, u'\u21A4', "Move Squad -X", SquadMove::MinusX},
    {"TntButton5", 712, 52, u'\u21A6', "Move Squad +X", SquadMove::PlusX},
    {"TntButton6", 608, 104, u'\u21BA', "Rotate Squad (Counter Clockwise)",
     SquadMove::RotateCounterClockwise},
    {"TntButton7", 660, 104, u'\u21A7', "Move Squad -Y", SquadMove::MinusY},
    {"TntButton8", 712, 104, u'\u21BB', "Rotate Squad (Clockwise)", SquadMove::RotateClockwise},
}};

}  // namespace corvane
