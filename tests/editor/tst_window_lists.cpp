// The window's lists as a user works them: typed search in the closed and the open
// drop-down list and in the scenario list (timed by a clock the test sets), the open list's
// rows, picking the selected item again, the wheel, Space, and texts too wide for their list.

#include <QAbstractItemView>
#include <QApplication>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>
#include <memory>

#include "editor/editorwindow.h"
#include "model/fieldtable.h"
#include "samplegen.h"
#include "tst_commit_common.h"
#include "widgets/searchlist.h"
#include "windowfixture.h"

using namespace corvane;
using namespace corvane::testing;

namespace {

// One typed key: the character ('_' stands for Space), the clock when it is typed, and
// the item the list must show after it.
struct Key {
    QChar character;
    qint64 at;
    int index;
};
using Keys = QList<Key>;

}  // namespace

Q_DECLARE_METATYPE(Keys)

class WindowListsTest : public SampleWindowTest {
    Q_OBJECT

private slots:
    void typedSearch_data();
    void typedSearch();
    void scenarioListSearch_data();
    void scenarioListSearch();
    void openListRows_data();
    void openListRows();
    void repick_data();
    void repick();
    void wheel_data();
    void wheel();
    void spaceOpens();
    void enterWritesNothing();
    void elidedText_data();
    void elidedText();
    void controlBytesOnOneRow();

private:
    EditorWindow& Start();
    PickList* List(const char* name) { return Child<PickList>(Window().get(), name); }
};

EditorWindow& WindowListsTest::Start() {
    Window() = std::make_unique<EditorWindow>();
    Window()->show();
    if (!QTest::qWaitForWindowExposed(Window().get())) {
        QTest::qFail("window not shown", __FILE__, __LINE__);
    }
    return *Window();
}

void WindowListsTest::typedSearch_data() {
    QTest::addColumn<QString>("list");
    QTest::addColumn<bool>("open");
    QTest::addColumn<int>("start");  // item picked before typing; -1 keeps the stored one
    QTest::addColumn<Keys>("keys");

    for (const bool open : {false, true}) {
        const char* how = open ? "open" : "closed";
        // Scenario 0 shows squad 001 in ComboBox8 and the action 0x80 in ComboBox10.
        QTest::addRow("%s: 0, 0, A within the interval", how)
            << "ComboBox8" << open << 5 << Keys{{'0', 0, 1}, {'0', 100, 1}, {'A', 200, 10}};
        QTest::addRow("%s: 0 and 1 499 ms apart", how)
            << "ComboBox8" << open << -1 << Keys{{'0', 0, 1}, {'1', 499, 0x10}};
        QTest::addRow("%s: 0 and 1 500 ms apart", how)
            << "ComboBox8" << open << -1 << Keys{{'0', 0, 1}, {'1', 500, 0x100}};
        QTest::addRow("%s: the interval counts from the last key", how)
            << "ComboBox8" << open << -1
            << Keys{{'0', 0, 1}, {'0', 400, 1}, {'2', 800, 0x2}, {'1', 1300, 0x100}};
        QTest::addRow("%s: nothing begins with it", how)
            << "ComboBox8" << open << -1 << Keys{{'Z', 0, 1}, {'3', 100, 1}};
        QTest::addRow("%s: lower case finds upper case", how)
            << "ComboBox14" << open << -1 << Keys{{'f', 0, 0xF0}, {'e', 10, 0xFE}};
        QTest::addRow("%s: upper case finds mixed case", how)
            << "ComboBox3" << open << -1
            << Keys{{'V', 0, 4}, {'S', 600, 3}, {'T', 700, 3}, {'w', 1300, 1}};
        QTest::addRow("%s: a space inside the prefix", how)
            << "ComboBox10" << open << -1
            << Keys{{'g', 0, 0x80},   {'o', 50, 0x80},  {'_', 100, 0x80}, {'t', 150, 0x80},
                    {'o', 200, 0x80}, {'_', 250, 0x80}, {'n', 300, 0x81}};
    }
}

