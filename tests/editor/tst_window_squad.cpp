// The squad editor: loading a squad record, the arrow buttons, the formation grid under
// mouse, keyboard and wheel, and how the grid paints its cells.

#include <QApplication>
#include <QImage>
#include <QListWidget>
#include <QTest>
#include <QWheelEvent>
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
using Cells = QList<QPoint>;  // (column, row) of formation cells

// Start of the 24-byte scenario records. Only scenario 0 is read here, for the two squad numbers
// at its bytes 9 and 11.
constexpr std::size_t kScenarios = 67896;
// Start of the 12-byte squad records. Bytes 0 to 3 hold the formation mask, 4 and 5 the position,
// and 7 the rotation and facing.
constexpr std::size_t kSquads = 48084;

// The squad record that scenario 0 names in the given slot.
std::size_t SlotRecord(const Bytes& file, int slot) {
    // Any slot other than 0 is taken as the second. The number is a word with its low byte first.
    const std::size_t at = kScenarios + (slot == 0 ? 9u : 11u);
    return file[at] + 256u * file[at + 1];
}

// The defaults describe an empty formation in the pose that CompareFormation assumes, so
// StartWith({}) gives a blank grid on which each toggled cell can be checked in the preview too.
struct SquadBytes {
    std::array<std::uint8_t, 4> mask{};
    int x = 5;
    int y = 5;
    int turn = 0x30;  // rotation 3, facing 0: the formation as drawn, arrows up
};

// Bytes 6 and 8 to 11 keep the sample's values, so the patched squad still has its own number of
// units.
void PatchSquad(Bytes& file, std::size_t record, const SquadBytes& squad) {
    std::uint8_t* at = file.data() + kSquads + 12 * record;
    std::copy(squad.mask.begin(), squad.mask.end(), at);
    at[4] = static_cast<std::uint8_t>(squad.x);
    at[5] = static_cast<std::uint8_t>(squad.y);
    // Rotation is the high four bits and facing the low four: 0xA7 is rotation 10, facing 7.
    at[7] = static_cast<std::uint8_t>(squad.turn);
}

// Needs at least four bytes. The callers give QByteArray an explicit length of 4 because the masks
// contain zero bytes; without it, the array would end at the first one.
std::array<std::uint8_t, 4> MaskBytes(const QByteArray& bytes) {
    std::array<std::uint8_t, 4> mask{};
    for (std::size_t k = 0; k < 4; ++k) {
        mask[k] = static_cast<std::uint8_t>(bytes[static_cast<qsizetype>(k)]);
    }
    return mask;
}

// Points are (column, row), while Formation's Cell takes the row first. Swapping the two would go
// unnoticed with all cells set, but not with a single cell off the diagonal.
Cells AllCells() {
    Cells cells;
    for (int row = 0; row < 5; ++row) {
        for (int column = 0; column < 5; ++column) {
            cells << QPoint(column, row);
        }
    }
    return cells;
}

// Cells repeat every 16 pixels, so cell (2, 1) is hit at (40, 24), relative to the grid and not to
// the window.
QPoint CellCentre(const QPoint& cell) {
    return {16 * cell.x() + 8, 16 * cell.y() + 8};
}

}  // namespace

// Tests start a window with StartWith, act on its controls, then compare the session, the preview
// or the saved file with the expected values. Grid and CompareFormation look controls up in the
// current window, so StartWith has to come first.
class WindowSquadTest : public corvane::testing::SampleWindowTest {
    Q_OBJECT

private slots:
    void byteToBitString_data();
    void byteToBitString();
    void squadReload_data();
    void squadReload();
    void squadNotInList();
    void arrowButtons_data();
    void arrowButtons();
    void doubleClicksCount_data();
    void doubleClicksCount();
    void gridMouse_data();
    void gridMouse();
    void clicksWhereGridMeetsArrows_data();
    void clicksWhereGridMeetsArrows();
    void gridKeys_data();
    void gridKeys();
    void gridWheel_data();
    void gridWheel();
    void gridCursorAndFocus();
    void gridPainting();

private:
    // A started, shown window on the sample with the first squad of scenario 0 replaced.
    EditorWindow& StartWith(const SquadBytes& squad, int slot = 0);
    // The window owns the grid, so the pointer must not be kept across another StartWith.
    DrawGrid* Grid() { return Child<DrawGrid>(Window().get(), "TinyDrawGrid"); }
    // The occupied formation cells must be exactly cells, and the preview must show
    // them: rotation 3 and centre (5, 5) put cell (c, r) at column 3 + c, grid row 10 + r.
    void CompareFormation(const Cells& cells);
};

