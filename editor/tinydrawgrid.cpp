#include "editor/tinydrawgrid.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <algorithm>

namespace corvane {

TTinyDrawGrid::TTinyDrawGrid(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
}

QRect TTinyDrawGrid::CellRect(int column, int row) const {
    return {column * kCellSize, row * kCellSize, kCellSize, kCellSize};
}

void TTinyDrawGrid::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    for (int row = 0; row < kRows; ++row) {
        for (int column = 0; column < kColumns; ++column) {
            const QRect cell = CellRect(column, row);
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
        painter.drawRect(CellRect(FCol, FRow).adjusted(2, 2, -4, -4));
    }
}

bool TTinyDrawGrid::MoveTo(int column, int row) {
    column = std::clamp(column, 0, kColumns - 1);
    row = std::clamp(row, 0, kRows - 1);
    if (column == FCol && row == FRow) {
        return false;
    }
    FCol = column;
    FRow = row;
    update();
    return true;
}

void TTinyDrawGrid::FollowPointer(const QPoint& position) {
    if (rect().contains(position)) {
        MoveTo(position.x() / kCellSize, position.y() / kCellSize);
    }
}

void TTinyDrawGrid::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        return;
    }
    setFocus(Qt::MouseFocusReason);
    FPressed = true;
    FollowPointer(event->position().toPoint());
}

void TTinyDrawGrid::mouseMoveEvent(QMouseEvent* event) {
    if (FPressed && (event->buttons() & Qt::LeftButton)) {
        FollowPointer(event->position().toPoint());
    }
}

void TTinyDrawGrid::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !FPressed) {
        return;
    }
    FPressed = false;
    emit clicked();
}

// The second press of a double click is not a press: the release after it raises
// nothing, so a double click toggles a cell once.
void TTinyDrawGrid::mouseDoubleClickEvent(QMouseEvent*) {}

void TTinyDrawGrid::keyPressEvent(QKeyEvent* event) {
    const bool control = event->modifiers() & Qt::ControlModifier;
    int column = FCol;
    int row = FRow;
    switch (event->key()) {
        case Qt::Key_Left:
            --column;
            break;
        case Qt::Key_Right:
            ++column;
            break;
        case Qt::Key_Up:
            --row;
            break;
        case Qt::Key_Down:
            ++row;
            break;
        case Qt::Key_Home:
            column = 0;
            row = control ? 0 : row;
            break;
        case Qt::Key_End:
            column = kColumns - 1;
            row = control ? kRows - 1 : row;
            break;
        case Qt::Key_PageUp:
            row = 0;
            break;
        case Qt::Key_PageDown:
            row = kRows - 1;
            break;
        default:
            QWidget::keyPressEvent(event);
            return;
    }
    event->accept();
    if (MoveTo(column, row)) {
        emit clicked();
    }
}

// The wheel moves the current cell only while the grid has the keyboard focus; a
// notch over the grid while typing elsewhere must not toggle a cell.
void TTinyDrawGrid::wheelEvent(QWheelEvent* event) {
    if (!hasFocus()) {
        event->ignore();
        return;
    }
    event->accept();
    FWheelAngle += event->angleDelta().y();
    while (FWheelAngle >= 120 || FWheelAngle <= -120) {
        const int step = FWheelAngle > 0 ? -1 : 1;  // away from the user: one row up
        FWheelAngle += step * 120;
        if (MoveTo(FCol, FRow + step)) {
            emit clicked();
        }
    }
}

}  // namespace corvane
