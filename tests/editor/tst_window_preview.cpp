// The map preview: where the turned formation lands, which arrow marks it, that it
// follows the editor at once, and that no preview cell is ever selected.

#include <QImage>
#include <QListWidget>
#include <QTest>
#include <memory>
#include <optional>

#include "editor/editorwindow.h"
#include "samplegen.h"
#include "windowfixture.h"

using namespace corvane;
using corvane::testing::CapturedMessages;
using corvane::testing::Child;
using corvane::testing::ScratchFolder;

namespace {

using Bytes = std::vector<std::uint8_t>;
using Cells = QList<QPoint>;  // (column, grid row) of preview cells

// Byte offsets into the sample file. StartWith() reads scenario 0's squad numbers from the first
// table and uses them to find 12-byte records in the second, so a change of the file's layout must
// be repeated here.
constexpr std::size_t kScenarios = 67896;
constexpr std::size_t kSquads = 48084;

// A preview cell's text is a tab followed by the arrow character, and ComparePreview() matches the
// whole string, tab included.
const QString kLeft = QStringLiteral("\t\u2190");
const QString kDown = QStringLiteral("\t\u2193");
const QString kRight = QStringLiteral("\t\u2192");
const QString kUp = QStringLiteral("\t\u2191");

// A formation is a 5 x 5 grid with one bit per cell, bit 5 * row + column. These 25 set bits fill
// it, and bit 5, for example, is row 1, column 0.
constexpr std::uint32_t kFull = 0x1FFFFFF;
constexpr std::uint32_t kTopLeft = 0x1;
// Cells (row 0, column 0), (row 0, column 1) and (row 1, column 0): an L that shows
// every turn apart.
constexpr std::uint32_t kCorner = 0x23;

// The order matters: the arrow expected for a squad is (rotation + facing) mod 4 in this list.
// Rotation 3 with facing 1 gives 4 mod 4 = 0, Left. The rows of pixels_data() carry these values
// as ints.
enum class Arrow { Left, Down, Right, Up };

// The dark pixels of one 12 x 12 cell of a grabbed preview.
struct Ink {
    // With no dark pixel the count and both halves stay 0 and the box stays null. The box is in
    // cell coordinates, 0 to 11.
    int count = 0;
    QRect box;
    // Dark pixels in the first and second half along the arrow's long side.
    int firstHalf = 0;
    int secondHalf = 0;
};

// Takes the brightest channel, so a pixel is dark only if all three are below 110. The fill (185,
// 209, 234) and the silver lines (192) stay well above that.
bool IsDark(QRgb pixel) {
    return qMax(qRed(pixel), qMax(qGreen(pixel), qBlue(pixel))) < 110;
}

// Needs two passes, because the line that splits the ink in half is known only once the first pass
// has found the whole box. Cells start every 13 pixels and only 12 are read, which keeps the
// dividing lines out of the count.
Ink InkOf(const QImage& image, int column, int row) {
    Ink ink;
    for (int y = 0; y < 12; ++y) {
        for (int x = 0; x < 12; ++x) {
            if (IsDark(image.pixel(13 * column + x, 13 * row + y))) {
                ++ink.count;
                // Uniting with a null rectangle gives the other one, so the first dark pixel
                // starts the box.
                ink.box |= QRect(x, y, 1, 1);
            }
        }
    }
    const bool tall = ink.box.height() > ink.box.width();
    // The halves are split by pixel centres. A box from x = 2 to 8 is 7 wide with its middle at
    // 5.5: pixel 4 (centre 4.5) is in the first half, pixel 5 (centre 5.5) already in the second.
    const double middle =
        tall ? ink.box.top() + ink.box.height() / 2.0 : ink.box.left() + ink.box.width() / 2.0;
    for (int y = 0; y < 12; ++y) {
        for (int x = 0; x < 12; ++x) {
            if (IsDark(image.pixel(13 * column + x, 13 * row + y))) {
                ((tall ? y + 0.5 : x + 0.5) < middle ? ink.firstHalf : ink.secondHalf) += 1;
            }
        }
    }
    return ink;
}

// Which way the arrow in a cell points, read from its pixels alone: the long side of the
// ink is the shaft, and the half that holds more ink is the head's.
std::optional<Arrow> ArrowIn(const Ink& ink) {
    // No ink, or as much in one half as in the other, gives no direction rather than a guess.
    if (ink.count == 0 || ink.firstHalf == ink.secondHalf) {
        return std::nullopt;
    }
    // Must be the same test as in InkOf(), since the halves were counted along the side chosen
    // there. A square box counts as wide.
    const bool tall = ink.box.height() > ink.box.width();
    const bool headFirst = ink.firstHalf > ink.secondHalf;
    if (tall) {
        return headFirst ? Arrow::Up : Arrow::Down;
    }
    return headFirst ? Arrow::Left : Arrow::Right;
}

// Every preview cell in columns [left, right] and grid rows [top, bottom].
Cells Block(int left, int top, int right, int bottom) {
    // Both ends are included: Block(6, 7, 10, 11) gives 25 cells, Block(15, 7, 15, 11) gives 5.
    Cells cells;
    for (int row = top; row <= bottom; ++row) {
        for (int column = left; column <= right; ++column) {
            cells << QPoint(column, row);
        }
    }
    return cells;
}

}  // namespace

