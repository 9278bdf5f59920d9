// The stock window: the editor's layout built from stock Qt widgets only, doing the same
// work a user sees and nothing else. It is what any Qt program with this layout has to
// pay, so the editor's figures are held against it:
//   17 drop-down lists with the editor's item counts, a list of 500 rows, four check
//   boxes, sixteen labels, nine push buttons (eight arrows and Save), a painted 5 x 5
//   grid and a painted 16 x 18 preview with its axis numbers.
// Down in the list shows the next made-up record: 15 lists and 3 check boxes change,
// both grids repaint. A cell click flips the cell and repaints it and the preview; the
// +X and -X buttons move the preview's marks; the squad list's Down is QComboBox's own.

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFont>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPalette>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStringList>
#include <QWidget>
#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "floorwindow.h"

namespace {

const QColor kCaptionColour(185, 209, 234);

QString Hex(int value, int digits) {
    return QStringLiteral("%1").arg(value, digits, 16, QChar('0')).toUpper();
}

QString Decimal(int value) {
    return QStringLiteral("%1").arg(value, 2, 10, QChar('0'));
}

// A made-up value for field k of record n, below count.
int RecordValue(int n, int k, int count) {
    std::uint32_t h =
        static_cast<std::uint32_t>(n) * 2654435761U ^ static_cast<std::uint32_t>(k + 1) * 40503U;
    h ^= h >> 13;
    h *= 0x5bd1e995U;
    h ^= h >> 15;
    return static_cast<int>(h % static_cast<std::uint32_t>(count));
}

class FormationGrid : public QWidget {
public:
    using QWidget::QWidget;
    std::array<bool, 25> cells{};
    std::function<void()> changed;

    void Load(int record) {
        for (int k = 0; k < 25; ++k) {
            cells[static_cast<std::size_t>(k)] = RecordValue(record, 100 + k, 3) == 0;
        }
        update();
    }

protected:
    void paintEvent(QPaintEvent* event) override {
        QPainter painter(this);
        painter.setPen(QPen(Qt::black, 1));
        for (int row = 0; row < 5; ++row) {
            for (int column = 0; column < 5; ++column) {
                const QRect cell(16 * column, 16 * row, 16, 16);
                if (!event->rect().intersects(cell)) {
                    continue;
                }
                painter.setBrush(cells[static_cast<std::size_t>(5 * row + column)]
                                     ? kCaptionColour
                                     : QColor(0, 0, 255));
                painter.drawRect(16 * column, 16 * row, 14, 14);
            }
        }
    }

    void mouseReleaseEvent(QMouseEvent* event) override {
        const QPoint at = event->position().toPoint();
        if (event->button() != Qt::LeftButton || !rect().contains(at)) {
            return;
        }
        const int column = at.x() / 16;
        const int row = at.y() / 16;
        bool& cell = cells[static_cast<std::size_t>(5 * row + column)];
        cell = !cell;
        update(16 * column, 16 * row, 16, 16);
        changed();
    }
};

// The 16 x 18 preview with its row numbers on the left and column numbers below: the
// grid starts 16 pixels in, cells of 12 pixels on a pitch of 13.
class Preview : public QWidget {
public:
    Preview(const FormationGrid& formation, QWidget* parent)
        : QWidget(parent), formation_(formation) {}