// The slot argument only decides which of scenario 0's squads is patched. The window still opens
// on the first slot, so a test of the second has to click Label9 itself.
EditorWindow& WindowSquadTest::StartWith(const SquadBytes& squad, int slot) {
    Bytes file = sample::MakeSampleFile();
    PatchSquad(file, SlotRecord(file, slot), squad);
    FFolder->WriteFile("ATTACK.OUT", file);
    Window() = std::make_unique<EditorWindow>();
    Window()->show();
    if (!QTest::qWaitForWindowExposed(Window().get())) {
        // QVERIFY returns without a value when it fails, which a function returning a reference
        // cannot do. qFail records the failure and execution goes on.
        QTest::qFail("window not shown", __FILE__, __LINE__);
    }
    return *Window();
}

// Checks all 25 cells of the formation and all 16 * 18 preview cells, so an arrow left behind or
// drawn in the wrong place fails as surely as a missing one.
void WindowSquadTest::CompareFormation(const Cells& cells) {
    auto* preview = Child<TextGrid>(Window().get(), "TntStringGrid1");
    for (int row = 0; row < 5; ++row) {
        for (int column = 0; column < 5; ++column) {
            const bool occupied = cells.contains(QPoint(column, row));
            QVERIFY2(
                Window()->session().EditedFormation().Cell(row, column) == (occupied ? 1 : 0),
                qPrintable(QStringLiteral("formation cell column %1 row %2").arg(column).arg(row)));
        }
    }
    const QString up = QStringLiteral("\t\u2191");
    for (int row = 0; row < 18; ++row) {
        for (int column = 0; column < 16; ++column) {
            // The middle cell (2, 2) belongs at column 5, row 12, and cell (4, 4) at column 7, row
            // 14. With any other pose this mapping is wrong, unless no cells are expected.
            const bool shown = cells.contains(QPoint(column - 3, row - 10));
            QVERIFY2(preview->cell(column, row) == (shown ? up : QString()),
                     qPrintable(QStringLiteral("preview column %1 row %2").arg(column).arg(row)));
        }
    }
}

void WindowSquadTest::byteToBitString_data() {
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("bits");

    // The lowest bit comes first in the string: 0x05 has bits 0 and 2 set, which puts a 1 at
    // positions 0 and 2.
    QTest::newRow("0x05") << 0x05 << "10100000";
    QTest::newRow("0x00") << 0x00 << "00000000";
    QTest::newRow("0x01") << 0x01 << "10000000";
    QTest::newRow("0x80") << 0x80 << "00000001";
    // An uneven pattern that differs from its own reverse: bits 1, 2, 6 and 7 become 01100011.
    QTest::newRow("0xC6") << 0xC6 << "01100011";
    QTest::newRow("0xFF") << 0xFF << "11111111";
}

void WindowSquadTest::byteToBitString() {
    QFETCH(int, value);
    QFETCH(QString, bits);
    QCOMPARE(QString::fromStdString(ByteToBitString(static_cast<std::uint8_t>(value))), bits);
}

void WindowSquadTest::squadReload_data() {
    QTest::addColumn<int>("slot");
    QTest::addColumn<QByteArray>("mask");
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::addColumn<int>("turn");
    QTest::addColumn<Cells>("cells");
    QTest::addColumn<QString>("bits");
    QTest::addColumn<int>("rotation");
    QTest::addColumn<int>("facing");

    const QString ones = QStringLiteral("11111111");
    // Cell (column, row) is bit 5 * row + column of the mask, counted from the lowest bit of the
    // first byte. Three full bytes cover 24 cells, and bit 0 of the fourth is the last, (4, 4).
    QTest::newRow("all 25 cells") << 0 << QByteArray("\xFF\xFF\xFF\x01", 4) << 3 << 4 << 0x31
                                  << AllCells() << ones + ones + ones + "10000000" << 3 << 1;
    QTest::newRow("bottom right only")
        << 0 << QByteArray("\x00\x00\x00\x01", 4) << 0 << 0 << 0x00 << Cells{{4, 4}}
        << "000000000000000000000000"
           "10000000"
        << 0 << 0;
    // Seven bits of the fourth byte have no cell. They must stay in the bit string as read, while
    // the formation looks the same as with 0x01 there.
    QTest::newRow("bits 25-31 with all cells")
        << 0 << QByteArray("\xFF\xFF\xFF\xFF", 4) << 18 << 20 << 0x23 << AllCells()
        << ones + ones + ones + ones << 2 << 3;
    QTest::newRow("bits 25-31 only")
        << 0 << QByteArray("\x00\x00\x00\xFE", 4) << 9 << 9 << 0x12 << Cells{}
        << "000000000000000000000000"
           "01111111"
        << 1 << 2;
    // 0x05 in the first byte sets bits 0 and 2, cells (0, 0) and (2, 0). 0x01 in the second sets
    // bit 8, which is 5 * 1 + 3, cell (3, 1).
    QTest::newRow("bit order in the first two bytes")
        << 0 << QByteArray("\x05\x01\x00\x00", 4) << 1 << 2 << 0x30 << Cells{{0, 0}, {2, 0}, {3, 1}}
        << "10100000"
           "10000000"
           "00000000"
           "00000000"
        << 3 << 0;
    // 0x80 in the third byte is bit 16 + 7 = 23, and 23 = 5 * 4 + 3 gives column 3, row 4.
    QTest::newRow("third byte") << 0 << QByteArray("\x00\x00\x80\x00", 4) << 1 << 2 << 0x30
                                << Cells{{3, 4}}
                                << "00000000"
                                   "00000000"
                                   "00000001"
                                   "00000000"
                                << 3 << 0;
    // Loading neither clamps the position nor reduces the turn: 200, 255, rotation 10 and facing 7
    // all arrive unchanged, though the arrow buttons cannot reach them from ordinary values.
    QTest::newRow("nibbles kept as read")
        << 0 << QByteArray("\x01\x00\x00\x00", 4) << 200 << 255 << 0xA7 << Cells{{0, 0}}
        << "10000000"
           "00000000"
           "00000000"
           "00000000"
        << 10 << 7;
    // 0x10 in the second byte is bit 12, the middle cell (2, 2). The row passes only if the click
    // on the label loads the second squad.
    QTest::newRow("second slot") << 1 << QByteArray("\x00\x10\x00\x00", 4) << 7 << 8 << 0x02
                                 << Cells{{2, 2}}
                                 << "00000000"
                                    "00001000"
                                    "00000000"
                                    "00000000"
                                 << 0 << 2;
}

