// Showing a scenario: every control against the bytes of its record, values that have
// no item, and which unit-count lists are visible.

#include <QCheckBox>
#include <QListWidget>
#include <QTest>
#include <memory>

#include "editor/editorwindow.h"
#include "samplegen.h"
#include "windowfixture.h"

using namespace corvane;
using corvane::testing::CapturedMessages;
using corvane::testing::Child;
using corvane::testing::ClickRow;
using corvane::testing::ScratchFolder;

namespace {

using Bytes = std::vector<std::uint8_t>;

// Byte offset of scenario record 0 in ATTACK.OUT. Records are 24 bytes long, so scenario 499, the
// last one tested, starts at 67896 + 24 * 499 = 79872.
constexpr std::size_t kScenarios = 67896;
// Squad records are 12 bytes each and start here. Byte 8 of a record holds the allowed number of
// units, counted from 1.
constexpr std::size_t kSquads = 48084;

// Nothing is range-checked: a record number beyond the table reads whatever bytes lie there, so
// callers must pass an existing record and an offset from 0 to 23.
int ScenarioByte(const Bytes& file, int n, int offset) {
    return file[kScenarios + 24 * static_cast<std::size_t>(n) + static_cast<std::size_t>(offset)];
}
// Words are stored low byte first: the bytes 84 03 give 132 + 256 * 3 = 900.
int ScenarioWord(const Bytes& file, int n, int offset) {
    return ScenarioByte(file, n, offset) + 256 * ScenarioByte(file, n, offset + 1);
}
int SquadByte(const Bytes& file, int record, int offset) {
    return file[kSquads + 12 * static_cast<std::size_t>(record) + static_cast<std::size_t>(offset)];
}
// Writes a single byte. A word such as the squad number at 9 needs a second call for its high
// byte.
void SetScenarioByte(Bytes& file, int n, int offset, int value) {
    file[kScenarios + 24 * static_cast<std::size_t>(n) + static_cast<std::size_t>(offset)] =
        static_cast<std::uint8_t>(value);
}

int Index(EditorWindow& window, const char* name) {
    return Child<PickList>(&window, name)->currentIndex();
}

bool Checked(EditorWindow& window, const char* name) {
    return Child<QCheckBox>(&window, name)->isChecked();
}

// Every control of the window against record n of file, except the list named skip.
void CompareShown(EditorWindow& window, const Bytes& file, int n, const char* skip = "") {
    const auto byte = [&](int offset) { return ScenarioByte(file, n, offset); };
    const auto word = [&](int offset) { return ScenarioWord(file, n, offset); };
    // Each item's index equals the stored value, so the raw number is compared with currentIndex.
    // Byte 3 is shared: its low four bits select an item and its high four bits are the check
    // boxes below. Bytes 0, 1, 17 and 21 are not compared.
    const std::pair<const char*, int> lists[] = {
        {"ComboBox7", byte(2)},   {"ComboBox3", byte(3) & 0x0F}, {"ComboBox4", byte(4)},
        {"ComboBox5", byte(5)},   {"ComboBox6", byte(6)},        {"ComboBox2", word(7)},
        {"ComboBox8", word(9)},   {"ComboBox9", word(11)},       {"ComboBox14", byte(13)},
        {"ComboBox15", byte(14)}, {"ComboBox16", byte(15)},      {"ComboBox17", byte(16)},
        {"ComboBox11", word(18)}, {"ComboBox10", byte(20)},      {"ComboBox1", word(22)},
    };
    for (const auto& [name, value] : lists) {
        // Skipping by name leaves the other lists under test, which shows that one unlisted value
        // does not disturb its neighbours.
        if (qstrcmp(name, skip) == 0) {
            continue;
        }
        auto* list = Child<PickList>(&window, name);
        // A failed check returns from CompareShown only; the calling test function carries on with
        // its next statement, although the row is already marked as failed.
        QVERIFY2(list->currentIndex() == value,
                 qPrintable(QStringLiteral("%1 shows %2, record holds %3")
                                .arg(QLatin1String(name))
                                .arg(list->currentIndex())
                                .arg(value)));
        // A placeholder left over from an earlier scenario would fail here even when the index is
        // right.
        QVERIFY2(list->placeholderText().isEmpty(), name);
    }
    QCOMPARE(Checked(window, "CheckBox1"), (byte(3) & 0x80) != 0);
    QCOMPARE(Checked(window, "CheckBox2"), (byte(3) & 0x40) != 0);
    QCOMPARE(Checked(window, "CheckBox3"), (byte(3) & 0x20) != 0);
    QCOMPARE(Checked(window, "CheckBox4"), (byte(3) & 0x10) != 0);
    // The number in the scenario is used directly as the record number, and 0 is expected back as
    // 0. A number without a record gives -1, so this function cannot be used on such a scenario.
    QCOMPARE(window.session().SquadRecord(0), word(9));
    QCOMPARE(window.session().SquadRecord(1), word(11));
    // The first item stands for one unit, so a count of 5 is index 4. A count of 9 would make this
    // expect 8 while the list shows -1, so scenarios with counts outside the list must not come
    // here.
    QCOMPARE(Index(window, "ComboBox12"), SquadByte(file, word(9), 8) - 1);
    QCOMPARE(Index(window, "ComboBox13"), SquadByte(file, word(11), 8) - 1);
    QCOMPARE(Child<QListWidget>(&window, "ListBox1")->currentRow(), n);
}

}  // namespace

