// The window as a screen reader and a keyboard user meet it: the accessible name and role
// of every control, read through Qt's accessibility API; what a list tells a reader when
// its value changes and what the scenario list tells when it takes the focus; the slot
// labels saying which slot is selected; both grids as tables of named cells, the
// formation's cells toggled through their action; and Ctrl+S saving as the Save button
// does.

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QHash>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <memory>
#include <vector>

#include "editor/editorwindow.h"
#include "samplegen.h"
#include "windowfixture.h"

using namespace corvane;
using corvane::testing::CapturedMessages;
using corvane::testing::Child;
using corvane::testing::ClickRow;
using corvane::testing::ScratchFolder;

namespace {

QAccessibleInterface* Accessible(QWidget* window, const char* name) {
    QWidget* control = Child<QWidget>(window, name);
    return control ? QAccessible::queryAccessibleInterface(control) : nullptr;
}

// The direction words a preview cell is read with, by the arrow the cell shows.
QString Direction(QChar arrow) {
    switch (arrow.unicode()) {
        case 0x2190:
            return QStringLiteral("left");
        case 0x2191:
            return QStringLiteral("up");
        case 0x2192:
            return QStringLiteral("right");
        case 0x2193:
            return QStringLiteral("down");
    }
    return QStringLiteral("unexpected arrow U+%1").arg(arrow.unicode(), 4, 16, QChar('0'));
}

// One report the window sent to assistive tools, as the accessibility bridge gets it.
struct Told {
    QAccessible::Event type;
    QObject* object;
    int child;
    QString name;   // a focus report: the name of what it reports focused
    bool focused;   // ... and whether that says it has the focus
    QString value;  // a value report: the new value
};

std::vector<Told> GTold;

void Record(QAccessibleEvent* event) {
    Told told{event->type(), event->object(), event->child(), QString(), false, QString()};
    if (event->type() == QAccessible::ValueChanged) {
        told.value = static_cast<QAccessibleValueChangeEvent*>(event)->value().toString();
    }
    if (event->type() == QAccessible::Focus) {
        if (QAccessibleInterface* target = event->accessibleInterface()) {
            told.name = target->text(QAccessible::Name);
            told.focused = target->state().focused;
        }
    }
    GTold.push_back(told);
}

// Collects the reports in place of the platform's bridge while it lives. Qt sends none
// where the platform has no accessibility support, and the offscreen platform has none:
// the tests that need the reports run again on an X server with the accessibility bus
// (tests/display).
class ToldRecorder {
public:
    ToldRecorder() {
        GTold.clear();
        FPrevious = QAccessible::installUpdateHandler(Record);
    }
    ~ToldRecorder() {
        QAccessible::installUpdateHandler(FPrevious);
        GTold.clear();
    }
    ToldRecorder(const ToldRecorder&) = delete;
    ToldRecorder& operator=(const ToldRecorder&) = delete;

private:
    QAccessible::UpdateHandler FPrevious;
};

// Where the focus reports on items of view are in GTold.
std::vector<std::size_t> ItemFocusReports(const QObject* view) {
    std::vector<std::size_t> found;
    for (std::size_t k = 0; k < GTold.size(); ++k) {
        if (GTold[k].type == QAccessible::Focus && GTold[k].object == view && GTold[k].child >= 0) {
            found.push_back(k);
        }
    }
    return found;
}

// What a list shows, as a reader should say it: tabs drawn as spaces, none at the end.
QString Spoken(const QString& item) {
    return QString(item).replace(QChar('\t'), QChar(' ')).trimmed();
}

}  // namespace

class WindowAccessTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void controls_data();
    void controls();
    void everyControlIsNamed();
    void listValues();
    void listChangeIsTold_data();
    void listChangeIsTold();
    void scenarioListTellsItsRow();
    void slotLabelsSaySelected();
    void formationTable();
    void formationFocusFollowsKeys();
    void previewTable();
    void ctrlSSaves();