void WindowSquadTest::squadReload() {
    QFETCH(int, slot);
    QFETCH(QByteArray, mask);
    QFETCH(int, x);
    QFETCH(int, y);
    QFETCH(int, turn);
    QFETCH(Cells, cells);
    QFETCH(QString, bits);
    QFETCH(int, rotation);
    QFETCH(int, facing);

    EditorWindow& window = StartWith({MaskBytes(mask), x, y, turn}, slot);
    if (slot == 1) {
        QTest::mouseClick(Child<ClickLabel>(&window, "Label9"), Qt::LeftButton);
    }
    QCOMPARE(window.session().SquadSlot(), slot);
    QCOMPARE(QString::fromStdString(window.session().FormationBits()), bits);
    for (int row = 0; row < 5; ++row) {
        for (int column = 0; column < 5; ++column) {
            QVERIFY2(window.session().EditedFormation().Cell(row, column) ==
                         (cells.contains({column, row}) ? 1 : 0),
                     qPrintable(QStringLiteral("column %1 row %2").arg(column).arg(row)));
        }
    }
    QCOMPARE(window.session().EditedPose().x, x);
    QCOMPARE(window.session().EditedPose().y, y);
    QCOMPARE(window.session().EditedPose().rotation, rotation);
    QCOMPARE(window.session().EditedPose().facing, facing);
    // Holds for the row without any cells too: the grid is enabled because the squad has a record,
    // not because something is drawn in it.
    QVERIFY(Grid()->isEnabled());
}

// Scenario 12 names squad 900, which has no record: nothing to edit, nothing shown.
void WindowSquadTest::squadNotInList() {
    // The squad starts with every cell set, so any cell or arrow left over after the switch to
    // scenario 12 is noticed.
    EditorWindow& window = StartWith({MaskBytes(QByteArray("\xFF\xFF\xFF\x01", 4))});
    auto* rows = Child<QListWidget>(&window, "ListBox1");
    ClickRow(rows, sample::kScenarioUnlistedSquad);
    QCOMPARE(window.session().SquadRecord(0), -1);
    QCOMPARE(window.session().SquadSlot(), 0);
    CompareFormation({});
    QVERIFY(!Grid()->isEnabled());
    // TntButton1 to TntButton8 are the eight arrow buttons, and each of them must be disabled
    // while there is no squad to move or turn.
    for (int k = 1; k <= 8; ++k) {
        const QByteArray name = "TntButton" + QByteArray::number(k);
        QVERIFY2(!Child<ArrowButton>(&window, name.constData())->isEnabled(), name.constData());
    }
    // A click on the disabled grid changes nothing.
    QTest::mouseClick(Grid(), Qt::LeftButton, {}, CellCentre({2, 2}));
    CompareFormation({});
    // The slot's count list offers nothing to choose.
    QVERIFY(!Child<QComboBox>(&window, "ComboBox12")->isEnabled());
    // The second slot keeps its list enabled, which shows that the missing record affects its own
    // slot only. Being enabled says nothing about being visible.
    QVERIFY(Child<QComboBox>(&window, "ComboBox13")->isEnabled());

    // Back on scenario 0 the first squad is editable again and shown in full.
    ClickRow(rows, 0);
    QVERIFY(Grid()->isEnabled());
    QVERIFY(Child<ArrowButton>(&window, "TntButton5")->isEnabled());
    // The full formation must come back from the record, so neither the visit to scenario 12 nor
    // the click there may have altered it.
    CompareFormation(AllCells());
    QVERIFY(Child<QComboBox>(&window, "ComboBox12")->isEnabled());
}

