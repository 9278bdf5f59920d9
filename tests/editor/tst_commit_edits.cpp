// The editing cycle through the real window on the sample: edits made with the controls,
// moves between scenarios, squad slots and squad numbers, and Save. Every case is checked
// on the whole file Save wrote: exactly the bytes the edits name differ from the sample.

#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QTest>
#include <functional>

#include "editor/editorwindow.h"
#include "samplegen.h"
#include "tst_commit_common.h"
#include "windowfixture.h"

using namespace corvane;
using namespace corvane::testing;

namespace {

// The running window with the sample it started on, and the user's actions on it.
class Session {
public:
    // Both arguments are kept as references, so the window and the image must outlive the session.
    // The image has to stay the untouched sample: Scenario, ScenarioWord, Squad and Mask read from
    // it, not from the window or the file on disk, and so give the same stored value before and
    // after an edit.
    Session(EditorWindow& window, const FileBytes& original)
        : FWindow(window), FOriginal(original) {}

    EditorWindow& Window() { return FWindow; }
    PickList* List(const char* name) { return Child<PickList>(&FWindow, name); }
    QCheckBox* Box(const char* name) { return Child<QCheckBox>(&FWindow, name); }

    int Scenario(int record, int offset) const { return FOriginal[ScenarioByte(record, offset)]; }
    int ScenarioWord(int record, int offset) const {
        return WordAt(FOriginal, ScenarioByte(record, offset));
    }
    int Squad(int record, int offset) const { return FOriginal[SquadByte(record, offset)]; }
    // Joins bytes 0 to 3 of a squad record, lowest byte first: 01 02 00 00 gives 0x0201. Each byte
    // is widened to an unsigned 32-bit value before the shift, since a plain byte would be
    // promoted to int and a shift by 24 could run into its sign bit.
    std::uint32_t Mask(int record) const {
        std::uint32_t mask = 0;
        for (int k = 0; k < 4; ++k) {
            mask |= std::uint32_t{FOriginal[SquadByte(record, k)]} << (8 * k);
        }
        return mask;
    }

    // A left click in the middle of a label or button.
    void Click(const char* name) {
        QTest::mouseClick(Child<QWidget>(&FWindow, name), Qt::LeftButton);
    }
    // Cells are 16 pixels square, and the added 8 aims at the middle of one: row 1, column 3 is
    // clicked at x 56, y 24. QPoint takes the column first.
    void DrawCell(int row, int column) {
        QTest::mouseClick(Child<QWidget>(&FWindow, "TinyDrawGrid"), Qt::LeftButton, {},
                          QPoint(16 * column + 8, 16 * row + 8));
    }
    void GoTo(int scenario) { ClickRow(Child<QListWidget>(&FWindow, "ListBox1"), scenario); }
    void Choose(const char* list, int index) { ChooseItem(List(list), index); }
    void Save() { Click("Button9"); }

    // Whether the formation grid shows exactly the 25 low bits of mask.
    bool Shows(std::uint32_t mask) const {
        // Bit n stands for row n / 5, column n % 5, so bit 8 is row 1, column 3. Bits 25 to 31
        // have no cell and are not looked at, which lets a raw mask from the file be passed
        // without clearing them first.
        for (int n = 0; n < 25; ++n) {
            if (FWindow.session().EditedFormation().Cell(n / 5, n % 5) != ((mask >> n) & 1)) {
                return false;
            }
        }
        return true;
    }
    bool SlotIsYellow(const char* label) {
        return Child<ClickLabel>(&FWindow, label)->background() == QColor(Qt::yellow);
    }

private:
    EditorWindow& FWindow;
    const FileBytes& FOriginal;
};

// Flips one formation cell in the expected image, by the same numbering as Session::Shows. Row 4,
// column 0 is n = 20, hence byte 2 of the record, bit 4. It is an exclusive or, so the expected
// value follows from whatever the sample stores, and a second call for the same cell undoes the
// first.
void ToggleCell(FileBytes& file, int squad, int row, int column) {
    const int n = 5 * row + column;
    file[SquadByte(squad, n / 8)] ^= static_cast<std::uint8_t>(1 << (n % 8));
}

// Drives the window and records in want what the file must hold after the Save it does.
using Script = std::function<void(Session&, FileBytes& want)>;

}  // namespace

