// What the window paints again after an edit: the controls that show something new and
// nothing that merely touches them, and in the grids only the cells that changed.

#include <QCheckBox>
#include <QCoreApplication>
#include <QHash>
#include <QLabel>
#include <QListWidget>
#include <QPaintEvent>
#include <QRegion>
#include <QTest>
#include <memory>

#include "editor/editorwindow.h"
#include "windowfixture.h"

using namespace corvane;
using corvane::testing::Child;
using corvane::testing::ClickRow;

namespace {

// The region each watched control was asked to paint.
class PaintLog : public QObject {
public:
    explicit PaintLog(const QList<QWidget*>& controls) {
        for (QWidget* control : controls) {
            control->installEventFilter(this);
        }
    }
    QRegion Painted(QWidget* control) const { return painted_.value(control); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            painted_[static_cast<QWidget*>(watched)] += static_cast<QPaintEvent*>(event)->region();
        }
        return false;
    }

private:
    QHash<QWidget*, QRegion> painted_;
};

// What a control shows that an edit can change.
QString Shown(QWidget* control) {
    if (auto* list = qobject_cast<PickList*>(control)) {
        return QStringLiteral("%1 %2 %3 %4")
            .arg(list->currentIndex())
            .arg(list->placeholderText())
            .arg(list->isVisible())
            .arg(list->isEnabled());
    }
    if (auto* box = qobject_cast<QCheckBox*>(control)) {
        return box->isChecked() ? QStringLiteral("checked") : QStringLiteral("clear");
    }
    if (auto* label = qobject_cast<QLabel*>(control)) {
        return label->text() + label->palette().color(QPalette::Window).name();
    }
    return QStringLiteral("%1 %2").arg(control->isVisible()).arg(control->isEnabled());
}

QStringList Preview(const TextGrid* grid) {
    QStringList cells;
    for (int row = 0; row < grid->rowCount(); ++row) {
        for (int column = 0; column < grid->columnCount(); ++column) {
            cells << grid->cell(column, row);
        }
    }
    return cells;
}

// The preview cells whose text differs between before and after.
QRegion ChangedCells(const TextGrid* grid, const QStringList& before, const QStringList& after) {
    QRegion cells;
    for (int k = 0; k < before.size(); ++k) {
        if (before[k] != after[k]) {
            cells += grid->cellRect(k % grid->columnCount(), k / grid->columnCount());
        }
    }
    return cells;
}

void PaintPending() {
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

}  // namespace

class WindowRepaintTest : public corvane::testing::SampleWindowTest {
    Q_OBJECT
private slots:
    void downRepaintsOnlyWhatChanged();
    void cellClickRepaintsOnlyChangedCells();
    void arrowClicksRepaintNotTheGrid();

private:
    bool Start();
    QList<QWidget*> Controls() const {
        return FRow->window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    }
};

bool WindowRepaintTest::Start() {
    Window() = std::make_unique<EditorWindow>();
    Window()->show();
    if (!QTest::qWaitForWindowExposed(Window().get())) {
        return false;
    }
    PaintPending();
    return true;
}

// Down through several scenarios: every control whose value changed is painted again,
// and no other control is, though the labels and check boxes touch the lists and each
// other and the arrow buttons touch the formation grid.
void WindowRepaintTest::downRepaintsOnlyWhatChanged() {
    QVERIFY(Start());
    auto* scenarios = Child<QListWidget>(Window().get(), "ListBox1");
    QWidget* formation = Child<QWidget>(Window().get(), "TinyDrawGrid");
    QWidget* preview = Child<QWidget>(Window().get(), "TntStringGrid1");
    ClickRow(scenarios, 0);
    PaintPending();
    int unchangedNextToChanged = 0;
    for (int step = 0; step < 4; ++step) {
        const QList<QWidget*> controls = Controls();
        QHash<QWidget*, QString> before;
        for (QWidget* control : controls) {
            before[control] = Shown(control);
        }
        PaintLog log(controls);
        QTest::keyClick(scenarios, Qt::Key_Down);
        PaintPending();
        QCOMPARE(scenarios->currentRow(), step + 1);
        for (QWidget* control : controls) {
            if (control == scenarios || control == formation || control == preview) {
                continue;
            }
            const bool changed = Shown(control) != before[control];
            // Lists side by side share an edge column, where the right one's rounded
            // corners are drawn over the left one's edge: that column is painted with
            // either list.
            QRegion painted = log.Painted(control);
            if (!changed && qobject_cast<PickList*>(control) != nullptr) {
                for (QWidget* other : controls) {
                    if (other != control && qobject_cast<PickList*>(other) != nullptr &&
                        Shown(other) != before[other]) {
                        painted -= other->geometry().translated(-control->pos());
                    }
                }
            }
            QVERIFY2(changed == !painted.isEmpty() || !control->isVisible(),
                     qPrintable(QStringLiteral("scenario %1: %2 %3 but was %4")
                                    .arg(step + 1)
                                    .arg(control->objectName())
                                    .arg(changed ? "changed" : "did not change")
                                    .arg(painted.isEmpty() ? "not painted" : "painted")));
            if (!changed) {
                for (QWidget* other : controls) {
                    const bool touches = other != control && other->isVisible() &&
                                         other->geometry().intersects(control->geometry());
                    if (touches && Shown(other) != before[other]) {
                        ++unchangedNextToChanged;
                    }
                }
            }
        }
        QVERIFY(!log.Painted(formation).isEmpty());
    }
    // The steps above must have tried the overlaps: a label or check box that stayed as it
    // was beside a control that changed.
    QVERIFY(unchangedNextToChanged > 0);
}