void WindowSquadTest::arrowButtons_data() {
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::addColumn<int>("turn");
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("presses");
    QTest::addColumn<int>("newX");
    QTest::addColumn<int>("newY");
    QTest::addColumn<int>("rotation");
    QTest::addColumn<int>("facing");

    // X stops at 18: from 16, the first two of three presses count and the third does nothing.
    QTest::newRow("+X up to 18") << 16 << 4 << 0x30 << "TntButton5" << 3 << 18 << 4 << 3 << 0;
    QTest::newRow("+X at 18") << 18 << 4 << 0x30 << "TntButton5" << 1 << 18 << 4 << 3 << 0;
    // A loaded value beyond the limit is not pulled back by +X. In the next row -X steps down from
    // it one at a time, so three presses give 197 and not 18.
    QTest::newRow("+X from 200") << 200 << 4 << 0x30 << "TntButton5" << 1 << 200 << 4 << 3 << 0;
    QTest::newRow("-X from 200") << 200 << 4 << 0x30 << "TntButton4" << 3 << 197 << 4 << 3 << 0;
    QTest::newRow("-X down to 0") << 1 << 4 << 0x30 << "TntButton4" << 2 << 0 << 4 << 3 << 0;
    // Y has a limit of its own, 20, and the following row shows that 17 is no stop on the way
    // there.
    QTest::newRow("+Y up to 20") << 4 << 19 << 0x30 << "TntButton2" << 2 << 4 << 20 << 3 << 0;
    QTest::newRow("+Y past 17") << 4 << 16 << 0x30 << "TntButton2" << 2 << 4 << 18 << 3 << 0;
    QTest::newRow("-Y at 0") << 4 << 0 << 0x30 << "TntButton7" << 1 << 4 << 0 << 3 << 0;
    QTest::newRow("-Y from 5") << 4 << 5 << 0x30 << "TntButton7" << 2 << 4 << 3 << 3 << 0;
    // Clockwise subtracts one and keeps the remainder by 4, with 0 wrapping to 3. Two turns from 1
    // go through 0 to 3.
    QTest::newRow("CW from 0") << 4 << 4 << 0x00 << "TntButton8" << 1 << 4 << 4 << 3 << 0;
    QTest::newRow("CW twice from 1") << 4 << 4 << 0x10 << "TntButton8" << 2 << 4 << 4 << 3 << 0;
    // Counter-clockwise adds one before the remainder is taken, so 7 becomes 8 and then 0.
    // Clockwise from 12 gives 11 and then 3.
    QTest::newRow("CCW from 7") << 4 << 4 << 0x70 << "TntButton6" << 1 << 4 << 4 << 0 << 0;
    QTest::newRow("CCW from 3") << 4 << 4 << 0x32 << "TntButton6" << 1 << 4 << 4 << 0 << 2;
    QTest::newRow("CW from 12") << 4 << 4 << 0xC1 << "TntButton8" << 1 << 4 << 4 << 3 << 1;
    QTest::newRow("facing CW from 0") << 4 << 4 << 0x20 << "TntButton3" << 1 << 4 << 4 << 2 << 3;
    QTest::newRow("facing CCW from 3") << 4 << 4 << 0x23 << "TntButton1" << 1 << 4 << 4 << 2 << 0;
    // Facing follows the same arithmetic: 10 becomes 9 and then 1 clockwise, or 11 and then 3
    // counter-clockwise.
    QTest::newRow("facing 10 CW") << 4 << 4 << 0x1A << "TntButton3" << 1 << 4 << 4 << 1 << 1;
    QTest::newRow("facing 10 CCW") << 4 << 4 << 0x1A << "TntButton1" << 1 << 4 << 4 << 1 << 3;
    // Only the half that is turned is reduced to 0 to 3. Rotation goes from 1 to 2 here, while
    // facing keeps its 10.
    QTest::newRow("facing 10 kept by a turn")
        << 4 << 4 << 0x1A << "TntButton6" << 1 << 4 << 4 << 2 << 10;
    // A move changes the position alone, so out-of-range rotation and facing values both survive
    // it.
    QTest::newRow("rotation 7 kept by a move")
        << 4 << 4 << 0x7A << "TntButton5" << 1 << 5 << 4 << 7 << 10;
}

