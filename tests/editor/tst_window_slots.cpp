// The squad slots and the values at the ends of each list: clicks on the slot labels,
// which unit-count lists show after each choice of squad, and what a list shows and Save
// writes for its last value and for one past it.

#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <memory>

#include "editor/editorwindow.h"
#include "samplegen.h"
#include "tst_commit_common.h"
#include "windowfixture.h"

using namespace corvane;
using namespace corvane::testing;

class WindowSlotsTest : public SampleWindowTest {
    Q_OBJECT

private slots:
    void listEnds_data();
    void listEnds();
    void unitListVisibility_data();
    void unitListVisibility();
    void slotClicks_data();
    void slotClicks();

private:
    EditorWindow& StartOn(const FileBytes& file);
    // Runs steps separated by spaces: "rowN" clicks scenario row N, "ListName:N" picks item
    // N of that list, "Label8"/"Label9" left-click a slot label, "right9" right-clicks
    // Label9, "away9" presses on Label9 and releases outside it, "cell" draws cell (1, 1).
    void Run(const QString& steps);
};

EditorWindow& WindowSlotsTest::StartOn(const FileBytes& file) {
    FFolder->WriteFile("ATTACK.OUT", file);
    Window() = std::make_unique<EditorWindow>();
    Window()->show();
    if (!QTest::qWaitForWindowExposed(Window().get())) {
        QTest::qFail("window not shown", __FILE__, __LINE__);
    }
    return *Window();
}

void WindowSlotsTest::Run(const QString& steps) {
    EditorWindow* window = Window().get();
    for (const QString& step : steps.split(' ', Qt::SkipEmptyParts)) {
        if (step.startsWith(QLatin1String("row"))) {
            ClickRow(Child<QListWidget>(window, "ListBox1"), step.mid(3).toInt());
        } else if (step.startsWith(QLatin1String("same:"))) {
            auto* list = Child<PickList>(window, qPrintable(step.section(':', 1)));
            ChooseItem(list, list->currentIndex());
        } else if (step.contains(':')) {
            ChooseItem(Child<PickList>(window, qPrintable(step.section(':', 0, 0))),
                       step.section(':', 1).toInt());
        } else if (step == QLatin1String("right9")) {
            QTest::mouseClick(Child<QWidget>(window, "Label9"), Qt::RightButton);
        } else if (step == QLatin1String("away9")) {
            auto* label = Child<QWidget>(window, "Label9");
            QTest::mousePress(label, Qt::LeftButton);
            QTest::mouseRelease(label, Qt::LeftButton, {}, QPoint(label->width() + 20, 5));
        } else if (step == QLatin1String("cell")) {
            QTest::mouseClick(Child<QWidget>(window, "TinyDrawGrid"), Qt::LeftButton, {},
                              QPoint(24, 24));
        } else {
            QTest::mouseClick(Child<QWidget>(window, qPrintable(step)), Qt::LeftButton);
        }
    }
}

void WindowSlotsTest::listEnds_data() {
    QTest::addColumn<QString>("list");
    QTest::addColumn<int>("at");     // byte of scenario 0, or of its first (-1) or second (-2)
    QTest::addColumn<int>("width");  // squad's allowed number of units
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("placeholder");

    struct End {
        const char* list;
        int at;
        int width;
        int last;
        const char* pastLast;
    };
    for (const End& end :
         {End{"ComboBox7", 2, 1, 125, "7E"}, End{"ComboBox4", 4, 1, 1, "02"},
          End{"ComboBox5", 5, 1, 98, "63"}, End{"ComboBox6", 6, 1, 98, "63"},
          End{"ComboBox2", 7, 2, 511, "200"}, End{"ComboBox8", 9, 2, 767, "300"},
          End{"ComboBox9", 11, 2, 767, "300"}, End{"ComboBox11", 18, 2, 499, "1F4"},
          End{"ComboBox1", 22, 2, 511, "200"}}) {
        QTest::addRow("%s last", end.list)
            << end.list << end.at << end.width << end.last << end.last << QString();
        QTest::addRow("%s past the last", end.list)
            << end.list << end.at << end.width << end.last + 1 << -1
            << QString::fromLatin1(end.pastLast) + " (not in list)";
    }
    QTest::newRow("ComboBox3 last") << "ComboBox3" << 3 << 0 << 4 << 4 << QString();
    QTest::newRow("ComboBox3 past the last")
        << "ComboBox3" << 3 << 0 << 5 << -1 << QStringLiteral("5 (not in list)");
    for (const int slot : {1, 2}) {
        const char* list = slot == 1 ? "ComboBox12" : "ComboBox13";
        QTest::addRow("%s last", list) << list << -slot << 1 << 5 << 4 << QString();
        QTest::addRow("%s past the last", list)
            << list << -slot << 1 << 6 << -1 << QStringLiteral("6 (not in list)");
    }
}

