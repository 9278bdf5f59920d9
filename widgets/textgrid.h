#pragma once
// A display-only grid of text cells: cells of CellSize pixels each followed by a
// one-pixel line, so cell (row R, column C) starts at (Pitch * C, Pitch * R). It keeps
// a current cell and a selection like an editable grid, raises clicked when a click or
// an arrow key moves them, and paints the selected cells highlighted. While it has the
// focus a dotted frame shows where: inside the current cell, or inside the whole grid when
// there is none. Tabs in a cell's
// text take no room when painted, so what follows them stays centred in the cell.

#include <QColor>
#include <QRect>
#include <QString>
#include <QWidget>
#include <functional>
#include <vector>

namespace corvane {

class TextGrid : public QWidget {
    Q_OBJECT
public:
    TextGrid(int columns, int rows, int cellSize, QWidget* parent = nullptr);

    int columnCount() const { return columns_; }
    int rowCount() const { return rows_; }
    int pitch() const { return cellSize_ + 1; }
    QRect cellRect(int column, int row) const;

    const QString& cell(int column, int row) const;
    void setCell(int column, int row, const QString& text);
    void clearCells();

    // What assistive tools read for a cell. An empty namer (the default) reads the cell's
    // text without its tabs.
    using CellNamer = std::function<QString(int column, int row)>;
    void setCellNamer(CellNamer namer);
    QString cellName(int column, int row) const;

    int column() const { return column_; }
    int row() const { return row_; }
    // Selection as left, top, right, bottom cell numbers; (-1, -1, -1, -1) is none.
    QRect selection() const { return selection_; }
    void setCurrentCell(int column, int row);
    void setSelection(int left, int top, int right, int bottom);

    void setLineColour(const QColor& colour);
    void setCellColour(const QColor& colour);

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    bool contains(int column, int row) const;
    void moveCurrent(int column, int row);

    int columns_;
    int rows_;
    int cellSize_;
    std::vector<QString> cells_;
    int column_ = 0;
    int row_ = 0;
    QRect selection_{QPoint(0, 0), QPoint(0, 0)};
    QColor lineColour_{Qt::lightGray};
    QColor cellColour_{Qt::white};
    CellNamer namer_;
};

}  // namespace corvane
