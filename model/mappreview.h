#pragma once
// The map preview: 16 columns by 18 rows, row 0 at the top, which is map row 17. The
// formation, turned by the squad's rotation, stands with its centre cell on (X, Y); cells
// that fall outside the preview are not shown. Every shown cell carries the facing arrow.

#include <array>

#include "model/formation.h"
#include "model/squadpose.h"

namespace corvane {

inline constexpr int kPreviewColumns = 16;
inline constexpr int kPreviewRows = 18;

// [row][column]: whether a unit stands in that preview cell.
using PreviewCells = std::array<std::array<bool, kPreviewColumns>, kPreviewRows>;

PreviewCells PlaceOnPreview(const Formation& formation, const SquadPose& pose);

// The arrow for (rotation + facing) mod 4: left, down, right, up.
char16_t FacingArrow(const SquadPose& pose);

}  // namespace corvane