private:
    std::unique_ptr<ScratchFolder> FFolder;
    std::unique_ptr<CapturedMessages> FMessages;
    std::unique_ptr<EditorWindow> FWindow;
};

void WindowAccessTest::init() {
    FFolder = std::make_unique<ScratchFolder>();
    FFolder->WriteSample();
    FMessages = std::make_unique<CapturedMessages>();
    FWindow = std::make_unique<EditorWindow>();
    FWindow->show();
    QVERIFY(QTest::qWaitForWindowExposed(FWindow.get()));
}

void WindowAccessTest::cleanup() {
    const QStringList texts = FMessages->Texts();
    FWindow.reset();
    FMessages.reset();
    FFolder.reset();
    QVERIFY2(texts.isEmpty(), qPrintable(texts.join(", ")));
}

void WindowAccessTest::controls_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("role");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("label");  // the label that names it, if any

    const int list = QAccessible::ComboBox;
    const auto row = [](const char* control, int role, const QString& name, const char* label) {
        QTest::newRow(control) << QString::fromLatin1(control) << role << name
                               << QString::fromLatin1(label);
    };
    row("ComboBox10", list, "After Event do", "Label10");
    row("ComboBox11", list, "Next Scen.", "Label11");
    row("ComboBox1", list, "Event Script", "Label1");
    row("ComboBox7", list, "Map", "Label2");
    row("ComboBox16", list, "Unknown", "Label15");
    row("ComboBox17", list, "Unknown", "Label16");
    row("ComboBox2", list, "ENTD", "Label7");
    row("ComboBox3", list, "Weather Strength", "Label3");
    row("ComboBox4", list, "Day Time", "Label4");
    row("ComboBox14", list, "Portrait", "Label13");
    row("ComboBox15", list, "Unit ID", "Label14");
    row("ComboBox5", list, "First Song", "Label5");
    row("ComboBox6", list, "Second Song", "Label6");
    row("ComboBox8", list, "1st Squad", "Label8");
    row("ComboBox9", list, "2nd Squad", "Label9");
    row("ComboBox12", list, "Allowed number of units (1st Squad)", "Label12");
    row("ComboBox13", list, "Allowed number of units (2nd Squad)", "");
    row("ListBox1", QAccessible::List, "Scenario", "");
    row("Button9", QAccessible::Button, "Save", "");
    row("TntButton1", QAccessible::Button, "Rotate Facing (Counter Clockwise)", "");
    row("TntButton2", QAccessible::Button, "Move Squad +Y", "");
    row("TntButton3", QAccessible::Button, "Rotate Facing (Clockwise)", "");
    row("TntButton4", QAccessible::Button, "Move Squad -X", "");
    row("TntButton5", QAccessible::Button, "Move Squad +X", "");
    row("TntButton6", QAccessible::Button, "Rotate Squad (Counter Clockwise)", "");
    row("TntButton7", QAccessible::Button, "Move Squad -Y", "");
    row("TntButton8", QAccessible::Button, "Rotate Squad (Clockwise)", "");
    row("TinyDrawGrid", QAccessible::Table, "Formation", "");
    row("TntStringGrid1", QAccessible::Table, "Map preview", "");
    row("CheckBox1", QAccessible::CheckBox, "Remove object 4", "");
    row("CheckBox2", QAccessible::CheckBox, "Remove object 3", "");
    row("CheckBox3", QAccessible::CheckBox, "Remove object 2", "");
    row("CheckBox4", QAccessible::CheckBox, "Remove object 1", "");
    row("Label8", QAccessible::StaticText, "1st Squad", "");
    row("Label9", QAccessible::StaticText, "2nd Squad", "");
    row("Label12", QAccessible::StaticText, "Allowed number of units", "");
    row("Label14", QAccessible::StaticText, "Unit ID", "");
}

