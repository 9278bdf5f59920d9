// The modder's helpers in the window, driven with real clicks and keys: copy and paste of
// the shown squad and scenario through the clipboard, the Find box and F3, and the slot
// labels' word on which other scenarios use their squad.

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QHelpEvent>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolTip>
#include <algorithm>
#include <memory>
#include <vector>

#include "data/tables.h"
#include "samplegen.h"
#include "tst_commit_common.h"
#include "widgets/findbox.h"
#include "windowfixture.h"

using namespace corvane;
using namespace corvane::testing;

namespace {

constexpr int kMapByte = 2;
constexpr int kFirstSquadByte = 9;
constexpr int kSecondSquadByte = 11;

FileBytes SquadBytes(const FileBytes& file, int squad) {
    const auto from = static_cast<std::ptrdiff_t>(SquadByte(squad, 0));
    return {file.begin() + from, file.begin() + from + kSquadRecordSize};
}

FileBytes ScenarioBytes(const FileBytes& file, int scenario) {
    const auto from = static_cast<std::ptrdiff_t>(ScenarioByte(scenario, 0));
    return {file.begin() + from, file.begin() + from + kScenarioRecordSize};
}

QString Hex(int number) {
    return QStringLiteral("%1").arg(number, 3, 16, QLatin1Char('0')).toUpper();
}

}  // namespace

class WindowHelpersTest : public SampleWindowTest {
    Q_OBJECT

private slots:
    void nothingMadeAtStartUp();
    void copyAndPasteSquad();
    void copyAndPasteScenario();
    void pasteRefused_data();
    void pasteRefused();
    void findListsTheMapsScenariosAndF3WalksThem();
    void findFollowsEditsAndChoosesScenarios();
    void findBoxByKeyboard();
    void slotLabelTellsWhereItsSquadIsUsed();
    void slotMenuFindsItsSquad();

private:
    EditorWindow& Start();
    // A key of the window, pressed where the focus is.
    void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::ControlModifier);
    // Puts the focus in the squad editor as a user does: a click on the unit list of the
    // first slot, and Escape to close it again, which changes nothing.
    void FocusSquadEditor();
    void Save();
    FindBox* OpenFind();
    QStringList Matches(FindBox* box) const;
    QString ToolTipOf(QWidget* control) const;
    // Chooses the first item of the menu about to open, with Down and Return.
    static void ChooseFromMenuSoon();
    // Escape in the box, and the window active again, as a window manager makes it.
    void CloseFind(FindBox* box);
};

EditorWindow& WindowHelpersTest::Start() {
    Window() = std::make_unique<EditorWindow>();
    Window()->show();
    if (!QTest::qWaitForWindowExposed(Window().get())) {
        QTest::qFail("window not shown", __FILE__, __LINE__);
    }
    QApplication::setActiveWindow(Window().get());
    return *Window();
}

void WindowHelpersTest::Press(Qt::Key key, Qt::KeyboardModifiers modifiers) {
    QWidget* focus = QApplication::focusWidget();
    QTest::keyClick(focus ? focus : Window().get(), key, modifiers);
}

void WindowHelpersTest::FocusSquadEditor() {
    auto* units = Child<PickList>(Window().get(), "ComboBox12");
    QTest::mouseClick(units, Qt::LeftButton);
    QTest::keyClick(units->view(), Qt::Key_Escape);
    if (QApplication::focusWidget() != units || units->view()->isVisible()) {
        QTest::qFail("the unit list took no focus", __FILE__, __LINE__);
    }
}

void WindowHelpersTest::Save() {
    QTest::mouseClick(Child<QPushButton>(Window().get(), "Button9"), Qt::LeftButton);
}

FindBox* WindowHelpersTest::OpenFind() {
    Press(Qt::Key_F);
    auto* box = Window()->findChild<FindBox*>(QStringLiteral("FindBox"));
    if (box == nullptr || !box->isVisible()) {
        QTest::qFail("Ctrl+F opened no Find box", __FILE__, __LINE__);
        return nullptr;
    }
    // The offscreen platform has no window manager to give the box the keyboard.
    QApplication::setActiveWindow(box);
    return box;
}

void WindowHelpersTest::ChooseFromMenuSoon() {
    QTimer::singleShot(0, [] {
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            QTest::keyClick(menu, Qt::Key_Down);
            QTest::keyClick(menu, Qt::Key_Return);
        } else {
            QTest::qFail("no menu opened", __FILE__, __LINE__);
        }
    });
}

