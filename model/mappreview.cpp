/*
 * Projects a turned formation onto the preview grid and picks the arrow for its units.
 */
#include "model/mappreview.h"

namespace corvane {

PreviewCells PlaceOnPreview(const Formation& formation, const SquadPose& pose) {
    PreviewCells cells{};
    const Formation turned = formation.Turned(pose.rotation);
    for (int i = 0; i < Formation::kSize; ++i) {
        for (int j = 0; j < Formation::kSize; ++j) {
            const int column = pose.x + j - 2;
            // The centre, i = j = 2, lands on column x and row 17 - y. At x = 0 the two left
            // columns become -2 and -1 and are cut.
            const int row = 15 - pose.y + i;
            if (turned.Cell(i, j) && column >= 0 && column < kPreviewColumns && row >= 0 &&
                row < kPreviewRows) {
                cells[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)] = true;
            }
        }
    }
    return cells;
}

char16_t FacingArrow(const SquadPose& pose) {
    static constexpr char16_t kArrows[4] = {u'\u2190', u'\u2193', u'\u2192', u'\u2191'};
    // Rotation 3 and facing 2 add up to 5, which gives index 1, down.
    return kArrows[(pose.rotation + pose.facing) % 4];
}

}  // namespace corvane
