// The squad editor: loading a squad record, the formation grid and the arrow buttons.

#include <QPainter>
#include <algorithm>

#include "data/tables.h"
#include "editor/corvaneedit.h"
#include "editor/datatables.h"

namespace corvane {

QString TCorvaneEditor::ByteToBitString(std::uint8_t value) {
    QString bits(8, QChar('0'));
    for (int k = 0; k < 8; ++k) {
        if ((value >> k) & 1) {
            bits[k] = QChar('1');
        }
    }
    return bits;
}

void TCorvaneEditor::SquadReload() {
    const int q = FSquadRecord[FSquadSlot];
    SetSquadEditingEnabled(q >= 0);
    if (q < 0) {
        ClearSquadEditor();
    } else {
        FFormationBits.clear();
        for (int offset = 0; offset < 4; ++offset) {
            FFormationBits += ByteToBitString(GetByte(SquadTable, q, offset));
        }
        for (int n = 0; n < 25; ++n) {
            FFormation[n / 5][n % 5] = FFormationBits[n] == QChar('1') ? 1 : 0;
        }
        FPosX = GetByte(SquadTable, q, 4);
        FPosY = GetByte(SquadTable, q, 5);
        const std::uint8_t turn = GetByte(SquadTable, q, 7);
        FRotation = static_cast<std::uint8_t>(turn >> 4);
        FFacing = static_cast<std::uint8_t>(turn & 0x0F);
    }
    TinyDrawGrid->update();
    GridDraw();
}

// A slot that names no record has nothing to edit: empty formation, blank preview.
void TCorvaneEditor::ClearSquadEditor() {
    FFormationBits.clear();
    std::fill(&FFormation[0][0], &FFormation[0][0] + 25, std::uint8_t{0});
    FPosX = 0;
    FPosY = 0;
    FRotation = 0;
    FFacing = 0;
}

void TCorvaneEditor::SetSquadEditingEnabled(bool enabled) {
    TinyDrawGrid->setEnabled(enabled);
    for (TArrowButton* button : FArrowButtons) {
        button->setEnabled(enabled);
    }
}

void TCorvaneEditor::TGridDraw(QPainter& canvas) {
    canvas.setPen(QPen(Qt::black, 1));
    for (int r = 0; r < 5; ++r) {
        for (int c = 0; c < 5; ++c) {
            const bool occupied = FFormation[r][c];
            canvas.setBrush(occupied ? kGradientActiveCaption : QColor(0, 0, 255));
            // A 1-pixel pen outlines one pixel beyond the rectangle: 15 x 15 in all.
            canvas.drawRect(16 * c, 16 * r, 14, 14);
        }
    }
}

void TCorvaneEditor::TinyDrawGridDrawCell(QPainter* canvas, int, int, const QRect&) {
    TGridDraw(*canvas);
}

void TCorvaneEditor::TinyDrawGridClick() {
    std::uint8_t& cell = FFormation[TinyDrawGrid->Row()][TinyDrawGrid->Col()];
    cell = static_cast<std::uint8_t>(1 - cell);
    GridDraw();
    TinyDrawGrid->update();
}

void TCorvaneEditor::Button1Click() {
    if (FPosX < 18) {
        ++FPosX;
    }
    GridDraw();
}

void TCorvaneEditor::Button2Click() {
    if (FPosX > 0) {
        --FPosX;
    }
    GridDraw();
}

void TCorvaneEditor::Button3Click() {
    if (FPosY < 20) {
        ++FPosY;
    }
    GridDraw();
}

void TCorvaneEditor::Button4Click() {
    if (FPosY > 0) {
        --FPosY;
    }
    GridDraw();
}

void TCorvaneEditor::Button5Click() {
    FRotation = static_cast<std::uint8_t>((FRotation + 1) % 4);
    GridDraw();
}

void TCorvaneEditor::Button6Click() {
    FRotation = static_cast<std::uint8_t>((FRotation + 3) % 4);
    GridDraw();
}

void TCorvaneEditor::Button7Click() {
    FFacing = static_cast<std::uint8_t>((FFacing + 3) % 4);
    GridDraw();
}

void TCorvaneEditor::Button8Click() {
    FFacing = static_cast<std::uint8_t>((FFacing + 1) % 4);
    GridDraw();
}

}  // namespace corvane