void WindowAccessTest::controls() {
    QFETCH(QString, control);
    QFETCH(int, role);
    QFETCH(QString, name);
    QFETCH(QString, label);

    QAccessibleInterface* accessible = Accessible(FWindow.get(), qPrintable(control));
    QVERIFY(accessible && accessible->isValid());
    QCOMPARE(static_cast<int>(accessible->role()), role);
    QCOMPARE(accessible->text(QAccessible::Name), name);
    QCOMPARE(accessible->parent()->object(), FWindow.get());
    if (label.isEmpty()) {
        return;
    }
    auto* labelWidget = Child<QLabel>(FWindow.get(), qPrintable(label));
    QCOMPARE(labelWidget->buddy(), Child<QWidget>(FWindow.get(), qPrintable(control)));
    QVERIFY2(name.startsWith(labelWidget->text()), qPrintable(labelWidget->text()));
    bool related = false;
    for (const auto& [other, relation] : accessible->relations(QAccessible::Label)) {
        related = related || other->object() == labelWidget;
    }
    QVERIFY2(related, "a reader finds the label through the list's label relation");
}

// Nothing the keyboard reaches goes without a name, and no two controls of different
// fields share one, except the two lists under the two "Unknown" labels.
void WindowAccessTest::everyControlIsNamed() {
    QStringList names;
    for (QWidget* control : FWindow->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(control);
        const QString name = accessible->text(QAccessible::Name);
        QVERIFY2(!name.trimmed().isEmpty(), qPrintable(control->objectName()));
        QVERIFY2(!name.contains('\t'), qPrintable(control->objectName() + ": " + name));
        if (control->focusPolicy() != Qt::NoFocus) {
            names << name;
        }
    }
    QCOMPARE(names.size(), 33);
    names.removeDuplicates();
    QCOMPARE(names.size(), 32);
}

// A list's value is what it shows: the selected item, or the placeholder when the stored
// value has no item.
void WindowAccessTest::listValues() {
    auto* unitId = Child<PickList>(FWindow.get(), "ComboBox15");
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(unitId);
    QVERIFY(unitId->currentIndex() >= 0);
    QCOMPARE(accessible->text(QAccessible::Value), unitId->currentText());
    QCOMPARE(accessible->text(QAccessible::Name), QStringLiteral("Unit ID"));
    // The value is also the list's text, where a reader on the bus looks for it.
    QAccessibleTextInterface* text = accessible->textInterface();
    QVERIFY(text);
    QCOMPARE(text->text(0, text->characterCount()), unitId->currentText());

    ClickRow(Child<QListWidget>(FWindow.get(), "ListBox1"), sample::kScenarioUnlistedSquad);
    QAccessibleInterface* squad = Accessible(FWindow.get(), "ComboBox8");
    QCOMPARE(squad->text(QAccessible::Name), QStringLiteral("1st Squad"));
    QCOMPARE(squad->text(QAccessible::Value), QStringLiteral("384 (not in list)"));

    // The list of items is the one child, as for Qt's own drop-down lists; the menu
    // action opens and closes it.
    QCOMPARE(accessible->childCount(), 1);
    QCOMPARE(accessible->child(0)->object(), unitId->view());
    QCOMPARE(accessible->indexOfChild(accessible->child(0)), 0);
    QAccessibleActionInterface* actions = accessible->actionInterface();
    QVERIFY(actions);
    actions->doAction(QAccessibleActionInterface::showMenuAction());
    QVERIFY(unitId->view()->isVisible());
    actions->doAction(QAccessibleActionInterface::showMenuAction());
    QVERIFY(!unitId->view()->isVisible());
}