// Each key selects the first item that begins with all keys typed within 500 ms of each
// other; the list's event follows each change of selection and nothing else, and for the
// squad list the editor loads the squad chosen.
void WindowListsTest::typedSearch() {
    QFETCH(QString, list);
    QFETCH(bool, open);
    QFETCH(int, start);
    QFETCH(Keys, keys);

    EditorWindow& window = Start();
    PickList* picks = List(qPrintable(list));
    if (start >= 0) {
        ChooseItem(picks, start);
        QCOMPARE(picks->currentIndex(), start);
    }
    qint64 now = 100000;
    picks->setKeyClock([&now] { return now; });
    if (open) {
        QTest::keyClick(picks, Qt::Key_Down, Qt::AltModifier);
        QVERIFY(picks->view()->isVisible());
    }
    QWidget* target = open ? static_cast<QWidget*>(picks->view()) : picks;
    const qint64 origin = now;
    QSignalSpy events(picks, &QComboBox::activated);
    int before = picks->currentIndex();
    int changes = 0;
    for (const Key& key : keys) {
        now = origin + key.at;
        const QChar typed = key.character == '_' ? QChar(' ') : key.character;
        QTest::keyClick(target, typed.toLatin1());
        const QString where = QStringLiteral("after '%1' at %2 ms").arg(typed).arg(key.at);
        QVERIFY2(picks->currentIndex() == key.index,
                 qPrintable(where + QStringLiteral(": item %1").arg(picks->currentIndex())));
        if (key.index != before) {
            ++changes;
            QVERIFY2(events.size() == changes, qPrintable(where + ": no event"));
            QCOMPARE(events.back().at(0).toInt(), key.index);
        }
        QVERIFY2(events.size() == changes, qPrintable(where + ": an event without a change"));
        before = key.index;
        if (open) {
            QVERIFY2(picks->view()->isVisible(), qPrintable(where + ": the list closed"));
            QCOMPARE(picks->view()->currentIndex().row(), key.index);
        } else {
            QVERIFY2(!picks->view()->isVisible(), qPrintable(where + ": the list opened"));
        }
        if (list == QLatin1String("ComboBox8")) {
            QCOMPARE(window.session().SquadRecord(0), key.index);
        }
    }
    if (open) {
        // Return on the item the keys selected closes the list and raises nothing more.
        QTest::keyClick(picks->view(), Qt::Key_Return);
        QVERIFY(!picks->view()->isVisible());
        QCOMPARE(events.size(), changes);
        QCOMPARE(picks->currentIndex(), before);
    }
}

void WindowListsTest::scenarioListSearch_data() {
    QTest::addColumn<Keys>("keys");
    // The list's rows are 000 to 1F3, and row 000 is chosen at start-up.
    QTest::addRow("1, F within the interval") << Keys{{'1', 0, 0x100}, {'f', 100, 0x1F0}};
    QTest::addRow("the chosen row begins with the key") << Keys{{'0', 0, 0}, {'0', 100, 0}};
    QTest::addRow("1, 1 within the interval") << Keys{{'1', 0, 0x100}, {'1', 100, 0x110}};
    QTest::addRow("1, 1 500 ms apart") << Keys{{'1', 0, 0x100}, {'1', 500, 0x100}};
    QTest::addRow("a key after a pause") << Keys{{'1', 0, 0x100}, {'0', 600, 0}};
    QTest::addRow("nothing begins with it") << Keys{{'1', 0, 0x100}, {'G', 100, 0x100}};
    QTest::addRow("past the last row") << Keys{{'1', 0, 0x100}, {'f', 10, 0x1F0}, {'4', 20, 0x1F0}};
}

// The scenario list searches as the drop-down lists do, not by cycling through the rows
// that begin with a repeated key; the window shows the scenario each key selects, and a key
// that keeps the row changes nothing.
void WindowListsTest::scenarioListSearch() {
    QFETCH(Keys, keys);

    EditorWindow& window = Start();
    auto* list = Child<SearchList>(&window, "ListBox1");
    qint64 now = 100000;
    list->setKeyClock([&now] { return now; });
    list->setFocus();
    QSignalSpy changes(list, &QListWidget::currentRowChanged);
    const qint64 origin = now;
    int before = list->currentRow();
    int changed = 0;
    for (const Key& key : keys) {
        now = origin + key.at;
        QTest::keyClick(list, key.character.toLatin1());
        const QString where = QStringLiteral("after '%1' at %2 ms").arg(key.character).arg(key.at);
        QVERIFY2(list->currentRow() == key.index,
                 qPrintable(where + QStringLiteral(": row %1").arg(list->currentRow(), 0, 16)));
        QCOMPARE(window.session().ScenarioIndex(), key.index);
        changed += key.index != before ? 1 : 0;
        QVERIFY2(changes.size() == changed, qPrintable(where + ": changes do not follow keys"));
        before = key.index;
    }
}

