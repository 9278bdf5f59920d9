#include "widgets/drawgrid.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <algorithm>
#include <optional>

namespace corvane {

DrawGrid::DrawGrid(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
}

QRect DrawGrid::cellRect(int column, int row) const {
    return {column * kCellSize, row * kCellSize, kCellSize, kCellSize};
}

void DrawGrid::setCellNamer(CellNamer namer) {
    namer_ = std::move(namer);
}

QString DrawGrid::cellName(int column, int row) const {
    return namer_ ? namer_(column, row) : QString();
}

void DrawGrid::clickCell(int column, int row) {
    moveTo(column, row);
    emit clicked();
}

void DrawGrid::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    for (int row = 0; row < kRows; ++row) {
        for (int column = 0; column < kColumns; ++column) {
            const QRect cell = cellRect(column, row);
            if (!event->rect().intersects(cell)) {
                continue;
            }
            painter.save();
            painter.setClipRect(cell);
            emit drawCell(&painter, column, row, cell);
            painter.restore();
        }
    }
    if (hasFocus()) {
        // Where the keyboard is: a dotted frame inside the current cell.
        painter.setPen(QPen(Qt::white, 1, Qt::DotLine));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(cellRect(column_, row_).adjusted(2, 2, -4, -4));
    }
}

void DrawGrid::updateCell(int column, int row) {
    update(cellRect(column, row).adjusted(0, 0, -unpaintedEdge_, -unpaintedEdge_));
}

void DrawGrid::updateCells() {
    update(0, 0, kColumns * kCellSize - unpaintedEdge_, kRows * kCellSize - unpaintedEdge_);
}

void DrawGrid::setUnpaintedEdge(int pixels) {
    unpaintedEdge_ = std::clamp(pixels, 0, kCellSize - 1);
}

// The focus shows as a frame inside the current cell, so only that cell is painted again
// (QWidget would repaint the whole grid).
void DrawGrid::focusInEvent(QFocusEvent*) {
    updateCell(column_, row_);
}

void DrawGrid::focusOutEvent(QFocusEvent*) {
    updateCell(column_, row_);
}

bool DrawGrid::moveTo(int column, int row) {
    column = std::clamp(column, 0, kColumns - 1);
    row = std::clamp(row, 0, kRows - 1);
    if (column == column_ && row == row_) {
        return false;
    }
    // Only the two cells whose look changes: the one left and the one now current.
    updateCell(column_, row_);
    column_ = column;
    row_ = row;
    updateCell(column_, row_);
    if (hasFocus()) {
        // Assistive tools follow the keyboard from cell to cell.
        QAccessibleEvent event(this, QAccessible::Focus);
        event.setChild(row_ * kColumns + column_);
        QAccessible::updateAccessibility(&event);
    }
    return true;
}

void DrawGrid::followPointer(const QPoint& position) {
    if (rect().contains(position)) {
        moveTo(position.x() / kCellSize, position.y() / kCellSize);
    }
}

void DrawGrid::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        return;
    }
    setFocus(Qt::MouseFocusReason);
    pressed_ = true;
    followPointer(event->position().toPoint());
}

void DrawGrid::mouseMoveEvent(QMouseEvent* event) {
    if (pressed_ && (event->buttons() & Qt::LeftButton)) {
        followPointer(event->position().toPoint());
    }
}

void DrawGrid::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !pressed_) {
        return;
    }
    pressed_ = false;
    emit clicked();
}

// The second press of a double click is not a press: the release after it raises
// nothing, so a double click toggles a cell once.
void DrawGrid::mouseDoubleClickEvent(QMouseEvent*) {}

namespace {

std::optional<ui::GridKey> gridKey(int key) {
    switch (key) {
        case Qt::Key_Left:
            return ui::GridKey::Left;
        case Qt::Key_Right:
            return ui::GridKey::Right;
        case Qt::Key_Up:
            return ui::GridKey::Up;
        case Qt::Key_Down:
            return ui::GridKey::Down;
        case Qt::Key_Home:
            return ui::GridKey::Home;
        case Qt::Key_End:
            return ui::GridKey::End;
        case Qt::Key_PageUp:
            return ui::GridKey::PageUp;
        case Qt::Key_PageDown:
            return ui::GridKey::PageDown;
        default:
            return std::nullopt;
    }
}

}  // namespace

// The keys and the wheel move the current cell by the rule of every front end
// (ui/gridmoves.h); each move raises clicked.
void DrawGrid::follow(const ui::GridMove& move) {
    if (move.toggles && moveTo(move.cell.column, move.cell.row)) {
        emit clicked();
    }
}

void DrawGrid::keyPressEvent(QKeyEvent* event) {
    const std::optional<ui::GridKey> key = gridKey(event->key());
    if (!key) {
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
    const bool control = event->modifiers() & Qt::ControlModifier;
    follow(ui::MoveByKey({column_, row_}, *key, control, {kColumns, kRows}));
}

// The wheel moves the current cell only while the grid has the keyboard focus; a
// notch over the grid while typing elsewhere must not toggle a cell.
void DrawGrid::wheelEvent(QWheelEvent* event) {
    if (!hasFocus()) {
        event->ignore();
        return;
    }
    event->accept();
    for (int notches = ui::TakeWheelNotches(wheelAngle_, event->angleDelta().y()); notches != 0;
         notches += notches > 0 ? -1 : 1) {
        follow(ui::MoveByNotch({column_, row_}, notches > 0, {kColumns, kRows}));
    }
}

}  // namespace corvane