void WindowAccessTest::listChangeIsTold_data() {
    QTest::addColumn<QString>("control");
    // A key name; "letter" types the first letter of an item further down, "highlighted"
    // opens the list, moves its highlight down, closes it with Escape and presses Down
    // onto the row left highlighted, "undo" presses Down and then Ctrl+Z, which shows the
    // item before the Down again.
    QTest::addColumn<QString>("key");

    const auto row = [](const char* name, const char* control, const char* key) {
        QTest::newRow(name) << QString::fromLatin1(control) << QString::fromLatin1(key);
    };
    row("Down", "ComboBox3", "Down");
    row("Down in the map list", "ComboBox7", "Down");
    row("Down onto an item that ends in a tab", "ComboBox10", "Down");
    row("Up", "ComboBox7", "Up");
    row("Home", "ComboBox5", "Home");
    row("End", "ComboBox5", "End");
    row("Page Up", "ComboBox14", "PageUp");
    row("Page Down", "ComboBox14", "PageDown");
    row("typed letter", "ComboBox7", "letter");
    row("Down onto the row left highlighted", "ComboBox6", "highlighted");
    row("Ctrl+Z in the list", "ComboBox7", "undo");
}

// A key that changes the focused list tells a reader the new value: the chosen item is
// reported focused (and says so itself), under the name the list now shows, and the
// list's value and text read the same.
void WindowAccessTest::listChangeIsTold() {
    QFETCH(QString, control);
    QFETCH(QString, key);
    if (QGuiApplication::platformName() == QLatin1String("offscreen")) {
        QSKIP("the offscreen platform reports nothing to assistive tools");
    }
    QTRY_VERIFY(QAccessible::isActive());  // the bridge starts when the bus answers
    auto* list = Child<PickList>(FWindow.get(), qPrintable(control));
    FWindow->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(FWindow.get()));
    list->setFocus(Qt::TabFocusReason);
    QVERIFY(list->hasFocus());
    int before = list->currentIndex();
    if (key == QLatin1String("undo")) {
        QTest::keyClick(list, Qt::Key_Down);
        QCOMPARE(list->currentIndex(), before + 1);
        before = list->currentIndex();
    }
    if (key == QLatin1String("highlighted")) {
        QTest::keyClick(list, Qt::Key_Space);
        QTRY_VERIFY(list->view()->isVisible());
        QTest::keyClick(list->view(), Qt::Key_Down);
        QTest::keyClick(list->view(), Qt::Key_Escape);
        QTRY_VERIFY(!list->view()->isVisible());
        QCOMPARE(list->currentIndex(), before);
        QCOMPARE(list->view()->currentIndex().row(), before + 1);
        QTRY_VERIFY(list->hasFocus());
    }
    const ToldRecorder recorder;

    if (key == QLatin1String("letter")) {
        // The first letter of an item further down that begins otherwise than the shown one.
        const QChar shown = list->itemText(before).at(0).toLower();
        int target = before + 1;
        while (target < list->count() && list->itemText(target).at(0).toLower() == shown) {
            ++target;
        }
        QVERIFY(target < list->count());
        QTest::keyClicks(list, list->itemText(target).left(1).toLower());
    } else if (key == QLatin1String("undo")) {
        QTest::keyClick(list, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(list->currentIndex(), before - 1);
    } else {
        const QHash<QString, Qt::Key> keys{
            {"Down", Qt::Key_Down}, {"Up", Qt::Key_Up},         {"Home", Qt::Key_Home},
            {"End", Qt::Key_End},   {"PageUp", Qt::Key_PageUp}, {"PageDown", Qt::Key_PageDown}};
        QVERIFY(keys.contains(key) || key == QLatin1String("highlighted"));
        QTest::keyClick(list, keys.value(key, Qt::Key_Down));
    }
    QVERIFY2(list->currentIndex() != before, "the key changed the list");
    if (control == QLatin1String("ComboBox10")) {
        QVERIFY2(list->currentText().contains('\t'), "the item ends in a tab");
    }

    const QString value = Spoken(list->currentText());
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(list);
    QCOMPARE(accessible->text(QAccessible::Value), value);
    QAccessibleTextInterface* text = accessible->textInterface();
    QCOMPARE(text->text(0, text->characterCount()), value);
    const std::vector<std::size_t> reports = ItemFocusReports(list->view());
    QCOMPARE(reports.size(), std::size_t{1});
    const Told& told = GTold[reports.front()];
    QCOMPARE(told.child, list->currentIndex());
    QCOMPARE(Spoken(told.name), value);
    QVERIFY2(told.focused, "the reported item says it has the focus");
    QVERIFY2(list->hasFocus() && !list->view()->isVisible(), "the focus stays on the closed box");
    // The value change is reported on the box itself, with the new value, as Qt's own
    // drop-down list reports it: the bus tells it as a change of the box's name and
    // selection.
    QStringList reportedValues;
    for (const Told& other : GTold) {
        if (other.type == QAccessible::ValueChanged && other.object == list) {
            reportedValues << Spoken(other.value);
        }
    }
    QCOMPARE(reportedValues, QStringList{value});
}