void WindowHelpersTest::CloseFind(FindBox* box) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    if (box->isVisible()) {
        QTest::qFail("Escape left the Find box open", __FILE__, __LINE__);
    }
    QApplication::setActiveWindow(Window().get());
}

QStringList WindowHelpersTest::Matches(FindBox* box) const {
    QStringList rows;
    QListWidget* list = box->matchList();
    for (int row = 0; row < list->count(); ++row) {
        rows << list->item(row)->text();
    }
    return rows;
}

// What the tooltip shows when the pointer rests on the control.
QString WindowHelpersTest::ToolTipOf(QWidget* control) const {
    QToolTip::hideText();
    const QPoint at = control->rect().center();
    QHelpEvent event(QEvent::ToolTip, at, control->mapToGlobal(at));
    QApplication::sendEvent(control, &event);
    return QToolTip::isVisible() ? QToolTip::text() : QString();
}

// The Find box and the slot menu are made when first opened.
void WindowHelpersTest::nothingMadeAtStartUp() {
    EditorWindow& window = Start();
    QVERIFY(window.findChild<FindBox*>() == nullptr);
    QVERIFY(window.findChild<QMenu*>() == nullptr);
}

// Squad 005 copied from the squad editor and pasted over the second slot's squad: after
// Save that squad's bytes are squad 005's and no other byte differs from a Save without the
// paste, which Ctrl+Z (one press) makes of it.
void WindowHelpersTest::copyAndPasteSquad() {
    EditorWindow& window = Start();
    const FileBytes loaded = FFolder->ReadFile("ATTACK.OUT");
    const int second = WordAt(loaded, ScenarioByte(0, kSecondSquadByte));
    QVERIFY(second != 5 && second != 0);
    ChooseItem(Child<PickList>(&window, "ComboBox8"), 5);
    FocusSquadEditor();
    Press(Qt::Key_C);
    QVERIFY(!QApplication::clipboard()->text().isEmpty());

    QTest::mouseClick(Child<QWidget>(&window, "Label9"), Qt::LeftButton);
    FocusSquadEditor();
    Press(Qt::Key_V);
    Save();
    const FileBytes pasted = FFolder->ReadFile("ATTACK.OUT");
    QCOMPARE(SquadBytes(pasted, second), SquadBytes(pasted, 5));
    QVERIFY(SquadBytes(pasted, second) != SquadBytes(loaded, second));

    Press(Qt::Key_Z);
    Save();
    const FileBytes undone = FFolder->ReadFile("ATTACK.OUT");
    QCOMPARE(SquadBytes(undone, second), SquadBytes(loaded, second));
    FileBytes onlyThePaste = undone;
    const FileBytes squad = SquadBytes(pasted, second);
    std::copy(squad.begin(), squad.end(),
              onlyThePaste.begin() + static_cast<std::ptrdiff_t>(SquadByte(second, 0)));
    QVERIFY2(onlyThePaste == pasted, qPrintable(Differences(onlyThePaste, pasted)));
    // The first squad number chosen stays: the undo took back the paste alone.
    QCOMPARE(WordAt(undone, ScenarioByte(0, kFirstSquadByte)), 5);
}

// With the focus outside the squad editor, the shown scenario is copied and pasted: the
// second scenario's record becomes the first's, its number aside, in one undo step.
void WindowHelpersTest::copyAndPasteScenario() {
    EditorWindow& window = Start();
    const FileBytes loaded = FFolder->ReadFile("ATTACK.OUT");
    auto* scenarios = Child<QListWidget>(&window, "ListBox1");
    ClickRow(scenarios, 3);
    Press(Qt::Key_C);
    ClickRow(scenarios, 7);
    Press(Qt::Key_V);
    QCOMPARE(scenarios->currentRow(), 7);
    Save();
    const FileBytes pasted = FFolder->ReadFile("ATTACK.OUT");
    QCOMPARE(ScenarioBytes(pasted, 7), ScenarioBytes(loaded, 3));
    QCOMPARE(ScenarioBytes(pasted, 3), ScenarioBytes(loaded, 3));

    Press(Qt::Key_Z);
    Save();
    QCOMPARE(ScenarioBytes(FFolder->ReadFile("ATTACK.OUT"), 7), ScenarioBytes(loaded, 7));
}