// Qt Test runs the private slots as tests; a slot such as placement() runs once for each row that
// placement_data() adds.
class WindowPreviewTest : public corvane::testing::SampleWindowTest {
    Q_OBJECT

private slots:
    void placement_data();
    void placement();
    void followsEdits();
    void noSelection_data();
    void noSelection();
    void pixels_data();
    void pixels();
    void showsFocus();

private:
    // A started, shown window whose first squad of scenario 0 holds these values.
    // Starts on the sample with the squad of scenario 0's slot (0 or 1) set to this pose.
    EditorWindow& StartWith(std::uint32_t mask, int x, int y, int turn, int slot = 0);
    void ComparePreview(const Cells& cells, const QString& marker);
};

// Patches the bytes of the sample and writes them to the scratch folder before the window is made,
// so that the window starts on the changed squad. The reference returned stays valid only as long
// as Window() holds that window.
EditorWindow& WindowPreviewTest::StartWith(std::uint32_t mask, int x, int y, int turn, int slot) {
    Bytes file = sample::MakeSampleFile();
    // The two squad numbers of a scenario lie side by side, two bytes each, at offsets 9 and 11.
    const std::size_t slotAt = kScenarios + (slot == 1 ? 11 : 9);
    // The number is stored low byte first: bytes 5 and 1 mean record 5 + 256 = 261.
    const std::size_t record = file[slotAt] + 256u * file[slotAt + 1];
    std::uint8_t* at = file.data() + kSquads + 12 * record;
    for (int k = 0; k < 4; ++k) {
        // The mask is also stored low byte first: 0x1FFFFFF becomes FF FF FF 01.
        at[k] = static_cast<std::uint8_t>(mask >> (8 * k));
    }
    at[4] = static_cast<std::uint8_t>(x);
    at[5] = static_cast<std::uint8_t>(y);
    // Rotation is the high nibble and facing the low one. Byte 6 is skipped and keeps the sample's
    // value.
    at[7] = static_cast<std::uint8_t>(turn);
    FFolder->WriteFile("ATTACK.OUT", file);
    Window() = std::make_unique<EditorWindow>();
    Window()->show();
    if (!QTest::qWaitForWindowExposed(Window().get())) {
        // QVERIFY holds a plain return, which does not compile in a function that returns a
        // reference. qFail() records the failure and lets the function go on to its own return.
        QTest::qFail("window not shown", __FILE__, __LINE__);
    }
    return *Window();
}

void WindowPreviewTest::ComparePreview(const Cells& cells, const QString& marker) {
    auto* preview = Child<TextGrid>(Window().get(), "TntStringGrid1");
    // The size is checked first because the loops below rely on it.
    QCOMPARE(preview->columnCount(), 16);
    QCOMPARE(preview->rowCount(), 18);
    for (int row = 0; row < 18; ++row) {
        for (int column = 0; column < 16; ++column) {
            // Cells outside the list must be empty, so a stray marker fails as surely as a missing
            // one. The order of the list does not matter.
            const QString expected = cells.contains(QPoint(column, row)) ? marker : QString();
            QVERIFY2(preview->cell(column, row) == expected,
                     qPrintable(QStringLiteral("column %1 row %2 holds \"%3\"")
                                    .arg(column)
                                    .arg(row)
                                    .arg(preview->cell(column, row))));
        }
    }
}