// Lets a Script travel through addColumn and QFETCH as a table value. Qt needs the macro at global
// scope, so it stands after the unnamed namespace is closed.
Q_DECLARE_METATYPE(Script)

class CommitEditsTest : public QObject {
    Q_OBJECT

private slots:
    void editCycle_data();
    void editCycle() { Run(); }
    void valuesWithoutItem_data();
    void valuesWithoutItem() { Run(); }
    void bindings_data();
    void bindings() { Run(); }

private:
    void Run();
};

// Starts the window on a fresh sample, runs the row's script and compares the whole file.
void CommitEditsTest::Run() {
    QFETCH(Script, script);
    ScratchFolder folder;
    folder.WriteSample();
    const CapturedMessages messages;
    const FileBytes original = folder.ReadFile("ATTACK.OUT");
    QCOMPARE(original.size(), sample::kFileSize);

    EditorWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    Session session(window, original);
    // A separate copy for the script to change. Writing into original instead would alter the
    // values the session's getters return half-way through a script.
    FileBytes want = original;
    script(session, want);
    // A failed QCOMPARE or QVERIFY inside the script returns from the script alone. Without this
    // test Run would go on and report a second, misleading difference in the file.
    if (QTest::currentTestFailed()) {
        return;
    }
    QVERIFY2(messages.Texts().isEmpty(), qPrintable(messages.Texts().join(", ")));
    // A script that expects no change could not tell whether Save ran at all.
    QVERIFY(want != original);
    // The script has pressed Save itself by now. Comparing whole images also catches a byte that
    // was written where no edit was made.
    const FileBytes saved = folder.ReadFile("ATTACK.OUT");
    QVERIFY2(saved == want, qPrintable(Differences(want, saved)));
}