    void Move(int step) {
        x_ = std::clamp(x_ + step, 0, 18);
        UpdateGrid();
    }
    // The axis numbers never change: only the grid is painted again.
    void UpdateGrid() { update(kGrid); }

protected:
    void paintEvent(QPaintEvent* event) override {
        QPainter painter(this);
        painter.fillRect(kGrid.intersected(event->rect()), QColor(192, 192, 192));
        painter.setPen(Qt::black);
        for (int row = 0; row < 18; ++row) {
            for (int column = 0; column < 16; ++column) {
                const QRect cell(16 + 13 * column, 13 * row, 12, 12);
                if (!event->rect().intersects(cell)) {
                    continue;
                }
                painter.fillRect(cell, kCaptionColour);
                if (Occupied(column, row)) {
                    painter.drawText(cell, Qt::AlignCenter, QStringLiteral("\u2191"));
                }
            }
        }
        if (!kGrid.contains(event->rect())) {
            painter.setFont(rowFont_);
            for (int k = 0; k < 18; ++k) {
                painter.drawText(QRect(0, 13 * (17 - k), 16, 12), Qt::AlignCenter, Decimal(k));
            }
            painter.setFont(columnFont_);
            for (int k = 0; k < 16; ++k) {
                painter.drawText(QRect(16 + 13 * k, 236, 16, 12), Qt::AlignLeft, Decimal(k));
            }
        }
    }

private:
    // The formation placed around (x_, 8), as drawn.
    bool Occupied(int column, int row) const {
        const int i = row - 8 + 2;
        const int j = column - x_ + 2;
        return i >= 0 && i < 5 && j >= 0 && j < 5 &&
               formation_.cells[static_cast<std::size_t>(5 * i + j)];
    }

