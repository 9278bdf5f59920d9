// The map preview: the turned formation around its centre, marked with the facing.

#include "editor/corvaneedit.h"

namespace corvane {

void TCorvaneEditor::GridDraw() {
    static const std::array<QString, 4> kArrows{QStringLiteral("\u2190"), QStringLiteral("\u2193"),
                                                QStringLiteral("\u2192"), QStringLiteral("\u2191")};
    FMarkerText = QChar('\t') + kArrows[static_cast<std::size_t>((FRotation + FFacing) % 4)];
    TntStringGrid1->ClearCells();
    PlaceFormation();
    for (int i = 0; i < 5; ++i) {
        for (int j = 0; j < 5; ++j) {
            if (!FPlaced[i][j]) {
                continue;
            }
            const int column = FPosX + j - 2;
            const int row = 15 - FPosY + i;
            if (column >= 0 && column < 16 && row >= 0 && row < 18) {
                TntStringGrid1->SetCell(column, row, FMarkerText);
            }
        }
    }
}

// FPlaced := FFormation turned by the rotation; rotation 3 is the formation as drawn.
void TCorvaneEditor::PlaceFormation() {
    const int r = FRotation % 4;
    for (int i = 0; i < 5; ++i) {
        for (int j = 0; j < 5; ++j) {
            int row = i;
            int column = j;
            switch (r) {
                case 0:
                    row = 4 - j;
                    column = i;
                    break;
                case 1:
                    row = 4 - i;
                    column = 4 - j;
                    break;
                case 2:
                    row = j;
                    column = 4 - i;
                    break;
                default:
                    break;
            }
            FPlaced[row][column] = FFormation[i][j];
        }
    }
}

void TCorvaneEditor::TntStringGrid1Click() {
    ClearPreviewSelection();
}

// No cell of the preview is ever selected or current.
void TCorvaneEditor::ClearPreviewSelection() {
    TntStringGrid1->SetSelection(-1, -1, -1, -1);
    TntStringGrid1->SetCurrentCell(-1, -1);
}

}  // namespace corvane