void WindowHelpersTest::pasteRefused_data() {
    QTest::addColumn<bool>("inSquadEditor");
    QTest::addColumn<QString>("change");  // what is made of the copied scenario's text

    QTest::newRow("no text") << false << "empty";
    QTest::newRow("plain words") << false << "words";
    QTest::newRow("a scenario in the squad editor") << true << "as copied";
    QTest::newRow("a squad where a scenario goes") << false << "as a squad";
    QTest::newRow("two records") << false << "twice";
    QTest::newRow("a value out of range") << false << "map 4096";
    QTest::newRow("cut short") << false << "cut short";
}

// Text that is not exactly one record of the kind the focus is on shows an error and
// changes nothing: nothing new for Save to write. The texts are made from a real copy of
// scenario 0.
void WindowHelpersTest::pasteRefused() {
    QFETCH(bool, inSquadEditor);
    QFETCH(QString, change);

    Start();
    const FileBytes loaded = FFolder->ReadFile("ATTACK.OUT");
    Press(Qt::Key_C);
    const QString copied = QApplication::clipboard()->text();
    QJsonObject document = QJsonDocument::fromJson(copied.toUtf8()).object();
    QVERIFY2(document.value("scenarios").toArray().size() == 1, qPrintable(copied));
    QJsonArray records = document.value("scenarios").toArray();
    QString text;
    if (change == "words") {
        text = QStringLiteral("scenario 0, please");
    } else if (change == "as copied") {
        text = copied;
    } else if (change == "as a squad") {
        document.remove("scenarios");
        document["squads"] = records;
    } else if (change == "twice") {
        records.append(records.first());
        document["scenarios"] = records;
    } else if (change == "map 4096") {
        QJsonObject record = records.first().toObject();
        record["map"] = 4096;
        record.remove("map_name");
        records[0] = record;
        document["scenarios"] = records;
    } else if (change == "cut short") {
        text = copied.left(copied.size() / 2);
    }
    if (text.isEmpty() && change != "empty") {
        text = QString::fromUtf8(QJsonDocument(document).toJson());
    }
    QApplication::clipboard()->setText(text);
    if (inSquadEditor) {
        FocusSquadEditor();
    } else {
        ClickRow(Child<QListWidget>(Window().get(), "ListBox1"), 2);
    }
    Press(Qt::Key_V);
    QCOMPARE(FRow->messages.Texts().size(), 1);
    Save();
    const FileBytes saved = FFolder->ReadFile("ATTACK.OUT");
    QVERIFY2(saved == loaded, qPrintable(Differences(loaded, saved)));
    FRow.reset();  // the one error box was the one expected
}

// Map 17 chosen in the Find box lists exactly the scenarios whose map byte is 17, in
// order; F3 chooses each in turn in the window, wrapping, and Shift+F3 goes back.
void WindowHelpersTest::findListsTheMapsScenariosAndF3WalksThem() {
    EditorWindow& window = Start();
    const FileBytes loaded = FFolder->ReadFile("ATTACK.OUT");
    auto* scenarios = Child<QListWidget>(&window, "ListBox1");
    std::vector<int> expected;
    for (int scenario = 0; scenario < scenarios->count(); ++scenario) {
        if (loaded[ScenarioByte(scenario, kMapByte)] == 17) {
            expected.push_back(scenario);
        }
    }
    QVERIFY(expected.size() >= 2);

    FindBox* box = OpenFind();
    QVERIFY(box != nullptr);
    PickList* fields = box->fieldList();
    const int map = fields->findText(QStringLiteral("Map"));
    QVERIFY(map >= 0);
    ChooseItem(fields, map);
    ChooseItem(box->valueList(), 17);
    const QStringList matches = Matches(box);
    QCOMPARE(matches.size(), static_cast<qsizetype>(expected.size()));
    for (std::size_t k = 0; k < expected.size(); ++k) {
        QVERIFY2(matches[static_cast<qsizetype>(k)].startsWith(Hex(expected[k]) + ' '),
                 qPrintable(matches[static_cast<qsizetype>(k)]));
    }

    CloseFind(box);
    QTest::mouseClick(scenarios->viewport(), Qt::LeftButton, {},
                      scenarios->visualItemRect(scenarios->item(0)).center());
    for (const int scenario : expected) {
        Press(Qt::Key_F3, Qt::NoModifier);
        QCOMPARE(scenarios->currentRow(), scenario);
    }
    Press(Qt::Key_F3, Qt::NoModifier);
    QCOMPARE(scenarios->currentRow(), expected.front());
    Press(Qt::Key_F3, Qt::ShiftModifier);
    QCOMPARE(scenarios->currentRow(), expected.back());
    Press(Qt::Key_F3, Qt::ShiftModifier);
    QCOMPARE(scenarios->currentRow(), expected[expected.size() - 2]);
}

