#pragma once
// An owner-drawn grid of 5 x 5 cells of 16 x 16 pixels with a current cell. It paints
// nothing itself; for each cell it asks its owner to paint (drawCell). It raises
// clicked when the left button is released after a press (the current cell follows
// the pointer while the button is held) and whenever the keyboard or the wheel moves
// the current cell. What the cells mean is its owner's business.

#include <QPainter>
#include <QString>
#include <QWidget>
#include <functional>

#include "ui/gridmoves.h"

namespace corvane {

class DrawGrid : public QWidget {
    Q_OBJECT
public:
    static constexpr int kColumns = 5;
    static constexpr int kRows = 5;
    static constexpr int kCellSize = 16;

    explicit DrawGrid(QWidget* parent = nullptr);

    int column() const { return column_; }
    int row() const { return row_; }
    QRect cellRect(int column, int row) const;
    // Asks for one cell to be painted again.
    void updateCell(int column, int row);
    // Asks for every cell to be painted again.
    void updateCells();
    // The owner paints nothing in the last pixels columns and rows of each cell: they show
    // the background. Repaints leave them out, so a control that overlaps the grid's last
    // column or row by them is not repainted with the grid. Default 0.
    void setUnpaintedEdge(int pixels);

    // What assistive tools read for a cell; the owner knows what the cells mean. An empty
    // namer (the default) names every cell with an empty text.
    using CellNamer = std::function<QString(int column, int row)>;
    void setCellNamer(CellNamer namer);
    QString cellName(int column, int row) const;
    // Does what a click on the cell does: makes it current and raises clicked.
    void clickCell(int column, int row);

signals:
    // Painting request for one cell, delivered while the painter is active.
    void drawCell(QPainter* painter, int column, int row, const QRect& rect);
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    bool moveTo(int column, int row);
    void follow(const ui::GridMove& move);
    void followPointer(const QPoint& position);

    int column_ = 0;
    int row_ = 0;
    bool pressed_ = false;
    int wheelAngle_ = 0;
    int unpaintedEdge_ = 0;
    CellNamer namer_;
};

}  // namespace corvane
