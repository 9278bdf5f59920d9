// The squad editor: the formation grid and the arrow buttons show the squad the session
// is editing.

#include <QPainter>

#include "editor/editorwindow.h"

namespace corvane {

void EditorWindow::showSquad() {
    setSquadEditingEnabled(session_->SlotHasRecord());
    formationGrid_->updateCells();
    refreshPreview();
}

void EditorWindow::setSquadEditingEnabled(bool enabled) {
    formationGrid_->setEnabled(enabled);
    for (ArrowButton* button : arrowButtons_) {
        button->setEnabled(enabled);
    }
}

// Each cell is a 15 x 15 square outlined in black at the cell's top left, blue when
// empty and in the caption colour when occupied; the grid asks for one cell at a time.
void EditorWindow::paintFormationCell(QPainter* painter, int column, int row, const QRect& cell) {
    const bool occupied = session_->EditedFormation().Cell(row, column);
    painter->setPen(QPen(Qt::black, 1));
    painter->setBrush(occupied ? kGradientActiveCaption : QColor(0, 0, 255));
    // A 1-pixel pen outlines one pixel beyond the rectangle: 15 x 15 in all.
    painter->drawRect(cell.left(), cell.top(), 14, 14);
}

}  // namespace corvane