void WindowListsTest::openListRows_data() {
    QTest::addColumn<QString>("list");
    QTest::addColumn<int>("rows");

    QTest::newRow("ComboBox8, 768 items") << "ComboBox8" << 8;
    QTest::newRow("ComboBox10, 256 items") << "ComboBox10" << 8;
    QTest::newRow("ComboBox7, 126 items") << "ComboBox7" << 8;
    QTest::newRow("ComboBox3, 5 items") << "ComboBox3" << 5;
    QTest::newRow("ComboBox4, 2 items") << "ComboBox4" << 2;
    QTest::newRow("ComboBox13, 5 items") << "ComboBox13" << 5;
}

// The open list shows as many rows of 13 pixels as it has items, eight at most, beside
// the box and as wide as it, with the selected item among the rows shown.
void WindowListsTest::openListRows() {
    QFETCH(QString, list);
    QFETCH(int, rows);

    Start();
    PickList* picks = List(qPrintable(list));
    QTest::keyClick(picks, Qt::Key_Down, Qt::AltModifier);
    QAbstractItemView* view = picks->view();
    QVERIFY(view->isVisible());
    QCOMPARE(view->viewport()->height(), 13 * rows);
    for (int row : {0, picks->count() - 1}) {
        QCOMPARE(view->visualRect(picks->model()->index(row, 0)).height(), 13);
    }
    QWidget* popup = view->window();
    // Below the box or above it, overlapping no more than the box's edge row.
    const QRect box(picks->mapToGlobal(QPoint(0, 1)), picks->size() - QSize(0, 2));
    QVERIFY2(!popup->geometry().intersects(box), "the open list covers its box");
    QCOMPARE(popup->width(), picks->width());
    QVERIFY(view->viewport()->rect().contains(view->visualRect(view->currentIndex())));
    QTest::keyClick(view, Qt::Key_Escape);
    QVERIFY(!view->isVisible());
}

void WindowListsTest::repick_data() {
    QTest::addColumn<QString>("gesture");
    QTest::addColumn<int>("index");  // ComboBox8's item afterwards
    QTest::addColumn<int>("slot");   // the slot edited afterwards

    // Scenario 0, second slot selected, ComboBox8 on squad 001; "clickN" clicks item N.
    QTest::newRow("Return on the selected item") << "Return" << 1 << 1;
    QTest::newRow("click on the selected item") << "click1" << 1 << 1;
    QTest::newRow("down and back up, then Return") << "Down Up Return" << 1 << 1;
    QTest::newRow("Return after moving down") << "Down Return" << 2 << 0;
    QTest::newRow("click on the next item") << "click2" << 2 << 0;
}

// Picking the item that is already selected changes nothing and raises no event, so the
// second slot stays the one being edited; picking another item switches to the first.
void WindowListsTest::repick() {
    QFETCH(QString, gesture);
    QFETCH(int, index);
    QFETCH(int, slot);

    EditorWindow& window = Start();
    QTest::mouseClick(Child<QWidget>(&window, "Label9"), Qt::LeftButton);
    QCOMPARE(window.session().SquadSlot(), 1);
    PickList* squads = List("ComboBox8");
    QSignalSpy events(squads, &QComboBox::activated);
    QTest::keyClick(squads, Qt::Key_Down, Qt::AltModifier);
    QAbstractItemView* view = squads->view();
    QVERIFY(view->isVisible());
    for (const QString& step : gesture.split(' ')) {
        if (step.startsWith(QLatin1String("click"))) {
            const QModelIndex item = squads->model()->index(step.mid(5).toInt(), 0);
            QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                              view->visualRect(item).center());
        } else {
            QTest::keyClick(view, step == QLatin1String("Return") ? Qt::Key_Return
                                  : step == QLatin1String("Down") ? Qt::Key_Down
                                                                  : Qt::Key_Up);
        }
    }
    QVERIFY(!view->isVisible());
    QCOMPARE(squads->currentIndex(), index);
    QCOMPARE(events.size(), index == 1 ? 0 : 1);
    QCOMPARE(window.session().SquadSlot(), slot);
    QCOMPARE(window.session().SquadRecord(0), index);
}

void WindowListsTest::wheel_data() {
    QTest::addColumn<QString>("list");
    QTest::addColumn<int>("offset");  // byte of scenario 0 the list shows
    QTest::addColumn<bool>("focused");

    QTest::newRow("ComboBox7 without the focus") << "ComboBox7" << 2 << false;
    QTest::newRow("ComboBox14 without the focus") << "ComboBox14" << 13 << false;
    QTest::newRow("ComboBox7 with the focus") << "ComboBox7" << 2 << true;
    QTest::newRow("ComboBox14 with the focus") << "ComboBox14" << 13 << true;
}