// The matches follow an unsaved edit at once; a click on a match chooses its scenario in
// the window.
void WindowHelpersTest::findFollowsEditsAndChoosesScenarios() {
    EditorWindow& window = Start();
    FindBox* box = OpenFind();
    QVERIFY(box != nullptr);
    ChooseItem(box->fieldList(), box->fieldList()->findText(QStringLiteral("Map")));
    ChooseItem(box->valueList(), 17);
    const QStringList before = Matches(box);

    auto* scenarios = Child<QListWidget>(&window, "ListBox1");
    const FileBytes loaded = FFolder->ReadFile("ATTACK.OUT");
    int plain = 0;
    while (loaded[ScenarioByte(plain, kMapByte)] == 17) {
        ++plain;
    }
    ClickRow(scenarios, plain);
    ChooseItem(Child<PickList>(&window, "ComboBox7"), 17);
    QCOMPARE(Matches(box).size(), before.size() + 1);

    const QStringList now = Matches(box);
    const int row = static_cast<int>(
        std::find_if(now.begin(), now.end(),
                     [&](const QString& match) { return match.startsWith(Hex(plain) + ' '); }) -
        now.begin());
    QVERIFY(row < now.size());
    // No row is current while the list has no focus; with the focus, the shown scenario's.
    QCOMPARE(box->matchList()->currentRow(), -1);
    box->matchList()->setFocus(Qt::TabFocusReason);
    QCOMPARE(box->matchList()->currentRow(), row);
    QCOMPARE(scenarios->currentRow(), plain);
    const int other = row == 0 ? 1 : 0;
    ClickRow(box->matchList(), other);
    QVERIFY(scenarios->currentRow() != plain);
    QVERIFY(now[other].startsWith(Hex(scenarios->currentRow()) + ' '));
    // F3 works in the box as in the window.
    Press(Qt::Key_F3, Qt::NoModifier);
    QVERIFY(now[other + 1].startsWith(Hex(scenarios->currentRow()) + ' '));

    // Back in the window (which a window manager makes active), the edit is undone.
    QApplication::setActiveWindow(&window);
    Press(Qt::Key_Z);
    QCOMPARE(Matches(box), before);
}

// Every control of the box takes the focus by Tab and is named by its label; Escape
// closes the box.
void WindowHelpersTest::findBoxByKeyboard() {
    EditorWindow& window = Start();
    auto* scenarios = Child<QListWidget>(&window, "ListBox1");
    FindBox* box = OpenFind();
    QVERIFY(box != nullptr);
    QCOMPARE(box->objectName(), QStringLiteral("FindBox"));
    QCOMPARE(QApplication::focusWidget(), box->fieldList());
    // Map, then the first map with matches other than scenario 0, typed from the keyboard.
    QCOMPARE(box->fieldList()->currentText(), QStringLiteral("Map"));
    Press(Qt::Key_Tab, Qt::NoModifier);
    QCOMPARE(QApplication::focusWidget(), box->valueList());
    QCOMPARE(box->valueList()->objectName(), QStringLiteral("FindValue"));
    for (int presses = 0; box->matchList()->count() == 0 ||
                          box->matchList()->item(0)->text().startsWith(QLatin1String("000 "));
         ++presses) {
        QVERIFY(presses < box->valueList()->count());
        Press(Qt::Key_Down, Qt::NoModifier);
    }
    // Tab onto the matches chooses none of them; Down chooses the first.
    Press(Qt::Key_Tab, Qt::NoModifier);
    QCOMPARE(QApplication::focusWidget(), box->matchList());
    QCOMPARE(box->matchList()->objectName(), QStringLiteral("FindMatches"));
    QCOMPARE(scenarios->currentRow(), 0);
    Press(Qt::Key_Down, Qt::NoModifier);
    QVERIFY(box->matchList()->item(0)->text().startsWith(Hex(scenarios->currentRow()) + ' '));
    Press(Qt::Key_Tab, Qt::NoModifier);
    QCOMPARE(QApplication::focusWidget(), box->fieldList());
    QCOMPARE(box->fieldList()->objectName(), QStringLiteral("FindField"));
    for (QWidget* control :
         {static_cast<QWidget*>(box->fieldList()), static_cast<QWidget*>(box->valueList()),
          static_cast<QWidget*>(box->matchList())}) {
        auto* accessible = QAccessible::queryAccessibleInterface(control);
        QVERIFY(accessible != nullptr);
        QVERIFY2(!accessible->text(QAccessible::Name).isEmpty(), qPrintable(control->objectName()));
    }
    CloseFind(box);
    QVERIFY(OpenFind() == box);  // opened again, the same box
}