// Taking the focus, the scenario list tells its current row after its own focus report;
// a change of row is told as before, and the lists it refills tell nothing, for they
// have not the focus.
void WindowAccessTest::scenarioListTellsItsRow() {
    if (QGuiApplication::platformName() == QLatin1String("offscreen")) {
        QSKIP("the offscreen platform reports nothing to assistive tools");
    }
    QTRY_VERIFY(QAccessible::isActive());  // the bridge starts when the bus answers
    auto* scenarios = Child<QListWidget>(FWindow.get(), "ListBox1");
    auto* entd = Child<PickList>(FWindow.get(), "ComboBox2");
    FWindow->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(FWindow.get()));
    entd->setFocus(Qt::TabFocusReason);
    const ToldRecorder recorder;

    QTest::keyClick(entd, Qt::Key_Tab);  // the scenario list is next in the tab order
    QVERIFY(scenarios->hasFocus());
    QTRY_VERIFY(!ItemFocusReports(scenarios).empty());
    std::size_t own = GTold.size();
    for (std::size_t k = 0; k < GTold.size(); ++k) {
        if (GTold[k].type == QAccessible::Focus && GTold[k].object == scenarios &&
            GTold[k].child < 0) {
            own = k;
        }
    }
    const Told& row = GTold[ItemFocusReports(scenarios).back()];
    QVERIFY2(own < ItemFocusReports(scenarios).back(), "the row comes after the list itself");
    QCOMPARE(row.name, scenarios->currentItem()->text());
    QVERIFY(row.focused);

    GTold.clear();
    const QString mapBefore = Child<PickList>(FWindow.get(), "ComboBox7")->currentText();
    QTest::keyClick(scenarios, Qt::Key_Down);
    QCOMPARE(scenarios->currentRow(), 1);
    QVERIFY2(Child<PickList>(FWindow.get(), "ComboBox7")->currentText() != mapBefore,
             "the next scenario shows another map");
    QCOMPARE(ItemFocusReports(scenarios).size(), std::size_t{1});
    QCOMPARE(GTold[ItemFocusReports(scenarios).front()].name, scenarios->currentItem()->text());
    for (PickList* list : FWindow->findChildren<PickList*>()) {
        QVERIFY2(ItemFocusReports(list->view()).empty(), qPrintable(list->objectName()));
    }
}

void WindowAccessTest::slotLabelsSaySelected() {
    auto* first = Child<ClickLabel>(FWindow.get(), "Label8");
    auto* second = Child<ClickLabel>(FWindow.get(), "Label9");
    QAccessibleInterface* firstAccessible = QAccessible::queryAccessibleInterface(first);
    QAccessibleInterface* secondAccessible = QAccessible::queryAccessibleInterface(second);
    QCOMPARE(firstAccessible->text(QAccessible::Description), QStringLiteral("selected"));
    QCOMPARE(secondAccessible->text(QAccessible::Description), QStringLiteral("not selected"));

    QTest::mouseClick(second, Qt::LeftButton);
    QCOMPARE(FWindow->session().SquadSlot(), 1);
    QCOMPARE(firstAccessible->text(QAccessible::Description), QStringLiteral("not selected"));
    QCOMPARE(secondAccessible->text(QAccessible::Description), QStringLiteral("selected"));
    QCOMPARE(second->background(), QColor(Qt::yellow));
}