// A formation cell clicked: the grid paints that cell and the one the keyboard frame
// left, the preview only its cells whose text changed, and nothing else is painted.
void WindowRepaintTest::cellClickRepaintsOnlyChangedCells() {
    QVERIFY(Start());
    auto* formation = Child<DrawGrid>(Window().get(), "TinyDrawGrid");
    auto* preview = Child<TextGrid>(Window().get(), "TntStringGrid1");
    const auto centre = [formation](int column, int row) {
        return formation->cellRect(column, row).center();
    };
    // The first click also gives the grid the focus.
    QTest::mouseClick(formation, Qt::LeftButton, {}, centre(1, 2));
    PaintPending();
    for (const QPoint& cell : {QPoint(3, 2), QPoint(4, 4), QPoint(1, 2)}) {
        const QPoint left(formation->column(), formation->row());
        const QStringList before = Preview(preview);
        const QList<QWidget*> controls = Controls();
        PaintLog log(controls);
        QTest::mouseClick(formation, Qt::LeftButton, {}, centre(cell.x(), cell.y()));
        PaintPending();
        const QRegion changed = ChangedCells(preview, before, Preview(preview));
        QVERIFY2(!changed.isEmpty(), "the click moved nothing in the preview");
        QVERIFY(!log.Painted(preview).isEmpty());
        QVERIFY2((log.Painted(preview) - changed).isEmpty(),
                 "the preview painted cells that stayed");
        const QRegion cells = QRegion(formation->cellRect(cell.x(), cell.y())) +
                              formation->cellRect(left.x(), left.y());
        QVERIFY(!log.Painted(formation).isEmpty());
        QVERIFY2((log.Painted(formation) - cells).isEmpty(), "the grid painted other cells");
        for (QWidget* control : controls) {
            if (control != formation && control != preview) {
                QVERIFY2(log.Painted(control).isEmpty(), qPrintable(control->objectName()));
            }
        }
    }
}

// The arrow buttons beside and below the formation grid meet its last column and row: a
// click on each moves or turns the squad, which the preview shows, and the grid, whose
// formation stays as it was, is not painted again. The clicks go to the window, which
// finds the control under the pointer, at the point where arrow and grid meet if any.
void WindowRepaintTest::arrowClicksRepaintNotTheGrid() {
    QVERIFY(Start());
    auto* formation = Child<DrawGrid>(Window().get(), "TinyDrawGrid");
    auto* preview = Child<TextGrid>(Window().get(), "TntStringGrid1");
    for (const char* name :
         {"TntButton5", "TntButton4", "TntButton7", "TntButton8", "TntButton2", "TntButton6"}) {
        auto* arrow = Child<ArrowButton>(Window().get(), name);
        const QRect met = arrow->geometry().intersected(formation->geometry());
        const QPoint at = met.isEmpty() ? arrow->geometry().center() : met.center();
        const QList<QWidget*> controls = Controls();
        PaintLog log(controls);
        QTest::mouseClick(Window()->windowHandle(), Qt::LeftButton, {}, at);
        PaintPending();
        QVERIFY2(!log.Painted(arrow).isEmpty(), name);
        QVERIFY2(!log.Painted(preview).isEmpty(), name);
        QVERIFY2(log.Painted(formation).isEmpty(), name);
    }
}

QTEST_MAIN(WindowRepaintTest)
#include "tst_window_repaint.moc"