class WindowShowTest : public corvane::testing::SampleWindowTest {
    Q_OBJECT

private slots:
    void showsRecord_data();
    void showsRecord();
    void removeObjectFlags_data();
    void removeObjectFlags();
    void valueNotInList_data();
    void valueNotInList();
    void unitListsVisibility_data();
    void unitListsVisibility();

private:
    // A started window on file, with the sample's name lists.
    EditorWindow& StartOn(const Bytes& file);
};

// The file is written first because no path or data is handed to the window, which has to find
// ATTACK.OUT by itself. The reference stays valid until Window() is given another window.
EditorWindow& WindowShowTest::StartOn(const Bytes& file) {
    FFolder->WriteFile("ATTACK.OUT", file);
    Window() = std::make_unique<EditorWindow>();
    // The visibility tests depend on this call, since isVisible is false for every child of a
    // window that is not shown.
    Window()->show();
    return *Window();
}

void WindowShowTest::showsRecord_data() {
    QTest::addColumn<int>("scenario");

    // 0 to 3 cover the three named actions and a plain one; 1 has no second squad.
    for (int n : {0, 1, 2, 3, 4, 77, 255, 498, 499}) {
        QTest::addRow("scenario %d", n) << n;
    }
}

void WindowShowTest::showsRecord() {
    QFETCH(int, scenario);

    const Bytes file = sample::MakeSampleFile();
    EditorWindow& window = StartOn(file);
    // Scenario 0 gets no click, so its row tests what the window shows at start-up, while the
    // other rows test a change of scenario.
    if (scenario != 0) {
        ClickRow(Child<QListWidget>(&window, "ListBox1"), scenario);
    }
    QCOMPARE(window.session().ScenarioIndex(), scenario);
    CompareShown(window, file, scenario);
}

void WindowShowTest::removeObjectFlags_data() {
    QTest::addColumn<int>("byte3");
    QTest::addColumn<int>("weather");
    QTest::addColumn<QString>("checked");  // the check boxes that are checked, by number

    QTest::newRow("none") << 0x00 << 0 << "";
    QTest::newRow("bit 7 only") << 0x83 << 3 << "1";
    QTest::newRow("bit 6 only") << 0x41 << 1 << "2";
    QTest::newRow("bit 5 only") << 0x22 << 2 << "3";
    QTest::newRow("bit 4 only") << 0x14 << 4 << "4";
    QTest::newRow("all four") << 0xF0 << 0 << "1234";
    // 0x57 splits into 5 (bits 6 and 4) and 7. The list has no item for 7 and shows -1, but the
    // check boxes must still follow their bits.
    QTest::newRow("bits 6 and 4, weather 7") << 0x57 << -1 << "24";
}

void WindowShowTest::removeObjectFlags() {
    QFETCH(int, byte3);
    QFETCH(int, weather);
    QFETCH(QString, checked);

    Bytes file = sample::MakeSampleFile();
    SetScenarioByte(file, 0, 3, byte3);
    EditorWindow& window = StartOn(file);
    QCOMPARE(Index(window, "ComboBox3"), weather);
    QCOMPARE(Checked(window, "CheckBox1"), checked.contains('1'));
    QCOMPARE(Checked(window, "CheckBox2"), checked.contains('2'));
    QCOMPARE(Checked(window, "CheckBox3"), checked.contains('3'));
    QCOMPARE(Checked(window, "CheckBox4"), checked.contains('4'));
}