void WindowPreviewTest::placement_data() {
    QTest::addColumn<std::uint32_t>("mask");
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::addColumn<int>("turn");
    QTest::addColumn<Cells>("cells");
    QTest::addColumn<QString>("marker");

    // The squad's X and Y place the centre of the 5 x 5 block at column X, row 17 - Y, as Y grows
    // upwards and rows count down. Here the centre is (2, 15), so the top-left cell lands two up
    // and two left, at (0, 13). Rotation 3 shows the formation as drawn.
    QTest::newRow("as drawn") << kTopLeft << 2 << 2 << 0x30 << Cells{{0, 13}} << kUp;
    QTest::newRow("rotation 0") << kTopLeft << 2 << 2 << 0x00 << Cells{{0, 17}} << kLeft;
    QTest::newRow("rotation 1") << kTopLeft << 2 << 2 << 0x10 << Cells{{4, 17}} << kDown;
    QTest::newRow("rotation 2") << kTopLeft << 2 << 2 << 0x20 << Cells{{4, 13}} << kRight;
    // Only the nibble modulo 4 counts, for rotation as for facing: 5 acts as 1, 15 as 3 and a
    // facing of 10 as 2.
    QTest::newRow("rotation nibble 5 as 1")
        << kTopLeft << 2 << 2 << 0x50 << Cells{{4, 17}} << kDown;
    QTest::newRow("rotation nibble 15 as 3") << kTopLeft << 2 << 2 << 0xF0 << Cells{{0, 13}} << kUp;
    // Facing turns the arrow and leaves the cells where they are; rotation changes both.
    QTest::newRow("facing 1") << kTopLeft << 2 << 2 << 0x31 << Cells{{0, 13}} << kLeft;
    QTest::newRow("facing 2") << kTopLeft << 2 << 2 << 0x32 << Cells{{0, 13}} << kDown;
    QTest::newRow("facing 3, rotation 0") << kTopLeft << 2 << 2 << 0x03 << Cells{{0, 17}} << kUp;
    QTest::newRow("facing nibble 10") << kTopLeft << 2 << 2 << 0x3A << Cells{{0, 13}} << kDown;

    QTest::newRow("L as drawn") << kCorner << 5 << 5 << 0x30 << Cells{{3, 10}, {4, 10}, {3, 11}}
                                << kUp;
    // Each step of rotation is a quarter turn anticlockwise, and 3 + 1 wraps to 0. Row r, column c
    // moves to row 4 - c, column r, so in the block that starts at (3, 10) the cell in row 0,
    // column 1 lands at column 3, row 13.
    QTest::newRow("L rotation 0") << kCorner << 5 << 5 << 0x00 << Cells{{3, 14}, {3, 13}, {4, 14}}
                                  << kLeft;
    QTest::newRow("L rotation 1") << kCorner << 5 << 5 << 0x10 << Cells{{7, 14}, {6, 14}, {7, 13}}
                                  << kDown;
    QTest::newRow("L rotation 2") << kCorner << 5 << 5 << 0x20 << Cells{{7, 10}, {7, 11}, {6, 10}}
                                  << kRight;

    QTest::newRow("full at 8,8") << kFull << 8 << 8 << 0x30 << Block(6, 7, 10, 11) << kUp;
    QTest::newRow("X 0") << kFull << 0 << 8 << 0x30 << Block(0, 7, 2, 11) << kUp;
    // Cells beyond an edge are cut off and do not wrap round: centred on column 1 the block spans
    // -1 to 3, and 0 to 3 remain.
    QTest::newRow("X 1") << kFull << 1 << 8 << 0x30 << Block(0, 7, 3, 11) << kUp;
    QTest::newRow("X 15") << kFull << 15 << 8 << 0x30 << Block(13, 7, 15, 11) << kUp;
    QTest::newRow("X 17") << kFull << 17 << 8 << 0x30 << Block(15, 7, 15, 11) << kUp;
    QTest::newRow("X 18") << kFull << 18 << 8 << 0x30 << Cells{} << kUp;
    QTest::newRow("Y 0") << kFull << 8 << 0 << 0x30 << Block(6, 15, 10, 17) << kUp;
    QTest::newRow("Y 17") << kFull << 8 << 17 << 0x30 << Block(6, 0, 10, 2) << kUp;
    // The centre is at row 17 - 19 = -2, so only the block's lowest row still reaches row 0. One
    // step further, at Y 20, nothing is left.
    QTest::newRow("Y 19") << kFull << 8 << 19 << 0x30 << Block(6, 0, 10, 0) << kUp;
    QTest::newRow("Y 20") << kFull << 8 << 20 << 0x30 << Cells{} << kUp;
    QTest::newRow("X 200") << kFull << 200 << 8 << 0x30 << Cells{} << kUp;
    QTest::newRow("corner 0,0") << kFull << 0 << 0 << 0x30 << Block(0, 15, 2, 17) << kUp;
    QTest::newRow("empty formation") << 0u << 8 << 8 << 0x30 << Cells{} << kUp;
    // These are exactly the bits that kFull leaves out. They belong to no cell and must not draw
    // one.
    QTest::newRow("bits 25-31 only") << 0xFE000000u << 8 << 8 << 0x30 << Cells{} << kUp;
}