void CommitEditsTest::editCycle_data() {
    QTest::addColumn<Script>("script");

    QTest::newRow("field kept across scenarios") << Script([](Session& s, FileBytes& want) {
        // One above the stored map, wrapped into 0 to 125: a stored 125 gives 0. The pick
        // therefore differs from what the sample holds, and the list index can be compared with
        // byte 2 directly.
        const int map = (s.Scenario(0, 2) + 1) % 126;
        s.Choose("ComboBox7", map);
        s.Click("CheckBox3");
        s.GoTo(5);
        QCOMPARE(s.List("ComboBox7")->currentIndex(), s.Scenario(5, 2));
        QCOMPARE(s.Box("CheckBox3")->isChecked(), (s.Scenario(5, 3) & 0x20) != 0);
        s.GoTo(0);
        QCOMPARE(s.List("ComboBox7")->currentIndex(), map);
        // Compared with == 0 because the click inverted the flag: the box is checked exactly when
        // the stored bit 0x20 is clear.
        QCOMPARE(s.Box("CheckBox3")->isChecked(), (s.Scenario(0, 3) & 0x20) == 0);
        s.Save();
        want[ScenarioByte(0, 2)] = static_cast<std::uint8_t>(map);
        want[ScenarioByte(0, 3)] ^= 0x20;
    });

    QTest::newRow("drawing kept across squad slots") << Script([](Session& s, FileBytes& want) {
        const int before = s.Window().session().EditedFormation().Cell(1, 3);
        s.DrawCell(1, 3);
        QCOMPARE(int{s.Window().session().EditedFormation().Cell(1, 3)}, 1 - before);
        s.Click("Label9");
        QCOMPARE(s.Window().session().SquadSlot(), 1);
        // Scenario 0 names squad 2 in its second slot, so the grid shows that record. Going back
        // has to bring up squad 1 with the drawn cell, which shows that the slot change stored it.
        QVERIFY(s.Shows(s.Mask(2)));
        s.Click("Label8");
        QCOMPARE(s.Window().session().SquadSlot(), 0);
        QCOMPARE(int{s.Window().session().EditedFormation().Cell(1, 3)}, 1 - before);
        s.Save();
        ToggleCell(want, 1, 1, 3);
    });

    QTest::newRow("new first squad while the second is edited")
        << Script([](Session& s, FileBytes& want) {
               s.Click("Label9");
               s.DrawCell(0, 0);
               // The button is chosen by the stored x so that the press has room to move: below 18
               // TntButton5 adds one, otherwise TntButton4 takes one away. A stored 17 becomes 18,
               // a stored 18 becomes 17.
               const int x = s.Squad(2, 4);
               s.Click(x < 18 ? "TntButton5" : "TntButton4");
               // The pick is made in the other slot's list: the edits on squad 2 have to be
               // committed first, and the editor then turns to slot 0 with record 0x30.
               s.Choose("ComboBox8", 0x30);
               QCOMPARE(s.Window().session().SquadSlot(), 0);
               QCOMPARE(s.Window().session().SquadRecord(0), 0x30);
               QVERIFY(s.SlotIsYellow("Label8"));
               QVERIFY(s.Shows(s.Mask(0x30)));
               QCOMPARE(s.Window().session().EditedPose().x, s.Squad(0x30, 4));
               s.Save();
               ToggleCell(want, 2, 0, 0);
               want[SquadByte(2, 4)] = static_cast<std::uint8_t>(x < 18 ? x + 1 : x - 1);
               PutWord(want, ScenarioByte(0, 9), 0x30);
           });

    QTest::newRow("new second squad while the first is edited")
        << Script([](Session& s, FileBytes& want) {
               s.DrawCell(3, 3);
               s.Choose("ComboBox9", 0x40);
               QCOMPARE(s.Window().session().SquadSlot(), 1);
               QCOMPARE(s.Window().session().SquadRecord(1), 0x40);
               QVERIFY(s.SlotIsYellow("Label9"));
               QVERIFY(s.Shows(s.Mask(0x40)));
               s.Save();
               ToggleCell(want, 1, 3, 3);
               PutWord(want, ScenarioByte(0, 11), 0x40);
           });

    // The empty item is squad 0, and the editor then works on squad record 0.
    QTest::newRow("first squad set to none") << Script([](Session& s, FileBytes& want) {
        s.DrawCell(0, 4);
        s.Choose("ComboBox8", 0);
        QCOMPARE(s.Window().session().SquadRecord(0), 0);
        QVERIFY(!s.List("ComboBox12")->isVisible());
        QVERIFY(s.Shows(s.Mask(0)));
        s.DrawCell(4, 0);
        s.Save();
        ToggleCell(want, 1, 0, 4);
        ToggleCell(want, 0, 4, 0);
        PutWord(want, ScenarioByte(0, 9), 0);
    });

    QTest::newRow("other scenario while the second squad is edited")
        << Script([](Session& s, FileBytes& want) {
               s.Click("Label9");
               s.DrawCell(4, 4);
               s.Click("TntButton6");
               // Leaves with the second slot still selected, so the change of scenario itself has
               // to commit squad 2. The new scenario then starts on its first slot, although the
               // second was active before.
               s.GoTo(sample::kScenarioOneSquad);
               QCOMPARE(s.Window().session().ScenarioIndex(), sample::kScenarioOneSquad);
               QCOMPARE(s.Window().session().SquadSlot(), 0);
               QCOMPARE(s.Window().session().SquadRecord(0), 3);
               QVERIFY(s.SlotIsYellow("Label8"));
               QVERIFY(!s.SlotIsYellow("Label9"));
               QVERIFY(s.Shows(s.Mask(3)));
               s.Save();
               ToggleCell(want, 2, 4, 4);
               // TntButton6 adds one to the high nibble of byte 7 modulo 4 and leaves the low
               // nibble alone: 0x31 becomes 0x01, because 3 + 1 wraps to 0.
               const int turn = s.Squad(2, 7);
               want[SquadByte(2, 7)] =
                   static_cast<std::uint8_t>(((((turn >> 4) + 1) % 4) << 4) | (turn & 0x0F));
           });

    // The last edit before Save, with no other click in between, is written.
    QTest::newRow("save right after drawing") << Script([](Session& s, FileBytes& want) {
        s.Click("CheckBox4");
        s.DrawCell(2, 2);
        s.Save();
        want[ScenarioByte(0, 3)] ^= 0x10;
        ToggleCell(want, 1, 2, 2);
    });
    QTest::newRow("save right after a list pick") << Script([](Session& s, FileBytes& want) {
        const int song = (s.Scenario(0, 5) + 7) % 99;
        s.Choose("ComboBox5", song);
        s.Save();
        want[ScenarioByte(0, 5)] = static_cast<std::uint8_t>(song);
    });
    QTest::newRow("save right after an arrow button") << Script([](Session& s, FileBytes& want) {
        s.Click("TntButton1");
        s.Save();
        const int turn = s.Squad(1, 7);
        // TntButton1 turns the low nibble and the high one stays: 0x23 becomes 0x20. The % binds
        // tighter than |, so it wraps the low nibble alone.
        want[SquadByte(1, 7)] = static_cast<std::uint8_t>((turn & 0xF0) | ((turn & 0x0F) + 1) % 4);
    });

    // When both lists name one record, the second slot's allowed number of units is stored.
    for (const bool secondFirst : {false, true}) {
        // Two rows with one expectation: the order of the two picks must not decide the result.
        // secondFirst is captured by value because the script runs after this function has
        // returned.
        QTest::newRow(secondFirst ? "one record in both slots, second count picked first"
                                  : "one record in both slots")
            << Script([secondFirst](Session& s, FileBytes& want) {
                   s.Choose("ComboBox9", 1);
                   QCOMPARE(s.Window().session().SquadSlot(), 1);
                   QCOMPARE(s.Window().session().SquadRecord(1), 1);
                   // Byte 8 holds the number of units, and the list index is one less. With 4
                   // units, stored is 3, first is 4 and second is 0: three different indexes, so
                   // each pick is a real change and the file tells which one won.
                   const int stored = s.Squad(1, 8) - 1;
                   const int first = (stored + 1) % 5;
                   const int second = (stored + 2) % 5;
                   if (secondFirst) {
                       s.Choose("ComboBox13", second);
                       s.Choose("ComboBox12", first);
                   } else {
                       s.Choose("ComboBox12", first);
                       s.Choose("ComboBox13", second);
                   }
                   s.Save();
                   QCOMPARE(s.List("ComboBox12")->currentIndex(), second);
                   QCOMPARE(s.List("ComboBox13")->currentIndex(), second);
                   PutWord(want, ScenarioByte(0, 11), 1);
                   want[SquadByte(1, 8)] = static_cast<std::uint8_t>(second + 1);
               });
    }

    // Scenario 1 starts on squad 3: "0" selects "001" (a first commit and reload), the
    // second "0" keeps "001" (no event), "A" selects "00A" (a second commit and reload).
    QTest::newRow("typed squad number") << Script([](Session& s, FileBytes& want) {
        s.GoTo(sample::kScenarioOneSquad);
        QCOMPARE(s.Window().session().SquadRecord(0), 3);
        s.DrawCell(0, 1);
        PickList* squads = s.List("ComboBox8");
        // The list takes its time from now, so the gap between key presses is the 200 added by
        // hand and does not vary with the speed of the machine.
        qint64 now = 0;
        squads->setKeyClock([&now] { return now; });
        QTest::keyClick(squads, '0');
        QCOMPARE(squads->currentText(), QStringLiteral("001"));
        QCOMPARE(s.Window().session().SquadRecord(0), 1);
        QVERIFY(s.Shows(s.Mask(1)));
        s.DrawCell(3, 0);
        now += 200;
        QTest::keyClick(squads, '0');
        QCOMPARE(squads->currentText(), QStringLiteral("001"));
        QVERIFY(!s.Shows(s.Mask(1)));  // no reload: the drawing is still in the editor
        now += 200;
        QTest::keyClick(squads, 'A');
        QCOMPARE(squads->currentText(), QStringLiteral("00A"));
        QCOMPARE(s.Window().session().SquadRecord(0), 10);
        QVERIFY(s.Shows(s.Mask(10)));
        s.Save();
        // Each drawing is stored by the pick that follows it: squad 3 by the first key, squad 1 by
        // the third. The scenario ends up with 10; the 1 it held in between leaves no trace.
        ToggleCell(want, 3, 0, 1);
        ToggleCell(want, 1, 3, 0);
        PutWord(want, ScenarioByte(sample::kScenarioOneSquad, 9), 0x0A);
    });
}