void WindowShowTest::valueNotInList_data() {
    QTest::addColumn<int>("scenario");
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("placeholder");

    // The placeholder gives the number in hexadecimal: 200 is C8, 700 is 2BC and 900 is 384.
    QTest::newRow("map 200") << sample::kScenarioUnlistedMap << "ComboBox7"
                             << "C8 (not in list)";
    QTest::newRow("ENTD 700") << sample::kScenarioUnlistedEntd << "ComboBox2"
                              << "2BC (not in list)";
    QTest::newRow("squad 900") << sample::kScenarioUnlistedSquad << "ComboBox8"
                               << "384 (not in list)";
    QTest::newRow("weather 7") << sample::kScenarioUnlistedWeather << "ComboBox3"
                               << "7 (not in list)";
    // One scenario serves both unit rows: its first squad allows 0 units and its second 9, on
    // either side of the listed counts.
    QTest::newRow("units 0") << sample::kScenarioOddUnits << "ComboBox12"
                             << "0 (not in list)";
    QTest::newRow("units 9") << sample::kScenarioOddUnits << "ComboBox13"
                             << "9 (not in list)";
}

void WindowShowTest::valueNotInList() {
    QFETCH(int, scenario);
    QFETCH(QString, list);
    QFETCH(QString, placeholder);

    const Bytes file = sample::MakeSampleFile();
    EditorWindow& window = StartOn(file);
    auto* rows = Child<QListWidget>(&window, "ListBox1");
    ClickRow(rows, scenario);
    QCOMPARE(window.session().ScenarioIndex(), scenario);

    auto* unlisted = Child<PickList>(&window, qPrintable(list));
    QCOMPARE(unlisted->currentIndex(), -1);
    QCOMPARE(unlisted->currentText(), QString());
    QCOMPARE(unlisted->placeholderText(), placeholder);
    // Proves that the list was filled, so the missing selection comes from the value and not from
    // an empty list.
    QVERIFY(unlisted->count() > 0);

    // CompareShown would expect record 900 and read a unit count from bytes that belong to no
    // squad, so this case has its own checks.
    if (scenario == sample::kScenarioUnlistedSquad) {
        // No record to take the allowed number of units from.
        QCOMPARE(window.session().SquadRecord(0), -1);
        auto* units = Child<PickList>(&window, "ComboBox12");
        QCOMPARE(units->currentIndex(), -1);
        QCOMPARE(units->placeholderText(), QString());
    } else if (scenario != sample::kScenarioOddUnits) {
        // The list under test is skipped, as its index is -1 and it has a placeholder. The
        // scenario with odd unit counts stays out because CompareShown always checks both count
        // lists.
        CompareShown(window, file, scenario, qPrintable(list));
    }

    // The next scenario shown with a listed value drops the placeholder again.
    ClickRow(rows, 0);
    // No list is skipped here, so the one that had no selection must now match scenario 0 as well.
    CompareShown(window, file, 0);
}

void WindowShowTest::unitListsVisibility_data() {
    QTest::addColumn<bool>("firstSquadZero");  // scenario 0 patched to name no first squad
    QTest::addColumn<QList<int>>("path");      // scenario rows clicked in turn
    QTest::addColumn<bool>("firstShown");
    QTest::addColumn<bool>("secondShown");

    QTest::newRow("two squads") << false << QList<int>{} << true << true;
    QTest::newRow("no second squad") << false << QList<int>{1} << true << false;
    QTest::newRow("back to two squads") << false << QList<int>{1, 0} << true << true;
    // Visibility follows the number in the scenario and not the record: squad 900 has no record,
    // yet it is not 0, so its count list stays visible.
    QTest::newRow("first squad not in list") << false << QList<int>{12} << true << false;
    QTest::newRow("no first squad at start-up") << true << QList<int>{} << false << true;
    QTest::newRow("no first squad, then one") << true << QList<int>{1} << true << false;
}

void WindowShowTest::unitListsVisibility() {
    QFETCH(bool, firstSquadZero);
    QFETCH(QList<int>, path);
    QFETCH(bool, firstShown);
    QFETCH(bool, secondShown);

    Bytes file = sample::MakeSampleFile();
    if (firstSquadZero) {
        // Both bytes must be cleared, because a high byte left behind would still name a squad.
        SetScenarioByte(file, 0, 9, 0);
        SetScenarioByte(file, 0, 10, 0);
    }
    EditorWindow& window = StartOn(file);
    for (int row : path) {
        ClickRow(Child<QListWidget>(&window, "ListBox1"), row);
    }
    QCOMPARE(Child<PickList>(&window, "ComboBox12")->isVisible(), firstShown);
    QCOMPARE(Child<PickList>(&window, "ComboBox13")->isVisible(), secondShown);
    // Having no squad is a real item with blank text at index 0, unlike an unlisted number, which
    // gives -1.
    if (firstSquadZero && path.isEmpty()) {
        auto* first = Child<PickList>(&window, "ComboBox8");
        QCOMPARE(first->currentIndex(), 0);
        QCOMPARE(first->currentText(), QString());
    }
}

QTEST_MAIN(WindowShowTest)
#include "tst_window_show.moc"
