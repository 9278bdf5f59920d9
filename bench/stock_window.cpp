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
#include "ui/layout.h"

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

using corvane::ui::Control;
using corvane::ui::ControlKind;

// The rows of the editor's layout table of one kind.
std::vector<const Control*> Rows(ControlKind kind) {
    std::vector<const Control*> rows;
    for (const Control& control : corvane::ui::Controls()) {
        if (control.kind == kind) {
            rows.push_back(&control);
        }
    }
    return rows;
}

QString Caption(const Control& control) {
    return QString::fromStdString(control.caption);
}

void Place(QWidget* widget, const corvane::ui::Rect& r) {
    widget->setGeometry(r.left, r.top, r.width, r.height);
}

// Lists whose value Down leaves as it is, as on the sample's neighbouring scenarios.
bool Changes(const Control& list) {
    return list.name != "ComboBox4" && list.name != "ComboBox13";
}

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

    const Control& scenarioRow = corvane::ui::ControlNamed("ListBox1");
    auto* scenarios = new QListWidget(&window);
    Place(scenarios, scenarioRow.rect);
    scenarios->setUniformItemSizes(true);
    scenarios->addItems(Items(corvane::ui::ItemCount(scenarioRow.items), 3));
    scenarios->setCurrentRow(0);

    // The counts are the editor's (songs and maps as the sample has them).
    const std::vector<const Control*> listRows = Rows(ControlKind::DropDownList);
    std::vector<QComboBox*> lists;
    for (const Control* row : listRows) {
        auto* list = new QComboBox(&window);
        list->setObjectName(QString::fromStdString(row->name));
        Place(list, row->rect);
        list->setMaxVisibleItems(corvane::ui::kListVisibleRows);
        list->addItems(Items(corvane::ui::ItemCount(row->items), 3));
        lists.push_back(list);
    }

    // From the bottom one up, as the table has them.
    std::vector<QCheckBox*> checks;
    for (const Control* row : Rows(ControlKind::CheckBox)) {
        auto* check = new QCheckBox(Caption(*row), &window);
        Place(check, row->rect);
        checks.push_back(check);
    }

    for (const Control* row : Rows(ControlKind::Label)) {
        auto* label = new QLabel(Caption(*row), &window);
        label->move(row->rect.left, row->rect.top);
        label->resize(label->sizeHint().width(), row->rect.height);
    }
    bool firstSlot = true;
    for (const Control* row : Rows(ControlKind::SlotLabel)) {
        auto* label = new QLabel(Caption(*row), &window);
        label->move(row->rect.left, row->rect.top);
        label->resize(label->sizeHint().width(), row->rect.height);
        label->setAutoFillBackground(true);
        QPalette colours = label->palette();
        colours.setColor(QPalette::Window,
                         firstSlot ? QColor(Qt::yellow) : colours.color(QPalette::Button));
        label->setPalette(colours);
        firstSlot = false;
    }

    auto* formation = new FormationGrid(&window);
    Place(formation, corvane::ui::ControlNamed("TinyDrawGrid").rect);
    // The preview with its axis numbers: from the row numbers' left to the grid's right.
    const corvane::ui::Rect grid = corvane::ui::ControlNamed("TntStringGrid1").rect;
    const corvane::ui::Rect rowNumber = corvane::ui::ControlNamed("StaticText1").rect;
    auto* preview = new Preview(*formation, &window);
    preview->setGeometry(rowNumber.left, grid.top, grid.left + grid.width - rowNumber.left,
                         window.height());
    QFont previewFont(QStringLiteral("DejaVu Serif"));
    previewFont.setPixelSize(11);
    previewFont.setBold(true);
    preview->setFont(previewFont);
    formation->changed = [preview] { preview->UpdateGrid(); };

    QFont arrowFont(QStringLiteral("DejaVu Sans"));
    arrowFont.setPixelSize(24);
    arrowFont.setBold(true);
    for (const corvane::ui::ArrowMove& arrow : corvane::ui::kArrowMoves) {
        const Control& row = corvane::ui::ControlNamed(arrow.name);
        auto* button = new QPushButton(Caption(row).remove(QChar('\t')), &window);
        Place(button, row.rect);
        button->setFont(arrowFont);
        const bool minusX = arrow.move == corvane::SquadMove::MinusX;
        if (minusX || arrow.move == corvane::SquadMove::PlusX) {
            QObject::connect(button, &QPushButton::clicked, preview,
                             [preview, step = minusX ? -1 : 1] { preview->Move(step); });
        }
    }
    const Control& save = corvane::ui::ControlNamed("Button9");
    Place(new QPushButton(Caption(save), &window), save.rect);

    const auto show = [&](int record) {
        for (std::size_t k = 0; k < listRows.size(); ++k) {
            const int count = corvane::ui::ItemCount(listRows[k]->items);
            const int value =
                Changes(*listRows[k]) ? RecordValue(record, static_cast<int>(k), count) : 0;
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