void WindowSquadTest::arrowButtons() {
    QFETCH(int, x);
    QFETCH(int, y);
    QFETCH(int, turn);
    QFETCH(QString, button);
    QFETCH(int, presses);
    QFETCH(int, newX);
    QFETCH(int, newY);
    QFETCH(int, rotation);
    QFETCH(int, facing);

    EditorWindow& window = StartWith({MaskBytes(QByteArray("\x00\x10\x00\x00", 4)), x, y, turn});
    auto* control = Child<ArrowButton>(&window, qPrintable(button));
    for (int k = 0; k < presses; ++k) {
        QTest::mouseClick(control, Qt::LeftButton);
    }
    QCOMPARE(window.session().EditedPose().x, newX);
    QCOMPARE(window.session().EditedPose().y, newY);
    QCOMPARE(window.session().EditedPose().rotation, rotation);
    QCOMPARE(window.session().EditedPose().facing, facing);
    // The buttons move and turn the squad only; the formation stays as loaded.
    QCOMPARE(window.session().EditedFormation().Cell(2, 2), std::uint8_t{1});
}

// A double click is two clicks: the second press comes as a double click, and it moves or
// turns the squad again, as fast clicks do. The clicks go to the window, which tells a
// double click from two clicks by their time, as it does for the user; Save writes them.
void WindowSquadTest::doubleClicksCount_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("doubleClicks");
    QTest::addColumn<int>("newX");
    QTest::addColumn<int>("newY");
    QTest::addColumn<int>("newTurn");
    // The squad starts at (5, 5), rotation 3, facing 0.
    QTest::newRow("+X") << "TntButton5" << 1 << 7 << 5 << 0x30;
    QTest::newRow("-X") << "TntButton4" << 1 << 3 << 5 << 0x30;
    // Two double clicks are four presses, so Y goes from 5 to 9.
    QTest::newRow("+Y, four quick clicks") << "TntButton2" << 2 << 5 << 9 << 0x30;
    // Two clockwise turns take rotation from 3 through 2 to 1, which is stored as 0x10.
    QTest::newRow("rotate clockwise") << "TntButton8" << 1 << 5 << 5 << 0x10;
    QTest::newRow("facing clockwise") << "TntButton3" << 1 << 5 << 5 << 0x32;
}

void WindowSquadTest::doubleClicksCount() {
    QFETCH(QString, button);
    QFETCH(int, doubleClicks);
    QFETCH(int, newX);
    QFETCH(int, newY);
    QFETCH(int, newTurn);

    EditorWindow& window = StartWith({MaskBytes(QByteArray("\x00\x10\x00\x00", 4))});
    // StartWith does not return the record it patched, so the number is read back from the file
    // before Save rewrites it.
    const std::size_t record = SlotRecord(FFolder->ReadFile("ATTACK.OUT"), 0);
    auto* control = Child<ArrowButton>(&window, qPrintable(button));
    // geometry() is relative to the button's parent. The point serves as a window position only
    // while the button sits directly in the window.
    const QPoint centre = control->geometry().center();
    for (int k = 0; k < doubleClicks; ++k) {
        QTest::mouseDClick(window.windowHandle(), Qt::LeftButton, {}, centre);
    }
    // The result is read from the saved record and not from the session, so the number of steps
    // has to be right all the way to the file.
    QTest::mouseClick(Child<QPushButton>(&window, "Button9"), Qt::LeftButton);
    const Bytes saved = FFolder->ReadFile("ATTACK.OUT");
    // Points into saved, which must stay alive and unchanged while the three bytes are compared.
    const std::uint8_t* squad = saved.data() + kSquads + 12 * record;
    QCOMPARE(int{squad[4]}, newX);
    QCOMPARE(int{squad[5]}, newY);
    QCOMPARE(int{squad[7]}, newTurn);
}

// The grid's last column and row lie under the arrow buttons beside and below it, where
// the grid paints nothing: a click there is the arrow's, elsewhere on them the grid's.
// The clicks go to the window, which finds the control under the pointer.
void WindowSquadTest::clicksWhereGridMeetsArrows_data() {
    // The grid covers x 633 to 712 and y 25 to 104 in the window, so 712 is its last pixel column
    // and 104 its last pixel row.
    QTest::addColumn<QPoint>("at");  // in the window
    QTest::addColumn<Cells>("cells");
    QTest::addColumn<int>("newX");
    QTest::addColumn<int>("newY");
    QTest::addColumn<int>("rotation");

    QTest::newRow("+X over the last column") << QPoint(712, 60) << Cells{} << 6 << 5 << 3;
    QTest::newRow("-Y over the last row") << QPoint(670, 104) << Cells{} << 5 << 4 << 3;
    QTest::newRow("rotate over the corner") << QPoint(712, 104) << Cells{} << 5 << 5 << 2;
    // 712 - 633 = 79 and 35 - 25 = 10, which divided by 16 give column 4, row 0. The pose must not
    // change, as no arrow lies at this height.
    QTest::newRow("last column above +X") << QPoint(712, 35) << Cells{{4, 0}} << 5 << 5 << 3;
    // 640 - 633 = 7 is column 0 and 104 - 25 = 79 is row 4, left of the button that the second row
    // hits.
    QTest::newRow("last row left of -Y") << QPoint(640, 104) << Cells{{0, 4}} << 5 << 5 << 3;
}

