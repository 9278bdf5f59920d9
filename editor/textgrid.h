#pragma once
// A display-only grid of text cells: cells of CellSize pixels each followed by a
// one-pixel line, so cell (row R, column C) starts at (Pitch * C, Pitch * R). It keeps
// a current cell and a selection like an editable grid, raises clicked when a click or
// an arrow key moves them, and paints the selected cells highlighted. Tabs in a cell's
// text take no room when painted, so what follows them stays centred in the cell.

#include <QColor>
#include <QRect>
#include <QString>
#include <QWidget>
#include <vector>

namespace corvane {

class TTextGrid : public QWidget {
    Q_OBJECT
public:
    TTextGrid(int columns, int rows, int cellSize, QWidget* parent = nullptr);

    int ColCount() const { return FColumns; }
    int RowCount() const { return FRows; }
    int Pitch() const { return FCellSize + 1; }
    QRect CellRect(int column, int row) const;

    const QString& Cell(int column, int row) const;
    void SetCell(int column, int row, const QString& text);
    void ClearCells();

    int Col() const { return FCol; }
    int Row() const { return FRow; }
    // Selection as left, top, right, bottom cell numbers; (-1, -1, -1, -1) is none.
    QRect Selection() const { return FSelection; }
    void SetCurrentCell(int column, int row);
    void SetSelection(int left, int top, int right, int bottom);

    void SetLineColour(const QColor& colour);
    void SetCellColour(const QColor& colour);

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool Contains(int column, int row) const;
    void MoveCurrent(int column, int row);

    int FColumns;
    int FRows;
    int FCellSize;
    std::vector<QString> FCells;
    int FCol = 0;
    int FRow = 0;
    QRect FSelection{QPoint(0, 0), QPoint(0, 0)};
    QColor FLineColour{Qt::lightGray};
    QColor FCellColour{Qt::white};
};

}  // namespace corvane
