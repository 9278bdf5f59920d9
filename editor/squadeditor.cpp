// The squad editor: the formation grid and the arrow buttons show the squad the session
// is editing.

#include <QPainter>

#include "editor/editorwindow.h"

namespace corvane {

void EditorWindow::showSquad() {
    setSquadEditingEnabled(session_->SlotHasRecord());
    formationGrid_->update();
    refreshPreview();
}

void EditorWindow::setSquadEditingEnabled(bool enabled) {
    formationGrid_->setEnabled(enabled);
    for (ArrowButton* button : arrowButtons_) {
        button->setEnabled(enabled);
    }
}

// Each cell is a 15 x 15 square outlined in black, blue when empty and in the caption
// colour when occupied; the grid clips the painting to the cell it asked for.
void EditorWindow::paintFormationCell(QPainter* painter, int, int, const QRect&) {
    const Formation& formation = session_->EditedFormation();
    painter->setPen(QPen(Qt::black, 1));
    for (int r = 0; r < Formation::kSize; ++r) {
        for (int c = 0; c < Formation::kSize; ++c) {
            painter->setBrush(formation.Cell(r, c) ? kGradientActiveCaption : QColor(0, 0, 255));
            // A 1-pixel pen outlines one pixel beyond the rectangle: 15 x 15 in all.
            painter->drawRect(16 * c, 16 * r, 14, 14);
        }
    }
}

}  // namespace corvane