void WindowPreviewTest::placement() {
    QFETCH(std::uint32_t, mask);
    QFETCH(int, x);
    QFETCH(int, y);
    QFETCH(int, turn);
    QFETCH(Cells, cells);
    QFETCH(QString, marker);

    StartWith(mask, x, y, turn);
    ComparePreview(cells, marker);
}

// Every change of the editor redraws the preview at once, before any commit.
void WindowPreviewTest::followsEdits() {
    EditorWindow& window = StartWith(kTopLeft, 2, 2, 0x30);
    ComparePreview({{0, 13}}, kUp);

    auto* grid = Child<DrawGrid>(&window, "TinyDrawGrid");
    // The formation grid's cells are 16 pixels apart, so this point lies in column 2, row 2, the
    // centre cell. It appears at the squad's own position, column 2, row 17 - 2 = 15.
    QTest::mouseClick(grid, Qt::LeftButton, {}, QPoint(16 * 2 + 8, 16 * 2 + 8));
    ComparePreview({{0, 13}, {2, 15}}, kUp);

    QTest::mouseClick(Child<ArrowButton>(&window, "TntButton5"), Qt::LeftButton);  // +X
    ComparePreview({{1, 13}, {3, 15}}, kUp);
    QTest::mouseClick(Child<ArrowButton>(&window, "TntButton2"), Qt::LeftButton);  // +Y
    ComparePreview({{1, 12}, {3, 14}}, kUp);
    // Rotation 3 plus facing 1 gives Left, with the cells unmoved.
    QTest::mouseClick(Child<ArrowButton>(&window, "TntButton1"), Qt::LeftButton);  // facing +1
    ComparePreview({{1, 12}, {3, 14}}, kLeft);
    // Rotation 3 + 1 = 0: the top-left cell turns to the bottom-left.
    QTest::mouseClick(Child<ArrowButton>(&window, "TntButton6"), Qt::LeftButton);
    // The centre cell at (3, 14) is the pivot and stays put. The arrow moves on as well: rotation
    // 0 plus facing 1 gives Down.
    ComparePreview({{1, 16}, {3, 14}}, kDown);
    QTest::mouseClick(Child<ArrowButton>(&window, "TntButton8"), Qt::LeftButton);  // back to 3
    ComparePreview({{1, 12}, {3, 14}}, kLeft);
    QTest::mouseClick(Child<ArrowButton>(&window, "TntButton7"), Qt::LeftButton);  // -Y
    ComparePreview({{1, 13}, {3, 15}}, kLeft);
    // A click toggles a cell: the top-left one was set from the start, so this clears it and only
    // the centre remains.
    QTest::mouseClick(grid, Qt::LeftButton, {}, QPoint(8, 8));
    ComparePreview({{3, 15}}, kLeft);
}

void WindowPreviewTest::noSelection_data() {
    // A script with one letter per step, played from left to right by noSelection(): "CLU" clicks
    // a cell, then presses Left and Up.
    QTest::addColumn<QString>("input");

    QTest::newRow("after start-up") << "";
    QTest::newRow("click on a cell") << "C";
    QTest::newRow("click on an occupied cell") << "O";
    QTest::newRow("Right key") << "R";
    QTest::newRow("click, then Down") << "CD";
    QTest::newRow("click, then Left and Up") << "CLU";
}