void CommitEditsTest::valuesWithoutItem_data() {
    QTest::addColumn<Script>("script");

    QTest::newRow("map 200 kept") << Script([](Session& s, FileBytes& want) {
        const int n = sample::kScenarioUnlistedMap;
        s.GoTo(n);
        QCOMPARE(s.List("ComboBox7")->currentIndex(), -1);
        const int day = 1 - s.Scenario(n, 4);
        s.Choose("ComboBox4", day);
        // Going away and back runs a commit and a reload with no map selected; byte 2 has to come
        // through with its 200, not with a -1 cut down to a byte.
        s.GoTo(0);
        s.GoTo(n);
        QCOMPARE(s.List("ComboBox7")->currentIndex(), -1);
        s.Save();
        want[ScenarioByte(n, 4)] = static_cast<std::uint8_t>(day);
    });
    QTest::newRow("map 200 replaced by a pick") << Script([](Session& s, FileBytes& want) {
        s.GoTo(sample::kScenarioUnlistedMap);
        s.Choose("ComboBox7", 3);
        s.Save();
        want[ScenarioByte(sample::kScenarioUnlistedMap, 2)] = 3;
    });
    QTest::newRow("ENTD 700 kept") << Script([](Session& s, FileBytes& want) {
        const int n = sample::kScenarioUnlistedEntd;
        s.GoTo(n);
        QCOMPARE(s.List("ComboBox2")->currentIndex(), -1);
        const int portrait = (s.Scenario(n, 13) + 1) % 256;
        s.Choose("ComboBox14", portrait);
        s.Save();
        want[ScenarioByte(n, 13)] = static_cast<std::uint8_t>(portrait);
    });
    QTest::newRow("weather 7 keeps its nibble under new flags")
        << Script([](Session& s, FileBytes& want) {
               const int n = sample::kScenarioUnlistedWeather;
               s.GoTo(n);
               QCOMPARE(s.List("ComboBox3")->currentIndex(), -1);
               s.Click("CheckBox1");
               s.Click("CheckBox4");
               s.Save();
               // Flags and weather share byte 3. The two boxes flip 0x80 and 0x10, and the low
               // nibble keeps its value although the weather list has nothing selected.
               want[ScenarioByte(n, 3)] = sample::kUnlistedWeatherByte ^ 0x80 ^ 0x10;
           });
    QTest::newRow("weather 7 replaced by a pick") << Script([](Session& s, FileBytes& want) {
        const int n = sample::kScenarioUnlistedWeather;
        s.GoTo(n);
        s.Choose("ComboBox3", 2);
        s.Save();
        want[ScenarioByte(n, 3)] = (sample::kUnlistedWeatherByte & 0xF0) | 2;
    });

    // Squad 900 names no record: the editor has nothing to edit for that slot, and
    // committing through it writes neither the squad table nor bytes 9-10.
    QTest::newRow("squad 900 kept") << Script([](Session& s, FileBytes& want) {
        const int n = sample::kScenarioUnlistedSquad;
        s.GoTo(n);
        QCOMPARE(s.List("ComboBox8")->currentIndex(), -1);
        QCOMPARE(s.Window().session().SquadRecord(0), -1);
        QVERIFY(!Child<QWidget>(&s.Window(), "TinyDrawGrid")->isEnabled());
        // With no record in this slot, the click on the grid and the press of the button must have
        // no effect; neither appears in the expected image.
        s.DrawCell(0, 0);
        s.Click("TntButton5");
        s.Click("Label9");  // the second slot holds squad 0: record 0
        QCOMPARE(s.Window().session().SquadRecord(1), 0);
        s.DrawCell(1, 1);
        // There and back once more, so that the cell drawn in record 0 is committed, and then
        // loaded again, by way of the slot without a record.
        s.Click("Label8");
        s.Click("Label9");
        QCOMPARE(s.Window().session().SquadRecord(0), -1);
        QCOMPARE(int{s.Window().session().EditedFormation().Cell(1, 1)},
                 1 - int((s.Mask(0) >> 6) & 1));
        s.Click("Label8");
        s.Save();
        ToggleCell(want, 0, 1, 1);
    });
    QTest::newRow("squad 900 replaced by a pick") << Script([](Session& s, FileBytes& want) {
        const int n = sample::kScenarioUnlistedSquad;
        s.GoTo(n);
        s.Choose("ComboBox8", 5);
        QCOMPARE(s.Window().session().SquadRecord(0), 5);
        QVERIFY(s.Shows(s.Mask(5)));
        s.DrawCell(2, 3);
        s.Save();
        PutWord(want, ScenarioByte(n, 9), 5);
        ToggleCell(want, 5, 2, 3);
    });

    QTest::newRow("allowed units 0 and 9 kept") << Script([](Session& s, FileBytes& want) {
        s.GoTo(sample::kScenarioOddUnits);
        QCOMPARE(s.List("ComboBox12")->currentIndex(), -1);
        QCOMPARE(s.List("ComboBox13")->currentIndex(), -1);
        s.DrawCell(0, 2);
        s.Click("Label9");
        s.Click("Label8");
        s.Save();
        ToggleCell(want, sample::kSquadUnitsZero, 0, 2);
    });
    QTest::newRow("allowed units 9 replaced by a pick") << Script([](Session& s, FileBytes& want) {
        s.GoTo(sample::kScenarioOddUnits);
        s.Choose("ComboBox13", 2);
        s.Save();
        want[SquadByte(sample::kSquadUnitsNine, 8)] = 3;
    });

    QTest::newRow("rotation 5 and facing 10 kept") << Script([](Session& s, FileBytes& want) {
        s.GoTo(sample::kScenarioOddTurns);
        QCOMPARE(s.Window().session().EditedPose().rotation, 5);
        s.Click("Label9");
        QCOMPARE(s.Window().session().EditedPose().facing, 10);
        // A move in y gives the squad with facing 10 something to commit, and byte 7 must not be
        // reduced to 0..3 by it. The button depends on the stored y: 19 goes up to 20, 20 goes
        // down to 19.
        const int y = s.Squad(sample::kSquadFacingTen, 5);
        s.Click(y < 20 ? "TntButton2" : "TntButton7");
        s.Click("Label8");
        s.Save();
        want[SquadByte(sample::kSquadFacingTen, 5)] =
            static_cast<std::uint8_t>(y < 20 ? y + 1 : y - 1);
    });
    // A press brings the nibble into 0..3: rotation 5 (byte 7 0x52), facing 10 (0x1A).
    struct Turn {
        const char* name;
        int slot;
        const char* button;
        std::uint8_t byte7;
    };
    // Each press adds or takes one and reduces modulo 4, with the other nibble kept. Rotation 5
    // gives 6 % 4 = 2 or 4 % 4 = 0, facing 10 gives 11 % 4 = 3 or 9 % 4 = 1.
    for (const Turn& turn : {Turn{"rotation 5 counter-clockwise", 0, "TntButton6", 0x22},
                             Turn{"rotation 5 clockwise", 0, "TntButton8", 0x02},
                             Turn{"facing 10 counter-clockwise", 1, "TntButton1", 0x13},
                             Turn{"facing 10 clockwise", 1, "TntButton3", 0x11}}) {
        QTest::newRow(turn.name) << Script([turn](Session& s, FileBytes& want) {
            s.GoTo(sample::kScenarioOddTurns);
            if (turn.slot == 1) {
                s.Click("Label9");
            }
            s.Click(turn.button);
            s.Save();
            const int squad = turn.slot == 0 ? sample::kSquadRotationFive : sample::kSquadFacingTen;
            want[SquadByte(squad, 7)] = turn.byte7;
        });
    }

    // Bits 25-31 go once the squad has been committed; a squad never loaded keeps them.
    QTest::newRow("high mask bits of the loaded squad") << Script([](Session& s, FileBytes& want) {
        s.GoTo(sample::kScenarioHighMaskBits);
        s.Save();
        // 0x01 keeps bit 24, the cell in row 4, column 4, and clears the seven bits above it. No
        // edit is needed: Save commits the loaded squad as it stands.
        want[SquadByte(sample::kSquadHighMaskBits, 3)] &= 0x01;
    });
    QTest::newRow("high mask bits of both squads") << Script([](Session& s, FileBytes& want) {
        s.GoTo(sample::kScenarioHighMaskBits);
        s.Click("Label9");
        QVERIFY(s.Shows(sample::kHighMaskBit25Mask));
        s.Save();
        want[SquadByte(sample::kSquadHighMaskBits, 3)] &= 0x01;
        want[SquadByte(sample::kSquadHighMaskBit25, 3)] &= 0x01;
    });
}