// The last value selects the last item; one past it shows no selection with the number
// as the placeholder. Either way Save writes back exactly what the file held.
void WindowSlotsTest::listEnds() {
    QFETCH(QString, list);
    QFETCH(int, at);
    QFETCH(int, width);
    QFETCH(int, value);
    QFETCH(int, index);
    QFETCH(QString, placeholder);

    FileBytes file = sample::MakeSampleFile();
    if (at < 0) {
        const int squad = WordAt(file, ScenarioByte(0, at == -1 ? 9 : 11));
        file[SquadByte(squad, 8)] = static_cast<std::uint8_t>(value);
    } else if (width == 2) {
        PutWord(file, ScenarioByte(0, at), value);
    } else if (width == 1) {
        file[ScenarioByte(0, at)] = static_cast<std::uint8_t>(value);
    } else {
        std::uint8_t& flags = file[ScenarioByte(0, at)];
        flags = static_cast<std::uint8_t>((flags & 0xF0) | value);
    }
    EditorWindow& window = StartOn(file);
    auto* picks = Child<PickList>(&window, qPrintable(list));
    QCOMPARE(picks->currentIndex(), index);
    QCOMPARE(picks->placeholderText(), placeholder);

    QTest::mouseClick(Child<QPushButton>(&window, "Button9"), Qt::LeftButton);
    const FileBytes saved = FFolder->ReadFile("ATTACK.OUT");
    QVERIFY2(saved == file, qPrintable(Differences(file, saved)));
}

void WindowSlotsTest::unitListVisibility_data() {
    QTest::addColumn<QString>("steps");
    QTest::addColumn<bool>("firstShown");
    QTest::addColumn<bool>("secondShown");

    // Scenario 0 names squads 1 and 2, scenario 1 only squad 3.
    QTest::newRow("second squad set to none") << "ComboBox9:0" << true << false;
    QTest::newRow("second squad none, then one") << "ComboBox9:0 ComboBox9:4" << true << true;
    QTest::newRow("first squad set to none") << "ComboBox8:0" << false << true;
    QTest::newRow("both set to none") << "ComboBox8:0 ComboBox9:0" << false << false;
    QTest::newRow("no second squad, then one") << "row1 ComboBox9:7" << true << true;
    QTest::newRow("second none, first slot clicked") << "ComboBox9:0 Label8" << true << false;
    QTest::newRow("second none, second slot clicked") << "ComboBox9:0 Label9" << true << false;
    QTest::newRow("no second squad, second slot") << "row1 Label9" << true << false;
    QTest::newRow("first none, second slot") << "ComboBox8:0 Label9" << false << true;
}

// ComboBox12 shows only while ComboBox8 names a squad, ComboBox13 only while ComboBox9
// does, after every choice of squad and every slot click.
void WindowSlotsTest::unitListVisibility() {
    QFETCH(QString, steps);
    QFETCH(bool, firstShown);
    QFETCH(bool, secondShown);

    EditorWindow& window = StartOn(sample::MakeSampleFile());
    Run(steps);
    QCOMPARE(Child<PickList>(&window, "ComboBox12")->isVisible(), firstShown);
    QCOMPARE(Child<PickList>(&window, "ComboBox13")->isVisible(), secondShown);
}

