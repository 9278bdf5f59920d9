#pragma once
// The 5 x 5 formation grid: cells of 16 x 16 pixels with a current cell. It paints
// nothing itself; for each cell it asks its owner to paint (drawCell). It raises
// clicked when the left button is released after a press (the current cell follows
// the pointer while the button is held) and whenever the keyboard or the wheel moves
// the current cell. It knows nothing of squads.

#include <QPainter>
#include <QWidget>

namespace corvane {

class TTinyDrawGrid : public QWidget {
    Q_OBJECT
public:
    static constexpr int kColumns = 5;
    static constexpr int kRows = 5;
    static constexpr int kCellSize = 16;

    explicit TTinyDrawGrid(QWidget* parent = nullptr);

    int Col() const { return FCol; }
    int Row() const { return FRow; }
    QRect CellRect(int column, int row) const;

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

private:
    bool MoveTo(int column, int row);
    void FollowPointer(const QPoint& position);

    int FCol = 0;
    int FRow = 0;
    bool FPressed = false;
    int FWheelAngle = 0;
};

}  // namespace corvane
