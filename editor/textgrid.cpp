/*
 * Keeps a table of texts in one row-major vector and paints it, with a current cell and a selected
 * block held apart from the texts. Mouse presses and arrow keys both end in MoveCurrent, which
 * sets the two together and emits clicked. The public setters change state and request a repaint
 * but emit nothing, so a caller can set the position from a clicked handler without a loop.
 */
#include "editor/textgrid.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

namespace corvane {

TTextGrid::TTextGrid(int columns, int rows, int cellSize, QWidget* parent)
    : QWidget(parent),
      FColumns(columns),
      FRows(rows),
      FCellSize(cellSize),
      FCells(static_cast<std::size_t>(columns * rows)) {
    setFocusPolicy(Qt::StrongFocus);
}

QRect TTextGrid::CellRect(int column, int row) const {
    return {column * Pitch(), row * Pitch(), FCellSize, FCellSize};
}

bool TTextGrid::Contains(int column, int row) const {
    return column >= 0 && column < FColumns && row >= 0 && row < FRows;
}

// The reference stays usable after the call: outside the grid it names a static empty string, and
// the vector keeps its size after construction.
const QString& TTextGrid::Cell(int column, int row) const {
    static const QString kNone;
    if (!Contains(column, row)) {
        return kNone;
    }
    // Row by row: with 5 columns, column 2 of row 1 is item 1 * 5 + 2 = 7.
    return FCells[static_cast<std::size_t>(row * FColumns + column)];
}

void TTextGrid::SetCell(int column, int row, const QString& text) {
    if (!Contains(column, row)) {
        return;
    }
    QString& cell = FCells[static_cast<std::size_t>(row * FColumns + column)];
    if (cell != text) {
        cell = text;
        update(CellRect(column, row));
    }
}

void TTextGrid::ClearCells() {
    for (int row = 0; row < FRows; ++row) {
        for (int column = 0; column < FColumns; ++column) {
            SetCell(column, row, QString());
        }
    }
}

// Takes numbers outside the grid too: a negative one means no current cell, which keyPressEvent
// relies on.
void TTextGrid::SetCurrentCell(int column, int row) {
    FCol = column;
    FRow = row;
    update();
}

void TTextGrid::SetSelection(int left, int top, int right, int bottom) {
    // Both corners are inclusive, so equal corners select one cell.
    FSelection = QRect(QPoint(left, top), QPoint(right, bottom));
    update();
}

void TTextGrid::SetLineColour(const QColor& colour) {
    FLineColour = colour;
    update();
}

void TTextGrid::SetCellColour(const QColor& colour) {
    FCellColour = colour;
    update();
}

// A target outside the grid changes nothing and emits nothing; pressing the current cell again
// still emits.
void TTextGrid::MoveCurrent(int column, int row) {
    if (!Contains(column, row)) {
        return;
    }
    SetCurrentCell(column, row);
    SetSelection(column, row, column, row);
    emit clicked();
}

void TTextGrid::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    // The cells are painted over this fill, and the pixel left between them forms the lines.
    painter.fillRect(event->rect(), FLineColour);
    painter.setFont(font());
    for (int row = 0; row < FRows; ++row) {
        for (int column = 0; column < FColumns; ++column) {
            const QRect cell = CellRect(column, row);
            if (!event->rect().intersects(cell)) {
                continue;
            }
            // With both corners at -1 the QRect still counts as one cell, so no selection is told
            // by its negative left.
            const bool selected = FSelection.left() >= 0 && FSelection.contains(column, row);
            painter.fillRect(cell, selected ? palette().color(QPalette::Highlight) : FCellColour);
            QString shown = Cell(column, row);
            if (shown.isEmpty()) {
                continue;
            }
            shown.remove(QChar('\t'));
            painter.setPen(selected ? palette().color(QPalette::HighlightedText) : Qt::black);
            painter.drawText(cell, Qt::AlignCenter, shown);
        }
    }
}

void TTextGrid::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        return;
    }
    setFocus(Qt::MouseFocusReason);
    const QPoint at = event->position().toPoint();
    // A line belongs to the cell before it: with a pitch of 17, x = 16 gives column 0 and x = 17
    // column 1.
    MoveCurrent(at.x() / Pitch(), at.y() / Pitch());
}

void TTextGrid::keyPressEvent(QKeyEvent* event) {
    // From no current cell, any move starts at the top-left cell.
    const int column = std::max(FCol, 0);
    const int row = std::max(FRow, 0);
    switch (event->key()) {
        case Qt::Key_Left:
            MoveCurrent(FCol < 0 ? 0 : column - 1, row);
            break;
        case Qt::Key_Right:
            MoveCurrent(FCol < 0 ? 0 : column + 1, row);
            break;
        case Qt::Key_Up:
            MoveCurrent(column, FRow < 0 ? 0 : row - 1);
            break;
        case Qt::Key_Down:
            MoveCurrent(column, FRow < 0 ? 0 : row + 1);
            break;
        default:
            QWidget::keyPressEvent(event);
            return;
    }
    // An arrow at the edge is consumed too, so it does not go on to the parent widget.
    event->accept();
}

}  // namespace corvane