void WindowSlotsTest::slotClicks_data() {
    QTest::addColumn<QString>("steps");
    QTest::addColumn<int>("slot");
    QTest::addColumn<bool>("drawn");  // whether cell (1, 1) differs from the loaded squad
    QTest::addColumn<int>("stepsMade");

    QTest::newRow("nothing") << "" << 0 << false << 0;
    QTest::newRow("1st Squad") << "Label8" << 0 << false << 0;
    QTest::newRow("2nd Squad") << "Label9" << 1 << false << 0;
    QTest::newRow("2nd, then 1st") << "Label9 Label8" << 0 << false << 0;
    QTest::newRow("right click on 2nd") << "right9" << 0 << false << 0;
    QTest::newRow("press on 2nd, release beside it") << "away9" << 0 << false << 0;
    QTest::newRow("draw, 1st again") << "cell Label8" << 0 << true << 1;
    QTest::newRow("2nd, draw, 2nd again") << "Label9 cell Label9" << 1 << true << 1;
    QTest::newRow("draw, 2nd, 1st") << "cell Label9 Label8" << 0 << true << 1;
    // A unit count chosen that the list shows already is no step.
    QTest::newRow("1st unit count, the one it shows") << "same:ComboBox12" << 0 << false << 0;
    QTest::newRow("2nd unit count, the one it shows")
        << "Label9 same:ComboBox13" << 1 << false << 0;
}

// A left click on a slot label selects that slot: its label yellow, the other button
// face, its squad in the editor (with what was drawn in it committed before). Other
// clicks change nothing.
void WindowSlotsTest::slotClicks() {
    QFETCH(QString, steps);
    QFETCH(int, slot);
    QFETCH(bool, drawn);
    QFETCH(int, stepsMade);

    const FileBytes file = sample::MakeSampleFile();
    EditorWindow& window = StartOn(file);
    Run(steps);
    QCOMPARE(window.session().SquadSlot(), slot);
    QCOMPARE(window.session().Steps().StepCount(), static_cast<std::size_t>(stepsMade));
    QCOMPARE(window.session().Unsaved(), stepsMade > 0);
    const QColor face = window.palette().color(QPalette::Button);
    QCOMPARE(Child<ClickLabel>(&window, "Label8")->background(),
             slot == 0 ? QColor(Qt::yellow) : face);
    QCOMPARE(Child<ClickLabel>(&window, "Label9")->background(),
             slot == 1 ? QColor(Qt::yellow) : face);
    const int squad = WordAt(file, ScenarioByte(0, slot == 0 ? 9 : 11));
    QCOMPARE(window.session().SquadRecord(slot), squad);
    std::uint32_t mask = 0;
    for (int k = 0; k < 4; ++k) {
        mask |= std::uint32_t{file[SquadByte(squad, k)]} << (8 * k);
    }
    for (int n = 0; n < 25; ++n) {
        const bool occupied = ((mask >> n) & 1) != 0;
        const bool changed = drawn && n == 6;
        QVERIFY2(window.session().EditedFormation().Cell(n / 5, n % 5) == (occupied != changed),
                 qPrintable(QStringLiteral("cell %1").arg(n)));
    }
    QCOMPARE(window.session().EditedPose().x, int{file[SquadByte(squad, 4)]});
    QCOMPARE(window.session().EditedPose().y, int{file[SquadByte(squad, 5)]});
    QCOMPARE(Child<PickList>(&window, "ComboBox12")->currentIndex(),
             file[SquadByte(WordAt(file, ScenarioByte(0, 9)), 8)] - 1);
    QCOMPARE(Child<PickList>(&window, "ComboBox13")->currentIndex(),
             file[SquadByte(WordAt(file, ScenarioByte(0, 11)), 8)] - 1);
}

QTEST_MAIN(WindowSlotsTest)
#include "tst_window_slots.moc"