void WindowSquadTest::clicksWhereGridMeetsArrows() {
    QFETCH(QPoint, at);
    QFETCH(Cells, cells);
    QFETCH(int, newX);
    QFETCH(int, newY);
    QFETCH(int, rotation);

    EditorWindow& window = StartWith({});
    QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, at);
    // The rows that move or turn the squad expect no cells, so the preview is empty in any pose.
    // The rows that expect a cell leave the pose at its default, as the mapping requires.
    CompareFormation(cells);
    QCOMPARE(window.session().EditedPose().x, newX);
    QCOMPARE(window.session().EditedPose().y, newY);
    QCOMPARE(window.session().EditedPose().rotation, rotation);
}

void WindowSquadTest::gridMouse_data() {
    QTest::addColumn<QString>("gesture");
    QTest::addColumn<Cells>("cells");
    QTest::addColumn<QPoint>("current");

    // C click, P press, M move with the button held, R release (left button), D the
    // second press of a double click followed by its release, r a right click; each
    // on the cell given as column,row.
    QTest::newRow("click") << "C2,1" << Cells{{2, 1}} << QPoint(2, 1);
    QTest::newRow("click twice") << "C2,1 C2,1" << Cells{} << QPoint(2, 1);
    QTest::newRow("two cells") << "C0,4 C4,0" << Cells{{0, 4}, {4, 0}} << QPoint(4, 0);
    // Only the cell where the button is released changes. The cell pressed first and those crossed
    // on the way stay empty, but the current cell follows the pointer.
    QTest::newRow("drag") << "P0,0 M1,1 M3,4 R3,4" << Cells{{3, 4}} << QPoint(3, 4);
    QTest::newRow("drag back to start") << "P1,1 M3,3 M1,1 R1,1" << Cells{{1, 1}} << QPoint(1, 1);
    // The second press of a double click does not toggle, so the cell stays occupied. Two separate
    // clicks, as above, clear it, and on the arrow buttons a double click counts twice.
    QTest::newRow("double click") << "C1,3 D1,3" << Cells{{1, 3}} << QPoint(1, 3);
    // A right click neither toggles a cell nor moves the current cell, which starts at (0, 0).
    QTest::newRow("right click") << "r2,2" << Cells{} << QPoint(0, 0);
    QTest::newRow("right click after a click") << "C2,2 r3,3" << Cells{{2, 2}} << QPoint(2, 2);
}

void WindowSquadTest::gridMouse() {
    QFETCH(QString, gesture);
    QFETCH(Cells, cells);
    QFETCH(QPoint, current);

    StartWith({});
    // Clicks toggle cells, so a formation that did not start empty would turn the expected result
    // around.
    CompareFormation({});
    DrawGrid* grid = Grid();
    for (const QString& step : gesture.split(' ')) {
        // The first character is the action and the rest is column,row: "M3,4" moves to the centre
        // of that cell, (56, 72).
        const QStringList at = step.mid(1).split(',');
        const QPoint pos = CellCentre({at[0].toInt(), at[1].toInt()});
        switch (step[0].toLatin1()) {
            case 'C':
                QTest::mouseClick(grid, Qt::LeftButton, {}, pos);
                break;
            case 'P':
                QTest::mousePress(grid, Qt::LeftButton, {}, pos);
                break;
            case 'M':
                QTest::mouseMove(grid, pos);
                break;
            case 'R':
                QTest::mouseRelease(grid, Qt::LeftButton, {}, pos);
                break;
            case 'D':
                QTest::mouseDClick(grid, Qt::LeftButton, {}, pos);
                QTest::mouseRelease(grid, Qt::LeftButton, {}, pos);
                break;
            case 'r':
                QTest::mouseClick(grid, Qt::RightButton, {}, pos);
                break;
            default:
                QFAIL("unknown gesture step");
        }
    }
    CompareFormation(cells);
    QCOMPARE(QPoint(grid->column(), grid->row()), current);
}