void WindowPreviewTest::noSelection() {
    QFETCH(QString, input);

    EditorWindow& window = StartWith(kTopLeft, 2, 2, 0x30);
    auto* preview = Child<TextGrid>(&window, "TntStringGrid1");
    // Gives the preview the focus up front, so that the key steps are tried on a focused grid even
    // in the row without a click.
    preview->setFocus();
    for (QChar step : input) {
        switch (step.toLatin1()) {
            case 'C':
                // Cell (5, 6) is empty in this pose, while (0, 13) below holds the only marker.
                QTest::mouseClick(preview, Qt::LeftButton, {}, preview->cellRect(5, 6).center());
                break;
            case 'O':
                QTest::mouseClick(preview, Qt::LeftButton, {}, preview->cellRect(0, 13).center());
                break;
            case 'R':
                QTest::keyClick(preview, Qt::Key_Right);
                break;
            case 'D':
                QTest::keyClick(preview, Qt::Key_Down);
                break;
            case 'L':
                QTest::keyClick(preview, Qt::Key_Left);
                break;
            case 'U':
                QTest::keyClick(preview, Qt::Key_Up);
                break;
            default:
                QFAIL("unknown input step");
        }
    }
    // The edges are compared one by one because a QRect from (-1, -1) to (-1, -1) is one cell
    // wide, so isEmpty() would not report it as empty.
    const QRect selection = preview->selection();
    QCOMPARE(selection.left(), -1);
    QCOMPARE(selection.top(), -1);
    QCOMPARE(selection.right(), -1);
    QCOMPARE(selection.bottom(), -1);
    QCOMPARE(preview->column(), -1);
    QCOMPARE(preview->row(), -1);
    // The preview is display only: what it shows stays as it was.
    ComparePreview({{0, 13}}, kUp);
    // The clicks on the preview must not reach the formation either: its top-left cell is still
    // set.
    QCOMPARE(window.session().EditedFormation().Cell(0, 0), std::uint8_t{1});
}

void WindowPreviewTest::pixels_data() {
    QTest::addColumn<bool>("second");  // the second squad of scenario 0, else the first
    QTest::addColumn<std::uint32_t>("mask");
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::addColumn<int>("turn");
    QTest::addColumn<Cells>("cells");
    QTest::addColumn<int>("arrow");

    QTest::newRow("first squad, L as drawn, up")
        << false << kCorner << 5 << 5 << 0x30 << Cells{{3, 10}, {4, 10}, {3, 11}} << int(Arrow::Up);
    QTest::newRow("first squad, facing 1, left")
        << false << kCorner << 5 << 5 << 0x31 << Cells{{3, 10}, {4, 10}, {3, 11}}
        << int(Arrow::Left);
    // The centre is at column 12, row 17 - 3 = 14, and rotation 0 takes the top-left cell to the
    // block's bottom left, (10, 16).
    QTest::newRow("second squad, rotation 0, left")
        << true << kTopLeft << 12 << 3 << 0x00 << Cells{{10, 16}} << int(Arrow::Left);
    QTest::newRow("second squad, rotation 1, down")
        << true << kTopLeft << 12 << 3 << 0x10 << Cells{{14, 16}} << int(Arrow::Down);
    QTest::newRow("second squad, facing 2, down")
        << true << kTopLeft << 12 << 3 << 0x32 << Cells{{10, 12}} << int(Arrow::Down);
    QTest::newRow("second squad, rotation 2, right")
        << true << kTopLeft << 12 << 3 << 0x20 << Cells{{14, 12}} << int(Arrow::Right);
    // Rotation 3 plus facing 3 is 6, which modulo 4 is 2: Right, without the cell leaving its
    // drawn place.
    QTest::newRow("second squad, facing 3, right")
        << true << kTopLeft << 12 << 3 << 0x33 << Cells{{10, 12}} << int(Arrow::Right);
}