// Two notches down over a list: with the focus it moves two items on and Save writes that;
// without, the wheel is left to the window and Save writes what the file held.
void WindowListsTest::wheel() {
    QFETCH(QString, list);
    QFETCH(int, offset);
    QFETCH(bool, focused);

    const FileBytes original = FFolder->ReadFile("ATTACK.OUT");
    EditorWindow& window = Start();
    PickList* picks = List(qPrintable(list));
    // Tab and a click give a list the focus; the wheel does not.
    QCOMPARE(picks->focusPolicy(), Qt::StrongFocus);
    if (focused) {
        QTest::mouseClick(picks, Qt::LeftButton);
        QTest::keyClick(picks->view(), Qt::Key_Escape);
        QVERIFY(picks->hasFocus());
    } else {
        QVERIFY(!picks->hasFocus());
    }
    const int stored = original[ScenarioByte(0, offset)];
    QCOMPARE(picks->currentIndex(), stored);
    QVERIFY(stored + 2 < picks->count());
    QSignalSpy events(picks, &QComboBox::activated);
    const QPointF at(picks->rect().center());
    for (int notch = 0; notch < 2; ++notch) {
        QWheelEvent wheel(at, picks->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(picks, &wheel);
        QCOMPARE(wheel.isAccepted(), focused);
    }
    const int expected = focused ? stored + 2 : stored;
    QCOMPARE(picks->currentIndex(), expected);
    QCOMPARE(events.size(), focused ? 2 : 0);
    QTest::mouseClick(Child<QPushButton>(&window, "Button9"), Qt::LeftButton);
    QCOMPARE(int{FFolder->ReadFile("ATTACK.OUT")[ScenarioByte(0, offset)]}, expected);
}

// Space opens a closed list unless it continues a prefix typed within the interval.
// Only Save writes: Return and Enter in a list just changed by a key, and on every other
// control the focus can reach, leave the file as it was and the change unsaved.
void WindowListsTest::enterWritesNothing() {
    EditorWindow& window = Start();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    const FileBytes original = FFolder->ReadFile("ATTACK.OUT");
    PickList* maps = List("ComboBox7");
    maps->setFocus(Qt::TabFocusReason);
    const int map = maps->currentIndex();
    QTest::keyClick(maps, Qt::Key_Down);
    QCOMPARE(maps->currentIndex(), map + 1);
    QTest::keyClick(maps, Qt::Key_Return);
    QTest::keyClick(maps, Qt::Key_Enter, Qt::KeypadModifier);
    QVERIFY(!maps->view()->isVisible());

    auto* save = Child<QPushButton>(&window, "Button9");
    QWidget* control = maps;
    do {
        const bool reached = control->parentWidget() == &window &&
                             (control->focusPolicy() & Qt::TabFocus) && control->isEnabled();
        if (reached && control != save) {
            control->setFocus(Qt::TabFocusReason);
            QTest::keyClick(control, Qt::Key_Return);
            QTest::keyClick(control, Qt::Key_Enter, Qt::KeypadModifier);
            if (auto* list = qobject_cast<PickList*>(control)) {
                QVERIFY2(!list->view()->isVisible(), qPrintable(control->objectName()));
            }
            QVERIFY2(FFolder->ReadFile("ATTACK.OUT") == original,
                     qPrintable(control->objectName() + ": " +
                                Differences(original, FFolder->ReadFile("ATTACK.OUT"))));
        }
        control = control->nextInFocusChain();
    } while (control != maps);
    QVERIFY(window.session().Unsaved());

    QTest::mouseClick(save, Qt::LeftButton);
    const int mapOffset = kScenarioFields[static_cast<std::size_t>(ScenarioField::Map)].offset;
    QCOMPARE(int{FFolder->ReadFile("ATTACK.OUT")[ScenarioByte(0, mapOffset)]}, map + 1);
}

void WindowListsTest::spaceOpens() {
    Start();
    PickList* actions = List("ComboBox10");
    qint64 now = 5000;
    actions->setKeyClock([&now] { return now; });
    QTest::keyClick(actions, ' ');
    QVERIFY(actions->view()->isVisible());
    QTest::keyClick(actions->view(), Qt::Key_Escape);
    QVERIFY(!actions->view()->isVisible());

    now += 1000;
    QTest::keyClick(actions, 'r');
    QCOMPARE(actions->currentIndex(), 0x82);
    now += 499;
    QTest::keyClick(actions, ' ');
    QVERIFY(!actions->view()->isVisible());
    now += 500;
    QTest::keyClick(actions, ' ');
    QVERIFY(actions->view()->isVisible());
    QCOMPARE(actions->currentIndex(), 0x82);
    QTest::keyClick(actions->view(), Qt::Key_Escape);
}

void WindowListsTest::elidedText_data() {
    QTest::addColumn<QString>("list");
    QTest::addColumn<int>("scenario");
    QTest::addColumn<int>("pick");  // item picked first; -1 none
    QTest::addColumn<QString>("full");
    QTest::addColumn<bool>("elided");

    QTest::newRow("Second State") << "ComboBox4" << 0 << 1 << "Second State" << true;
    QTest::newRow("First State fits") << "ComboBox4" << 0 << 0 << "First State" << false;
    QTest::newRow("squad placeholder")
        << "ComboBox8" << sample::kScenarioUnlistedSquad << -1 << "384 (not in list)" << true;
    QTest::newRow("map placeholder fits")
        << "ComboBox7" << sample::kScenarioUnlistedMap << -1 << "C8 (not in list)" << false;
    QTest::newRow("action with a tab")
        << "ComboBox10" << 1 << -1 << "Go to Next Scenario " << false;
}

// A text wider than its list's field ends in an ellipsis after whole letters and fits; a
// text that fits is shown whole.
void WindowListsTest::elidedText() {
    QFETCH(QString, list);
    QFETCH(int, scenario);
    QFETCH(int, pick);
    QFETCH(QString, full);
    QFETCH(bool, elided);

    EditorWindow& window = Start();
    if (scenario != 0) {
        ClickRow(Child<QListWidget>(&window, "ListBox1"), scenario);
    }
    PickList* picks = List(qPrintable(list));
    if (pick >= 0) {
        ChooseItem(picks, pick);
    }
    const QString shown = picks->shownText();
    QStyleOptionComboBox option;
    option.initFrom(picks);
    const int field =
        picks->style()
            ->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, picks)
            .width();
    QVERIFY2(picks->fontMetrics().horizontalAdvance(shown) <= field,
             qPrintable(QStringLiteral("\"%1\" is wider than %2").arg(shown).arg(field)));
    if (elided) {
        QVERIFY2(shown.endsWith(QChar(0x2026)), qPrintable(shown));
        QVERIFY(shown.size() > 2);
        QVERIFY2(full.startsWith(shown.chopped(1)), qPrintable(shown));
    } else {
        QCOMPARE(shown, full);
    }
    QCOMPARE(picks->size(), QSize(picks->width(), 21));
}

