#include "widgets/textgrid.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

namespace corvane {

TextGrid::TextGrid(int columns, int rows, int cellSize, QWidget* parent)
    : QWidget(parent),
      columns_(columns),
      rows_(rows),
      cellSize_(cellSize),
      cells_(static_cast<std::size_t>(columns * rows)) {
    setFocusPolicy(Qt::StrongFocus);
}

QRect TextGrid::cellRect(int column, int row) const {
    return {column * pitch(), row * pitch(), cellSize_, cellSize_};
}

bool TextGrid::contains(int column, int row) const {
    return column >= 0 && column < columns_ && row >= 0 && row < rows_;
}

const QString& TextGrid::cell(int column, int row) const {
    // Static, so that the reference returned for a cell outside the grid stays valid after the
    // call.
    static const QString kNone;
    if (!contains(column, row)) {
        return kNone;
    }
    // Cells lie row after row: with 16 columns, column 3 of row 2 is at 2 * 16 + 3 = 35. setCell
    // must use the same formula.
    return cells_[static_cast<std::size_t>(row * columns_ + column)];
}

void TextGrid::setCell(int column, int row, const QString& text) {
    if (!contains(column, row)) {
        return;
    }
    QString& cell = cells_[static_cast<std::size_t>(row * columns_ + column)];
    // Unchanged text costs no repaint, so clearCells redraws just the cells that held something.
    if (cell != text) {
        cell = text;
        update(cellRect(column, row));
    }
}

void TextGrid::clearCells() {
    for (int row = 0; row < rows_; ++row) {
        for (int column = 0; column < columns_; ++column) {
            setCell(column, row, QString());
        }
    }
}

void TextGrid::setCellNamer(CellNamer namer) {
    namer_ = std::move(namer);
}

QString TextGrid::cellName(int column, int row) const {
    if (namer_) {
        return namer_(column, row);
    }
    QString name = cell(column, row);
    name.remove(QChar('\t'));
    return name;
}

void TextGrid::setCurrentCell(int column, int row) {
    column_ = column;
    row_ = row;
    update();
}

void TextGrid::setSelection(int left, int top, int right, int bottom) {
    // Built from two corner points, the rectangle includes both: equal corners select exactly one
    // cell.
    selection_ = QRect(QPoint(left, top), QPoint(right, bottom));
    update();
}

void TextGrid::setLineColour(const QColor& colour) {
    lineColour_ = colour;
    update();
}

void TextGrid::setCellColour(const QColor& colour) {
    cellColour_ = colour;
    update();
}

void TextGrid::moveCurrent(int column, int row) {
    if (!contains(column, row)) {
        return;
    }
    // Cell and selection are both set before the signal, so a slot connected to clicked sees the
    // new state.
    setCurrentCell(column, row);
    setSelection(column, row, column, row);
    emit clicked();
}

void TextGrid::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.fillRect(event->rect(), lineColour_);
    painter.setFont(font());
    for (int row = 0; row < rows_; ++row) {
        for (int column = 0; column < columns_; ++column) {
            const QRect area = cellRect(column, row);
            if (!event->rect().intersects(area)) {
                continue;
            }
            const bool selected = selection_.left() >= 0 && selection_.contains(column, row);
            painter.fillRect(area, selected ? palette().color(QPalette::Highlight) : cellColour_);
            QString shown = cell(column, row);
            if (shown.isEmpty()) {
                continue;
            }
            shown.remove(QChar('\t'));
            painter.setPen(selected ? palette().color(QPalette::HighlightedText) : Qt::black);
            painter.drawText(area, Qt::AlignCenter, shown);
        }
    }
    if (hasFocus()) {
        painter.setPen(QPen(Qt::black, 1, Qt::DotLine));
        painter.setBrush(Qt::NoBrush);
        const QRect frame = contains(column_, row_) ? cellRect(column_, row_).adjusted(1, 1, -2, -2)
                                                    : rect().adjusted(1, 1, -2, -2);
        painter.drawRect(frame);
    }
}

void TextGrid::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    update();
}

void TextGrid::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    update();
}

void TextGrid::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        return;
    }
    setFocus(Qt::MouseFocusReason);
    const QPoint at = event->position().toPoint();
    // Integer division gives the cell: with a pitch of 20, x = 45 is column 2. A press between two
    // cells counts for the one before it, and one beyond the last cell is dropped by moveCurrent.
    moveCurrent(at.x() / pitch(), at.y() / pitch());
}

void TextGrid::keyPressEvent(QKeyEvent* event) {
    // From no current cell, any move starts at the top-left cell.
    const int column = std::max(column_, 0);
    const int row = std::max(row_, 0);
    switch (event->key()) {
        case Qt::Key_Left:
            // With column_ at -1, column is already 0, so column - 1 would fall outside the grid
            // and the key would do nothing.
            moveCurrent(column_ < 0 ? 0 : column - 1, row);
            break;
        case Qt::Key_Right:
            moveCurrent(column_ < 0 ? 0 : column + 1, row);
            break;
        case Qt::Key_Up:
            moveCurrent(column, row_ < 0 ? 0 : row - 1);
            break;
        case Qt::Key_Down:
            moveCurrent(column, row_ < 0 ? 0 : row + 1);
            break;
        default:
            QWidget::keyPressEvent(event);
            return;
    }
    // An arrow key is accepted even at the edge, where moveCurrent does nothing, so it does not
    // pass on to the parent widget.
    event->accept();
}

}  // namespace corvane