// The slot label's tooltip and description name the other scenarios of its squad, and
// follow a new squad number at once, before any Save.
void WindowHelpersTest::slotLabelTellsWhereItsSquadIsUsed() {
    EditorWindow& window = Start();
    const FileBytes loaded = FFolder->ReadFile("ATTACK.OUT");
    auto* label = Child<QWidget>(&window, "Label8");
    const int squad = WordAt(loaded, ScenarioByte(0, kFirstSquadByte));
    const QString shown = ToolTipOf(label);
    QVERIFY2(shown.startsWith(QStringLiteral("Squad %1 ").arg(Hex(squad))), qPrintable(shown));
    QVERIFY2(label->accessibleDescription().endsWith(shown),
             qPrintable(label->accessibleDescription()));

    // A squad no other scenario uses. A stored number may lie past the squad table (a
    // word holds up to 65535): no squad of the list.
    std::vector<int> uses(kSquadRecordCount);
    const auto use = [&uses](int number) {
        if (static_cast<std::size_t>(number) < uses.size()) {
            ++uses[static_cast<std::size_t>(number)];
        }
    };
    auto* scenarios = Child<QListWidget>(&window, "ListBox1");
    for (int scenario = 0; scenario < scenarios->count(); ++scenario) {
        use(WordAt(loaded, ScenarioByte(scenario, kFirstSquadByte)));
        use(WordAt(loaded, ScenarioByte(scenario, kSecondSquadByte)));
    }
    int unused = 1;
    while (uses[static_cast<std::size_t>(unused)] != 0) {
        ++unused;
    }
    ChooseItem(Child<PickList>(&window, "ComboBox8"), unused);
    const QString alone = ToolTipOf(label);
    QCOMPARE(alone, QStringLiteral("Squad %1 is used by this scenario only.").arg(Hex(unused)));
    QVERIFY(label->accessibleDescription().endsWith(alone));

    ChooseItem(Child<PickList>(&window, "ComboBox8"), 0);
    QCOMPARE(ToolTipOf(label), QString());
}

// The slot label's menu, by a right click or Shift+F10, opens Find on either squad with
// that slot's squad.
void WindowHelpersTest::slotMenuFindsItsSquad() {
    EditorWindow& window = Start();
    const FileBytes loaded = FFolder->ReadFile("ATTACK.OUT");
    const int squad = WordAt(loaded, ScenarioByte(0, kSecondSquadByte));
    ChooseFromMenuSoon();
    // A right click, as the platform tells it to the label (Qt Test's clicks do not).
    auto* label = Child<QWidget>(&window, "Label9");
    QContextMenuEvent rightClick(QContextMenuEvent::Mouse, label->rect().center(),
                                 label->mapToGlobal(label->rect().center()));
    QApplication::sendEvent(label, &rightClick);
    auto* box = window.findChild<FindBox*>(QStringLiteral("FindBox"));
    QVERIFY(box != nullptr && box->isVisible());
    QCOMPARE(box->fieldList()->currentText(), QStringLiteral("Either squad"));
    QCOMPARE(box->valueList()->currentIndex(), squad);
    for (const QString& match : Matches(box)) {
        const int scenario = match.left(3).toInt(nullptr, 16);
        QVERIFY(WordAt(loaded, ScenarioByte(scenario, kFirstSquadByte)) == squad ||
                WordAt(loaded, ScenarioByte(scenario, kSecondSquadByte)) == squad);
    }
    QVERIFY(Matches(box).first().startsWith(QLatin1String("000 ")));
    CloseFind(box);

    // From the keyboard: the selected slot's menu.
    const int first = WordAt(loaded, ScenarioByte(0, kFirstSquadByte));
    ChooseFromMenuSoon();
    Press(Qt::Key_F10, Qt::ShiftModifier);
    QVERIFY(box->isVisible());
    QCOMPARE(box->valueList()->currentIndex(), first);
}

QTEST_MAIN(WindowHelpersTest)
#include "tst_window_helpers.moc"