void WindowAccessTest::formationTable() {
    auto* grid = Child<DrawGrid>(FWindow.get(), "TinyDrawGrid");
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(grid);
    QAccessibleTableInterface* table = accessible->tableInterface();
    QVERIFY(table);
    QCOMPARE(table->rowCount(), 5);
    QCOMPARE(table->columnCount(), 5);
    QCOMPARE(accessible->childCount(), 25);

    const Formation& formation = FWindow->session().EditedFormation();
    int occupied = 0;
    for (int row = 0; row < 5; ++row) {
        for (int column = 0; column < 5; ++column) {
            QAccessibleInterface* cell = table->cellAt(row, column);
            QVERIFY(cell && cell->isValid());
            QCOMPARE(cell->role(), QAccessible::Cell);
            QCOMPARE(cell->parent(), accessible);
            QCOMPARE(accessible->indexOfChild(cell), row * 5 + column);
            QCOMPARE(accessible->child(row * 5 + column), cell);
            QAccessibleTableCellInterface* place = cell->tableCellInterface();
            QVERIFY(place);
            QCOMPARE(place->rowIndex(), row);
            QCOMPARE(place->columnIndex(), column);
            const QRect area(grid->mapToGlobal(grid->cellRect(column, row).topLeft()),
                             grid->cellRect(column, row).size());
            QCOMPARE(cell->rect(), area);
            QCOMPARE(accessible->childAt(area.center().x(), area.center().y()), cell);
            const bool unit = formation.Cell(row, column);
            occupied += unit ? 1 : 0;
            QCOMPARE(cell->text(QAccessible::Name),
                     unit ? QStringLiteral("occupied") : QStringLiteral("empty"));
        }
    }
    QVERIFY2(occupied > 0 && occupied < 25, "the sample squad has both kinds of cell");

    // The toggle action does what a click does: the cell changes, and so does the map.
    QAccessibleInterface* cell = table->cellAt(3, 2);
    QAccessibleActionInterface* actions = cell->actionInterface();
    QVERIFY(actions);
    QCOMPARE(actions->actionNames(), QStringList{QAccessibleActionInterface::toggleAction()});
    const bool before = formation.Cell(3, 2);
    const PreviewCells previewBefore = FWindow->session().Preview();
    actions->doAction(QAccessibleActionInterface::toggleAction());
    QCOMPARE(FWindow->session().EditedFormation().Cell(3, 2), !before);
    QCOMPARE(cell->text(QAccessible::Name),
             before ? QStringLiteral("empty") : QStringLiteral("occupied"));
    QVERIFY(FWindow->session().Preview() != previewBefore);
    QCOMPARE(grid->column(), 2);
    QCOMPARE(grid->row(), 3);
    actions->doAction(QAccessibleActionInterface::toggleAction());
    QCOMPARE(FWindow->session().EditedFormation().Cell(3, 2), before);

    // A slot that names no record has no squad to edit: the action does nothing.
    ClickRow(Child<QListWidget>(FWindow.get(), "ListBox1"), sample::kScenarioUnlistedSquad);
    QVERIFY(!grid->isEnabled());
    QVERIFY(table->cellAt(0, 0)->state().disabled);
    const Formation empty = FWindow->session().EditedFormation();
    table->cellAt(0, 0)->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    QVERIFY(FWindow->session().EditedFormation() == empty);
}