    static constexpr QRect kGrid{16, 0, 208, 233};
    const FormationGrid& formation_;
    int x_ = 7;
    // The axis numbers are labels of the window's face in the editor, never bold: the
    // weight is set, or the painter would take the preview's bold arrows face for it.
    QFont rowFont_ = [this] {
        QFont f = parentWidget()->font();
        f.setBold(false);
        return f;
    }();
    QFont columnFont_ = [] {
        QFont f(QStringLiteral("Liberation Sans"));
        f.setPixelSize(7);
        f.setBold(false);
        return f;
    }();
};

struct ListPlace {
    const char* name;
    int left, top, width;
    int count;
    bool changes;  // whether Down shows a new value in it
};

// From the layout's table; the counts are the editor's (songs and maps as in the sample).
constexpr std::array<ListPlace, 17> kLists{{
    {"ComboBox2", 56, 104, 297, 512, true},
    {"ComboBox3", 56, 148, 105, 5, true},
    {"ComboBox4", 168, 148, 81, 2, false},
    {"ComboBox5", 168, 188, 185, 99, true},
    {"ComboBox6", 168, 224, 185, 99, true},
    {"ComboBox7", 56, 60, 193, 126, true},
    {"ComboBox8", 608, 152, 65, 768, true},
    {"ComboBox9", 672, 152, 65, 768, true},
    {"ComboBox10", 56, 16, 169, 256, true},
    {"ComboBox11", 232, 16, 57, 500, true},
    {"ComboBox12", 622, 192, 37, 5, true},
    {"ComboBox13", 686, 192, 37, 5, false},
    {"ComboBox14", 256, 148, 49, 256, true},
    {"ComboBox15", 304, 148, 49, 256, true},
    {"ComboBox16", 256, 60, 49, 256, true},
    {"ComboBox17", 304, 60, 49, 256, true},
    {"ComboBox1", 296, 16, 57, 512, true},
}};

struct LabelPlace {
    const char* text;
    int left, top;
};

constexpr std::array<LabelPlace, 14> kLabels{{
    {"After Event do", 56, 4},
    {"Next Scen.", 232, 4},
    {"Event Script", 296, 4},
    {"Map", 56, 48},
    {"Unknown", 256, 48},
    {"Unknown", 304, 48},
    {"ENTD", 56, 92},
    {"Weather Strength", 56, 136},
    {"Day Time", 168, 136},
    {"Portrait", 256, 136},
    {"Unit ID", 304, 136},
    {"First Song", 168, 176},
    {"Second Song", 168, 212},
    {"Allowed number of units", 616, 176},
}};

struct ButtonPlace {
    int left, top;
    char16_t arrow;
};

constexpr std::array<ButtonPlace, 8> kArrows{{
    {608, 0, u'\u21B0'},
    {660, 0, u'\u21A5'},
    {712, 0, u'\u21B1'},
    {608, 52, u'\u21A4'},
    {712, 52, u'\u21A6'},
    {608, 104, u'\u21BA'},
    {660, 104, u'\u21A7'},
    {712, 104, u'\u21BB'},
}};

QStringList Items(int count, int digits) {
    QStringList items;
    items.reserve(count);
    for (int n = 0; n < count; ++n) {
        items << Hex(n, digits);
    }
    return items;
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QWidget window;
    floorbench::SetUpWindow(window, QStringLiteral("Stock Window 1.02"));

    auto* scenarios = new QListWidget(&window);
    scenarios->setGeometry(0, 0, 49, 248);
    scenarios->setUniformItemSizes(true);
    scenarios->addItems(Items(500, 3));
    scenarios->setCurrentRow(0);

    std::vector<QComboBox*> lists;
    for (const ListPlace& place : kLists) {
        auto* list = new QComboBox(&window);
        list->setObjectName(QString::fromLatin1(place.name));
        list->setGeometry(place.left, place.top, place.width, 21);
        list->setMaxVisibleItems(8);
        list->addItems(Items(place.count, 3));
        lists.push_back(list);
    }

    std::vector<QCheckBox*> checks;
    for (int k = 0; k < 4; ++k) {
        auto* check = new QCheckBox(QStringLiteral("Remove object %1").arg(4 - k), &window);
        check->setGeometry(56, 228 - 16 * k, 105, 17);
        checks.push_back(check);
    }

    for (const LabelPlace& place : kLabels) {
        auto* label = new QLabel(QString::fromLatin1(place.text), &window);
        label->move(place.left, place.top);
        label->resize(label->sizeHint().width(), 13);
    }
    for (int slot = 0; slot < 2; ++slot) {
        auto* label = new QLabel(
            slot == 0 ? QStringLiteral("1st Squad") : QStringLiteral("2nd Squad"), &window);
        label->move(slot == 0 ? 612 : 678, 136);
        label->resize(label->sizeHint().width(), 13);
        label->setAutoFillBackground(true);
        QPalette colours = label->palette();
        colours.setColor(QPalette::Window,
                         slot == 0 ? QColor(Qt::yellow) : colours.color(QPalette::Button));
        label->setPalette(colours);
    }

    auto* formation = new FormationGrid(&window);
    formation->setGeometry(633, 25, 80, 80);
    auto* preview = new Preview(*formation, &window);
    preview->setGeometry(368, 0, 224, 248);
    QFont previewFont(QStringLiteral("DejaVu Serif"));
    previewFont.setPixelSize(11);
    previewFont.setBold(true);
    preview->setFont(previewFont);
    formation->changed = [preview] { preview->UpdateGrid(); };

    QFont arrowFont(QStringLiteral("DejaVu Sans"));
    arrowFont.setPixelSize(24);
    arrowFont.setBold(true);
    for (const ButtonPlace& place : kArrows) {
        auto* button = new QPushButton(QString(QChar(place.arrow)), &window);
        button->setGeometry(place.left, place.top, 25, 25);
        button->setFont(arrowFont);
        if (place.top == 52) {
            QObject::connect(button, &QPushButton::clicked, preview,
                             [preview, step = place.left < 660 ? -1 : 1] { preview->Move(step); });
        }
    }
    (new QPushButton(QStringLiteral("Save"), &window))->setGeometry(608, 220, 129, 25);

    const auto show = [&](int record) {
        for (std::size_t k = 0; k < kLists.size(); ++k) {
            const int value =
                kLists[k].changes ? RecordValue(record, static_cast<int>(k), kLists[k].count) : 0;
            QSignalBlocker quiet(lists[k]);
            lists[k]->setCurrentIndex(value);
        }
        // Three of the four boxes change between neighbouring records. The first record
        // has two boxes checked, as the sample's first scenario has, so the settled window
        // paints as many check marks as the editor's.
        for (int k = 0; k < 4; ++k) {
            const bool checked = record % 2 == 0 ? k >= 2 : k == 1;
            checks[static_cast<std::size_t>(k)]->setChecked(checked);
        }
        formation->Load(record);
        preview->UpdateGrid();
    };
    QObject::connect(scenarios, &QListWidget::currentRowChanged, &window, show);
    show(0);
    lists.front()->setFocus();

    window.show();
    return application.exec();
}