// Each control of scenario 7 into its own field; two-byte fields get a value above 255.
void CommitEditsTest::bindings_data() {
    QTest::addColumn<Script>("script");
    constexpr int n = 7;

    struct Field {
        const char* list;
        int offset;
        int width;
        int value;  // -1: the stored value + 1, within the list
    };
    // The fixed two-byte values have both bytes non-zero and unequal, so a truncated or swapped
    // write shows up: 0x1F3 must be stored as F3 01.
    for (const Field& field : {Field{"ComboBox7", 2, 1, -1}, Field{"ComboBox4", 4, 1, -1},
                               Field{"ComboBox5", 5, 1, -1}, Field{"ComboBox6", 6, 1, -1},
                               Field{"ComboBox2", 7, 2, 0x1F3}, Field{"ComboBox8", 9, 2, 0x2FF},
                               Field{"ComboBox9", 11, 2, 0x155}, Field{"ComboBox14", 13, 1, -1},
                               Field{"ComboBox15", 14, 1, -1}, Field{"ComboBox16", 15, 1, -1},
                               Field{"ComboBox17", 16, 1, -1}, Field{"ComboBox11", 18, 2, 0x1A7},
                               Field{"ComboBox10", 20, 1, -1}, Field{"ComboBox1", 22, 2, 0x1FE}}) {
        QTest::newRow(field.list) << Script([field](Session& s, FileBytes& want) {
            s.GoTo(n);
            const int stored =
                field.width == 1 ? s.Scenario(n, field.offset) : s.ScenarioWord(n, field.offset);
            int value = field.value;
            if (value < 0) {
                value = (stored + 1) % s.List(field.list)->count();
            }
            QVERIFY(value != stored);
            s.Choose(field.list, value);
            s.Save();
            if (field.width == 1) {
                want[ScenarioByte(n, field.offset)] = static_cast<std::uint8_t>(value);
            } else {
                PutWord(want, ScenarioByte(n, field.offset), value);
            }
        });
    }
    QTest::newRow("ComboBox3") << Script([](Session& s, FileBytes& want) {
        s.GoTo(n);
        const int weather = (s.Scenario(n, 3) & 0x0F) == 4 ? 1 : 4;
        s.Choose("ComboBox3", weather);
        s.Save();
        want[ScenarioByte(n, 3)] = static_cast<std::uint8_t>((s.Scenario(n, 3) & 0xF0) | weather);
    });

    struct Flag {
        const char* box;
        std::uint8_t bit;
    };
    for (const Flag& flag : {Flag{"CheckBox1", 0x80}, Flag{"CheckBox2", 0x40},
                             Flag{"CheckBox3", 0x20}, Flag{"CheckBox4", 0x10}}) {
        // Each box owns one bit in the high nibble of byte 3. The exclusive or inverts it
        // whichever way the sample has it, and the weather nibble is expected untouched.
        QTest::newRow(flag.box) << Script([flag](Session& s, FileBytes& want) {
            s.GoTo(n);
            s.Click(flag.box);
            s.Save();
            want[ScenarioByte(n, 3)] ^= flag.bit;
        });
    }

    // The allowed number of units goes to the squad record of its own slot.
    for (const int slot : {0, 1}) {
        QTest::newRow(slot == 0 ? "ComboBox12" : "ComboBox13")
            << Script([slot](Session& s, FileBytes& want) {
                   // The slot's squad number sits in bytes 9-10 or 11-12, hence 9 + 2 * slot. No
                   // scenario is chosen first, so kScenarioTwoSquads has to be the one the window
                   // starts on.
                   const int squad = s.ScenarioWord(sample::kScenarioTwoSquads, 9 + 2 * slot);
                   // The next count in the cycle 1 to 5: 3 becomes 4 and 5 becomes 1. The list
                   // index is one less than the count.
                   const int units = s.Squad(squad, 8) % 5 + 1;
                   s.Choose(slot == 0 ? "ComboBox12" : "ComboBox13", units - 1);
                   s.Save();
                   want[SquadByte(squad, 8)] = static_cast<std::uint8_t>(units);
               });
    }
}

QTEST_MAIN(CommitEditsTest)
#include "tst_commit_edits.moc"