// A map name ending in CR LF, with a Windows-1252 quote, shows on one row: the list's item,
// its open row (the same item text) and the closed box hold the control pictures, never a
// line break.
void WindowListsTest::controlBytesOnOneRow() {
    const int mapOffset = kScenarioFields[static_cast<std::size_t>(ScenarioField::Map)].offset;
    const FileBytes original = FFolder->ReadFile("ATTACK.OUT");
    const int pick = (original[ScenarioByte(0, mapOffset)] + 1) % 100;
    std::vector<std::string> maps = sample::MakeMapNames();
    maps[static_cast<std::size_t>(pick)] = "Quay\x92s\r\n";
    FFolder->WriteFile("lists/maps.lst", sample::NameListBytes(maps));
    EditorWindow& window = Start();
    PickList* picks = List("ComboBox7");
    const QString expected = QStringLiteral("Quay\u2019s\u240D\u240A");
    QCOMPARE(picks->itemText(pick), expected);
    ChooseItem(picks, pick);
    QCOMPARE(picks->currentIndex(), pick);
    const QString shown = picks->shownText();
    QVERIFY2(!shown.contains(QLatin1Char('\r')) && !shown.contains(QLatin1Char('\n')),
             qPrintable(shown));
    QVERIFY2(expected.startsWith(shown.endsWith(QChar(0x2026)) ? shown.chopped(1) : shown),
             qPrintable(shown));

    // The stored bytes stay as they were: Save writes the index, the list file is untouched.
    QTest::mouseClick(Child<QPushButton>(&window, "Button9"), Qt::LeftButton);
    QCOMPARE(int{FFolder->ReadFile("ATTACK.OUT")[ScenarioByte(0, mapOffset)]}, pick);
    QVERIFY(FFolder->ReadFile("lists/maps.lst") == sample::NameListBytes(maps));
}

QTEST_MAIN(WindowListsTest)
#include "tst_window_lists.moc"