// The preview as painted: cells of 12 x 12 in the caption colour on a pitch of 13, the
// one-pixel lines between them silver, empty cells without a mark, and in each occupied
// cell a black arrow pointing the way the squad faces.
void WindowPreviewTest::pixels() {
    QFETCH(bool, second);
    QFETCH(std::uint32_t, mask);
    QFETCH(int, x);
    QFETCH(int, y);
    QFETCH(int, turn);
    QFETCH(Cells, cells);
    QFETCH(int, arrow);

    StartWith(mask, x, y, turn, second ? 1 : 0);
    // The pose went into the second slot, so that slot has to be selected before the preview shows
    // it.
    if (second) {
        QTest::mouseClick(Child<QWidget>(Window().get(), "Label9"), Qt::LeftButton);
    }

    const QImage image = Child<TextGrid>(Window().get(), "TntStringGrid1")->grab().toImage();
    // 16 * 13 = 208 and 18 * 13 - 1 = 233: there is no line below the last row. The size is in
    // device pixels, so the test needs a screen scale of 1.
    QCOMPARE(image.size(), QSize(208, 233));
    const QColor fill(185, 209, 234);
    const QColor line(192, 192, 192);
    for (int row = 0; row < 18; ++row) {
        for (int column = 0; column < 16; ++column) {
            const QString where = QStringLiteral("column %1 row %2").arg(column).arg(row);
            const int left = 13 * column;
            const int top = 13 * row;
            // Two opposite corners of the cell must show the fill, in occupied cells too, so an
            // arrow may not reach them.
            QVERIFY2(QColor(image.pixel(left, top)) == fill, qPrintable(where));
            QVERIFY2(QColor(image.pixel(left + 11, top + 11)) == fill, qPrintable(where));
            if (column < 15) {
                QVERIFY2(QColor(image.pixel(left + 12, top + 6)) == line, qPrintable(where));
            }
            // Below row 17 the line would be at y = 233, outside the image.
            if (row < 17) {
                QVERIFY2(QColor(image.pixel(left + 6, top + 12)) == line, qPrintable(where));
            }
            const Ink ink = InkOf(image, column, row);
            if (!cells.contains(QPoint(column, row))) {
                QVERIFY2(ink.count == 0, qPrintable(where + " is marked"));
                continue;
            }
            // Checked before the direction, so that a missing or tiny mark is reported as such.
            QVERIFY2(ink.count >= 6, qPrintable(where + " has no mark"));
            const std::optional<Arrow> shown = ArrowIn(ink);
            QVERIFY2(shown && int(*shown) == arrow,
                     qPrintable(where + QStringLiteral(": arrow %1, ink %2 in %3x%4 (%5 | %6)")
                                            .arg(shown ? int(*shown) : -1)
                                            .arg(ink.count)
                                            .arg(ink.box.width())
                                            .arg(ink.box.height())
                                            .arg(ink.firstHalf)
                                            .arg(ink.secondHalf)));
        }
    }
}

// With no current cell to frame, the focus shows as a dotted frame just inside the whole
// preview, and goes with the focus.
void WindowPreviewTest::showsFocus() {
    EditorWindow& window = StartWith(kTopLeft, 2, 2, 0x30);
    auto* preview = Child<TextGrid>(&window, "TntStringGrid1");
    // Counts dark pixels along the second row and second column of the image, where the focus
    // frame runs. The corner pixel (1, 1) counts twice.
    const auto frameInk = [preview] {
        const QImage image = preview->grab().toImage();
        int dark = 0;
        for (int x = 0; x < image.width(); ++x) {
            dark += IsDark(image.pixel(x, 1)) ? 1 : 0;
        }
        for (int y = 0; y < image.height(); ++y) {
            dark += IsDark(image.pixel(1, y)) ? 1 : 0;
        }
        return dark;
    };
    QVERIFY(!preview->hasFocus());
    // This also requires that the arrow in cell (0, 13) stays clear of pixel column 1, or the
    // count would not be 0 without focus.
    QCOMPARE(frameInk(), 0);
    QTest::mouseClick(preview, Qt::LeftButton, {}, preview->cellRect(5, 6).center());
    QVERIFY(preview->hasFocus());
    QCOMPARE(preview->column(), -1);
    // 208 + 233 = 441 pixels are read. A frame with every other pixel dark gives about 220, so 100
    // leaves room for a sparser pattern.
    QVERIFY2(frameInk() > 100, "no focus frame along the preview's top and left edges");
    QTest::keyClick(preview, Qt::Key_Tab);
    QVERIFY(!preview->hasFocus());
    QCOMPARE(frameInk(), 0);
}

// Supplies main() with a QApplication. The moc file is included below because the Q_OBJECT class
// is declared in this source file and not in a header.
QTEST_MAIN(WindowPreviewTest)
#include "tst_window_preview.moc"