void WindowSquadTest::gridKeys_data() {
    QTest::addColumn<QPoint>("start");
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("control");
    QTest::addColumn<QPoint>("current");

    // At an edge the key has no cell to move to, so the current cell stays and the start cell is
    // not toggled a second time.
    QTest::newRow("Left in column 0") << QPoint(0, 2) << int(Qt::Key_Left) << false << QPoint(0, 2);
    QTest::newRow("Left") << QPoint(3, 2) << int(Qt::Key_Left) << false << QPoint(2, 2);
    QTest::newRow("Right") << QPoint(3, 2) << int(Qt::Key_Right) << false << QPoint(4, 2);
    QTest::newRow("Right in column 4")
        << QPoint(4, 1) << int(Qt::Key_Right) << false << QPoint(4, 1);
    QTest::newRow("Up") << QPoint(1, 3) << int(Qt::Key_Up) << false << QPoint(1, 2);
    QTest::newRow("Up in row 0") << QPoint(1, 0) << int(Qt::Key_Up) << false << QPoint(1, 0);
    QTest::newRow("Down") << QPoint(1, 3) << int(Qt::Key_Down) << false << QPoint(1, 4);
    QTest::newRow("Down in row 4") << QPoint(2, 4) << int(Qt::Key_Down) << false << QPoint(2, 4);
    // Home and End stay in their row and PageUp and PageDown in their column. With Ctrl, Home and
    // End go to the corners (0, 0) and (4, 4).
    QTest::newRow("Home") << QPoint(3, 1) << int(Qt::Key_Home) << false << QPoint(0, 1);
    QTest::newRow("Home in column 0") << QPoint(0, 1) << int(Qt::Key_Home) << false << QPoint(0, 1);
    QTest::newRow("End") << QPoint(1, 2) << int(Qt::Key_End) << false << QPoint(4, 2);
    QTest::newRow("End in column 4") << QPoint(4, 2) << int(Qt::Key_End) << false << QPoint(4, 2);
    QTest::newRow("PageUp") << QPoint(2, 3) << int(Qt::Key_PageUp) << false << QPoint(2, 0);
    QTest::newRow("PageDown") << QPoint(2, 1) << int(Qt::Key_PageDown) << false << QPoint(2, 4);
    QTest::newRow("PageDown in row 4")
        << QPoint(2, 4) << int(Qt::Key_PageDown) << false << QPoint(2, 4);
    QTest::newRow("Ctrl+Home") << QPoint(3, 3) << int(Qt::Key_Home) << true << QPoint(0, 0);
    QTest::newRow("Ctrl+Home at top left")
        << QPoint(0, 0) << int(Qt::Key_Home) << true << QPoint(0, 0);
    QTest::newRow("Ctrl+End") << QPoint(1, 1) << int(Qt::Key_End) << true << QPoint(4, 4);
    QTest::newRow("Ctrl+End in row 0") << QPoint(2, 0) << int(Qt::Key_End) << true << QPoint(4, 4);
    QTest::newRow("letter key") << QPoint(2, 2) << int(Qt::Key_A) << false << QPoint(2, 2);
}

// The start cell is clicked first (so it is occupied and the grid has the focus); the
// key then toggles the cell it moves to, or nothing when it cannot move.
void WindowSquadTest::gridKeys() {
    QFETCH(QPoint, start);
    QFETCH(int, key);
    QFETCH(bool, control);
    QFETCH(QPoint, current);

    StartWith({});
    DrawGrid* grid = Grid();
    QTest::mouseClick(grid, Qt::LeftButton, {}, CellCentre(start));
    // Shows that a click alone gives the grid the keyboard focus.
    QVERIFY(grid->hasFocus());
    QTest::keyClick(grid, static_cast<Qt::Key>(key),
                    control ? Qt::ControlModifier : Qt::NoModifier);
    QCOMPARE(QPoint(grid->column(), grid->row()), current);
    // The start cell stays occupied when the key leaves it. Cells jumped over must stay empty: End
    // from (1, 2) toggles (4, 2) but not (2, 2) or (3, 2).
    Cells cells{start};
    if (current != start) {
        cells << current;
    }
    CompareFormation(cells);
}

void WindowSquadTest::gridWheel_data() {
    QTest::addColumn<bool>("focused");
    QTest::addColumn<int>("startRow");
    QTest::addColumn<int>("angle");
    QTest::addColumn<QList<int>>("rows");  // the rows toggled by the wheel, in column 2

    // Qt reports 120 for one notch of an ordinary wheel, and negative angles move down the grid.
    QTest::newRow("one notch down") << true << 1 << -120 << QList<int>{2};
    QTest::newRow("one notch up") << true << 3 << 120 << QList<int>{2};
    // Two notches in one event act as two steps, so the row passed on the way is toggled as well,
    // unlike a jump by key.
    QTest::newRow("two notches down") << true << 1 << -240 << QList<int>{2, 3};
    QTest::newRow("down in row 4") << true << 4 << -120 << QList<int>{};
    QTest::newRow("up in row 0") << true << 0 << 120 << QList<int>{};
    // The first notch reaches row 4 and the second has nowhere to go. It must not toggle row 4
    // again, which would clear it.
    QTest::newRow("two notches down from row 3") << true << 3 << -240 << QList<int>{4};
    // An angle below a full notch neither moves nor toggles.
    QTest::newRow("half a notch") << true << 2 << -60 << QList<int>{};
    QTest::newRow("grid without the focus") << false << 1 << -120 << QList<int>{};
}

