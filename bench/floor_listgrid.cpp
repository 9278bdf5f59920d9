// The interaction floor: a window of the editor's size with plain Qt controls where the
// editor has the ones the benchmark drives, in their places of the editor's layout table,
// each doing the least a user would see:
//   a list of 500 rows (ListBox1)                     Down moves the current row
//   a painted 5 x 5 grid of 16-pixel cells (TinyDrawGrid)  a click flips that cell
//   a painted 16 x 18 grid (TntStringGrid1)           holds one marker
//   two buttons (TntButton4, TntButton5)              move the marker one cell left or right
//   a drop-down list of 768 items (ComboBox8)         Down shows the next item

#include <QApplication>
#include <QComboBox>
#include <QFont>
#include <QListWidget>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPushButton>
#include <QStringList>
#include <QWidget>
#include <algorithm>
#include <array>

#include "floorwindow.h"
#include "ui/layout.h"

namespace {

// Shared by both grids: a set cell of the 5 x 5 grid and every cell behind the marker.
const QColor kCellColour(185, 209, 234);

// Pads with zeros to at least three digits, so 10 gives "00A" and 767 gives "2FF".
QString Hex3(int value) {
    return QStringLiteral("%1").arg(value, 3, 16, QChar('0')).toUpper();
}

// A click changes one flag and schedules a repaint of that cell alone; paintEvent then redraws
// from the flags, so nothing is drawn in the mouse handler.
class FlipGrid : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent* event) override {
        QPainter painter(this);
        painter.setPen(QPen(Qt::black, 1));
        for (int row = 0; row < 5; ++row) {
            for (int column = 0; column < 5; ++column) {
                // Keeps a click's cost to one cell: cells outside the exposed rectangle are
                // skipped.
                if (!event->rect().intersects(Cell(column, row))) {
                    continue;
                }
                painter.setBrush(cells_[Index(column, row)] ? kCellColour : QColor(0, 0, 255));
                // The one-pixel outline adds a pixel each way, so 14 covers 15 x 15 and leaves a
                // one-pixel gap in the 16-pixel pitch.
                painter.drawRect(16 * column, 16 * row, 14, 14);
            }
        }
    }

    void mouseReleaseEvent(QMouseEvent* event) override {
        const QPoint at = event->position().toPoint();
        // A release can arrive outside the widget after a press inside it. Such a point must not
        // reach the division below, where it would give a wrong cell.
        if (event->button() != Qt::LeftButton || !rect().contains(at)) {
            return;
        }
        // A release at (37, 20) gives column 2, row 1 and so index 7. The indices stay in range
        // while the widget is at most 80 pixels each way.
        const int column = at.x() / 16;
        const int row = at.y() / 16;
        cells_[Index(column, row)] = !cells_[Index(column, row)];
        update(Cell(column, row));
    }

private:
    static QRect Cell(int column, int row) { return {16 * column, 16 * row, 16, 16}; }
    static std::size_t Index(int column, int row) {
        return static_cast<std::size_t>(5 * row + column);
    }

    std::array<bool, 25> cells_{};
};

// The marker keeps to one row, and only its column changes, within 0 to 15.
class MarkerGrid : public QWidget {
public:
    using QWidget::QWidget;

    void Move(int step) {
        // At column 15 a step of 1 clamps back to 15, and the early return then spares a repaint.
        const int column = std::clamp(column_ + step, 0, 15);
        if (column == column_) {
            return;
        }
        // Both cells need repainting, the old one to erase the marker and the new one to draw it.
        update(Cell(column_));
        column_ = column;
        update(Cell(column_));
    }

protected:
    void paintEvent(QPaintEvent* event) override {
        QPainter painter(this);
        // This grey stays visible as the one-pixel lines between the 12-pixel cells.
        painter.fillRect(event->rect(), QColor(192, 192, 192));
        for (int row = 0; row < 18; ++row) {
            for (int column = 0; column < 16; ++column) {
                const QRect cell(13 * column, 13 * row, 12, 12);
                if (event->rect().intersects(cell)) {
                    painter.fillRect(cell, kCellColour);
                }
            }
        }
        // Drawn after the cells, whose fill would otherwise cover it.
        const QRect marker = Cell(column_);
        if (event->rect().intersects(marker)) {
            painter.setPen(Qt::black);
            painter.drawText(marker, Qt::AlignCenter, QStringLiteral("\u2191"));
        }
    }

private:
    static constexpr int kMarkerRow = 8;
    static QRect Cell(int column) { return {13 * column, 13 * kMarkerRow, 12, 12}; }

    int column_ = 7;
};

}  // namespace

// The window is declared after the application so that it is destroyed first, and it deletes its
// child widgets.
int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QWidget window;
    floorbench::SetUpWindow(window, QStringLiteral("Floor List and Grid 1.02"));

    const auto place = [](QWidget* widget, const char* name) {
        const corvane::ui::Rect& r = corvane::ui::ControlNamed(name).rect;
        widget->setGeometry(r.left, r.top, r.width, r.height);
    };

    auto* list = new QListWidget(&window);
    place(list, "ListBox1");
    QStringList rows;
    for (int n = 0; n < 500; ++n) {
        rows << Hex3(n);
    }
    list->addItems(rows);
    list->setCurrentRow(0);

    place(new FlipGrid(&window), "TinyDrawGrid");

    auto* markers = new MarkerGrid(&window);
    place(markers, "TntStringGrid1");
    QFont markerFont(QStringLiteral("DejaVu Serif"));
    markerFont.setPixelSize(11);
    markerFont.setBold(true);
    markers->setFont(markerFont);

    QFont arrowFont(QStringLiteral("DejaVu Sans"));
    arrowFont.setPixelSize(24);
    arrowFont.setBold(true);
    // The sign of the step picks both the arrow's caption and the direction of the move.
    const std::array<std::pair<const char*, int>, 2> buttons{
        {{"TntButton4", -1}, {"TntButton5", 1}}};
    for (const auto& [name, step] : buttons) {
        auto* button = new QPushButton(
            step < 0 ? QStringLiteral("\u21A4") : QStringLiteral("\u21A6"), &window);
        place(button, name);
        button->setFont(arrowFont);
        QObject::connect(button, &QPushButton::clicked, markers,
                         [markers, move = step] { markers->Move(move); });
    }

    auto* squads = new QComboBox(&window);
    place(squads, "ComboBox8");
    // The blank first item makes each index match its number: index 1 shows "001" and index 767
    // "2FF".
    QStringList items{QString()};
    for (int n = 1; n < 768; ++n) {
        items << Hex3(n);
    }
    squads->addItems(items);
    // Starts past the blank item, so the first Down shows "002".
    squads->setCurrentIndex(1);

    // Shown last, so the first frame already holds every control.
    window.show();
    return application.exec();
}