// A reader follows the keyboard through the grid: the focused cell is the current one.
void WindowAccessTest::formationFocusFollowsKeys() {
    auto* grid = Child<DrawGrid>(FWindow.get(), "TinyDrawGrid");
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(grid);
    QAccessibleTableInterface* table = accessible->tableInterface();
    QVERIFY(table);
    QCOMPARE(accessible->focusChild(), nullptr);
    FWindow->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(FWindow.get()));
    grid->setFocus(Qt::TabFocusReason);
    QVERIFY(grid->hasFocus());
    QTest::keyClick(grid, Qt::Key_Right);
    QTest::keyClick(grid, Qt::Key_Down);
    QCOMPARE(accessible->focusChild(), table->cellAt(1, 1));
    QVERIFY(table->cellAt(1, 1)->state().focused);
    QVERIFY(!table->cellAt(0, 0)->state().focused);
}

void WindowAccessTest::previewTable() {
    auto* grid = Child<TextGrid>(FWindow.get(), "TntStringGrid1");
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(grid);
    QAccessibleTableInterface* table = accessible->tableInterface();
    QVERIFY(table);
    QCOMPARE(table->columnCount(), 16);
    QCOMPARE(table->rowCount(), 18);
    QCOMPARE(accessible->childCount(), 16 * 18);

    const auto namesNow = [&] {
        const PreviewCells cells = FWindow->session().Preview();
        const QString word = Direction(QChar(FWindow->session().Arrow()));
        int named = 0;
        for (int row = 0; row < 18; ++row) {
            for (int column = 0; column < 16; ++column) {
                const bool unit =
                    cells[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
                const QString name = table->cellAt(row, column)->text(QAccessible::Name);
                if (name != (unit ? word : QString())) {
                    QTest::qFail(qPrintable(QStringLiteral("cell (%1, %2) is read as '%3'")
                                                .arg(column)
                                                .arg(row)
                                                .arg(name)),
                                 __FILE__, __LINE__);
                    return QString();
                }
                named += unit ? 1 : 0;
            }
        }
        return named > 0 ? word : QString();
    };
    QStringList seen;
    seen << namesNow();
    // Each turn of the facing points the arrows another way.
    for (int turn = 0; turn < 3; ++turn) {
        QTest::mouseClick(Child<QPushButton>(FWindow.get(), "TntButton3"), Qt::LeftButton);
        seen << namesNow();
    }
    seen.sort();
    QCOMPARE(seen, (QStringList{"down", "left", "right", "up"}));

    // The preview never keeps a selection, and a reader is told none.
    QTest::mouseClick(grid, Qt::LeftButton, {}, grid->cellRect(3, 3).center());
    QCOMPARE(table->selectedCellCount(), 0);
}

// Ctrl+S goes through the Save button: the file then holds the session's tables.
void WindowAccessTest::ctrlSSaves() {
    FWindow->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(FWindow.get()));
    const std::vector<std::uint8_t> before = FFolder->ReadFile("ATTACK.OUT");
    auto* grid = Child<DrawGrid>(FWindow.get(), "TinyDrawGrid");
    QTest::mouseClick(grid, Qt::LeftButton, {}, grid->cellRect(0, 0).center());
    QCOMPARE(FFolder->ReadFile("ATTACK.OUT"), before);

    QTest::keyClick(FWindow->focusWidget(), Qt::Key_S, Qt::ControlModifier);
    QTRY_VERIFY(FFolder->ReadFile("ATTACK.OUT") != before);
    const std::vector<std::uint8_t> after = FFolder->ReadFile("ATTACK.OUT");
    const SquadTableBytes& squads = FWindow->session().Squads();
    QVERIFY(std::equal(squads.begin(), squads.end(), after.begin() + kSquadTableOffset));
    int changed = 0;
    for (std::size_t k = 0; k < before.size(); ++k) {
        changed += before[k] != after[k] ? 1 : 0;
    }
    QCOMPARE(changed, 1);
}

QTEST_MAIN(WindowAccessTest)
#include "tst_window_access.moc"