void WindowSquadTest::gridWheel() {
    QFETCH(bool, focused);
    QFETCH(int, startRow);
    QFETCH(int, angle);
    QFETCH(QList<int>, rows);

    StartWith({});
    DrawGrid* grid = Grid();
    const QPoint start(2, startRow);
    QTest::mouseClick(grid, Qt::LeftButton, {}, CellCentre(start));
    QVERIFY(grid->hasFocus());
    // The start cell has to be clicked in either case, and the click takes the focus, so it is
    // moved away afterwards.
    if (!focused) {
        // The pointer stays over the grid while the keyboard goes elsewhere.
        Child<QWidget>(Window().get(), "ComboBox2")->setFocus();
        QVERIFY(!grid->hasFocus());
    }
    const QPointF at(CellCentre(start));
    QWheelEvent wheel(at, grid->mapToGlobal(at), QPoint(), QPoint(0, angle), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    // The event is delivered straight to the grid and handled before the call returns, so it may
    // live on the stack and the real pointer position does not matter.
    QApplication::sendEvent(grid, &wheel);

    Cells cells{start};
    for (int row : rows) {
        cells << QPoint(2, row);
    }
    CompareFormation(cells);
    // The current cell ends on the last row toggled, or stays at the start when the wheel did
    // nothing.
    QCOMPARE(QPoint(grid->column(), grid->row()),
             QPoint(2, rows.isEmpty() ? startRow : rows.back()));
}

void WindowSquadTest::gridCursorAndFocus() {
    StartWith({});
    DrawGrid* grid = Grid();
    QCOMPARE(grid->cursor().shape(), Qt::PointingHandCursor);
    // The two flags are tested one by one, so a policy that includes further ways to take the
    // focus passes as well.
    QVERIFY(grid->focusPolicy() & Qt::TabFocus);
    QVERIFY(grid->focusPolicy() & Qt::ClickFocus);
    // Five cells of 16 pixels make 80. The window positions in the test of clicks near the arrows
    // depend on this rectangle and must be changed along with it.
    QCOMPARE(grid->geometry(), QRect(633, 25, 80, 80));
}

// Cell (column 2, row 1) occupied, cell (column 0, row 3) empty; each is a 15 x 15
// square with a black outline, and the last pixel column and row show the background.
void WindowSquadTest::gridPainting() {
    // 0x80 in the first byte is bit 7, and 7 = 5 * 1 + 2 gives column 2, row 1.
    EditorWindow& window = StartWith({MaskBytes(QByteArray("\x80\x00\x00\x00", 4))});
    // grab draws the grid alone, so its last column and row can be examined although arrow buttons
    // cover parts of them in the window.
    const QImage image = Grid()->grab().toImage();
    // On a display with a scale factor the image would be larger, and the pixel positions below
    // would miss their cells.
    QCOMPARE(image.size(), QSize(80, 80));
    const auto pixel = [&image](int x, int y) { return QColor(image.pixel(x, y)); };
    const QColor face = window.palette().color(QPalette::Window);
    // With both palette roles the same colour, the background checks below hold whichever of the
    // two the grid shows.
    QCOMPARE(face, window.palette().color(QPalette::Button));

    struct Case {
        int column;
        int row;
        QColor fill;
    };
    // The first case gives the fill of an occupied cell, the second that of an empty one.
    for (const Case& cell : {Case{2, 1, QColor(185, 209, 234)}, Case{0, 3, QColor(0, 0, 255)}}) {
        const int left = 16 * cell.column;
        const int top = 16 * cell.row;
        // Cell (2, 1) starts at (32, 16). Its outline lies on columns 32 and 46 and rows 16 and
        // 30, with the fill between them.
        QCOMPARE(pixel(left + 7, top + 7), cell.fill);
        QCOMPARE(pixel(left + 1, top + 13), cell.fill);
        QCOMPARE(pixel(left, top), QColor(Qt::black));
        QCOMPARE(pixel(left + 14, top + 7), QColor(Qt::black));
        QCOMPARE(pixel(left + 7, top + 14), QColor(Qt::black));
        // Column 47 and row 31 form the gap to the next cell, checked at their common corner and
        // at one point on each side.
        QCOMPARE(pixel(left + 15, top + 15), face);
        QCOMPARE(pixel(left + 15, top + 3), face);
        QCOMPARE(pixel(left + 3, top + 15), face);
    }
}

QTEST_MAIN(WindowSquadTest)
#include "tst_window_squad.moc"
