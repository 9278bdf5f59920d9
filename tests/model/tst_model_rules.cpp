// The value rules of the model: where every field lies, formations and their turns, the
// squad's moves and where the preview places a squad.

#include <QTest>
#include <algorithm>
#include <array>
#include <vector>

#include "model/fieldtable.h"
#include "model/formation.h"
#include "model/mappreview.h"
#include "model/squadpose.h"

using namespace corvane;

namespace {

using Cell = std::pair<int, int>;  // row, column
using Cells = std::vector<Cell>;

// Builds the formation by toggling, so the cells must be distinct: a cell listed twice would end
// up clear again.
Formation FormationOf(const Cells& cells) {
    Formation formation;
    for (const auto& [row, column] : cells) {
        formation.Toggle(row, column);
    }
    return formation;
}

// Collects the set cells row by row, left to right. The vectors are compared element by element,
// so the expected lists must stand in this same order even where a turn reverses the order of the
// cells.
Cells CellsOf(const Formation& formation) {
    Cells cells;
    for (int row = 0; row < Formation::kSize; ++row) {
        for (int column = 0; column < Formation::kSize; ++column) {
            if (formation.Cell(row, column)) {
                cells.emplace_back(row, column);
            }
        }
    }
    return cells;
}

// Reads the preview in the same row-by-row order as CellsOf, so the lists of shown cells have to
// be sorted by row and then by column.
Cells ShownCells(const PreviewCells& preview) {
    Cells cells;
    for (int row = 0; row < kPreviewRows; ++row) {
        for (int column = 0; column < kPreviewColumns; ++column) {
            if (preview[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)]) {
                cells.emplace_back(row, column);
            }
        }
    }
    return cells;
}

// Which bits of each byte of a record the fields of a table cover.
template <std::size_t N, std::size_t RecordSize>
std::array<std::uint8_t, RecordSize> Coverage(const std::array<FieldLayout, N>& fields) {
    // Starts at zero, so a byte that no field touches still reads 0 at the end; the preserved
    // bytes are recognised by that.
    std::array<std::uint8_t, RecordSize> covered{};
    for (const FieldLayout& layout : fields) {
        for (int k = 0; k < layout.width; ++k) {
            // The mask belongs to the whole value, stored low byte first, so byte k of the field
            // owns mask bits 8k to 8k+7. With a mask of 0x01FFFFFF over four bytes, byte 3
            // contributes 0x01 only and leaves its other seven bits to another field.
            const auto bits = static_cast<std::uint8_t>(layout.mask >> (8 * k));
            auto& byte = covered[static_cast<std::size_t>(layout.offset + k)];
            // No two fields share a bit.
            if ((byte & bits) != 0) {
                // QVERIFY would return without a value, which this function's return type does not
                // allow, so the failure is recorded directly. qFail does not leave the function;
                // the loop goes on and can report further overlaps.
                QTest::qFail(layout.name.data(), __FILE__, __LINE__);
            }
            byte = static_cast<std::uint8_t>(byte | bits);
        }
    }
    return covered;
}

}  // namespace

// Qt Test keeps the columns of a data table as metatypes, so the column types of this program are
// declared as such, at global scope, before addColumn and QFETCH use them.
Q_DECLARE_METATYPE(Cells)
Q_DECLARE_METATYPE(SquadPose)
Q_DECLARE_METATYPE(SquadMove)

class ModelRulesTest : public QObject {
    Q_OBJECT
private slots:
    void fieldsCoverEveryByteButThePreservedOnes();
    // Qt Test does not run a slot ending in _data as a test. It calls it first to fill the table,
    // then runs the slot of the same name once for each row.
    void fieldValues_data();
    void fieldValues();
    void fieldNames();
    void formationMask_data();
    void formationMask();
    void byteToBitString();
    void turns_data();
    void turns();
    void moves_data();
    void moves();
    void preview_data();
    void preview();
    void facingArrow_data();
    void facingArrow();
};

// Every bit of a record belongs to exactly one field, except the preserved bytes, which
// belong to none: nothing in a record is left unexplained or written twice.
void ModelRulesTest::fieldsCoverEveryByteButThePreservedOnes() {
    // RecordSize appears only in the return type and cannot be deduced from the argument, so both
    // template arguments are spelled out.
    const auto scenario = Coverage<kScenarioFieldCount, kScenarioRecordSize>(kScenarioFields);
    for (std::size_t k = 0; k < kScenarioRecordSize; ++k) {
        const bool preserved =
            std::find(kScenarioPreservedBytes.begin(), kScenarioPreservedBytes.end(),
                      static_cast<int>(k)) != kScenarioPreservedBytes.end();
        // A byte shared by several fields must add up to 0xFF. Scenario byte 3 does so from the
        // weather in its low four bits and the flags above it. A preserved byte must stay at 0, so
        // giving it to a field means taking it off the preserved list as well.
        QVERIFY2(scenario[k] == (preserved ? 0 : 0xFF), qPrintable(QString::number(k)));
    }
    const auto squad = Coverage<kSquadFieldCount, kSquadRecordSize>(kSquadFields);
    for (std::size_t k = 0; k < kSquadRecordSize; ++k) {
        const bool preserved = std::find(kSquadPreservedBytes.begin(), kSquadPreservedBytes.end(),
                                         static_cast<int>(k)) != kSquadPreservedBytes.end();
        QVERIFY2(squad[k] == (preserved ? 0 : 0xFF), qPrintable(QString::number(k)));
    }
}

void ModelRulesTest::fieldValues_data() {
    QTest::addColumn<int>("field");
    QTest::addColumn<unsigned>("value");
    QTest::addColumn<int>("offset");
    QTest::addColumn<QByteArray>("bytes");  // what the field's bytes hold afterwards
    // Passes the field as an int, so the enum needs no metatype of its own; the test casts it
    // back.
    const auto row = [](const char* name, ScenarioField field, unsigned value, int offset,
                        QByteArray bytes) {
        QTest::newRow(name) << static_cast<int>(field) << value << offset << bytes;
    };
    // The record starts as 0xAA everywhere, so kept bits show.
    row("map", ScenarioField::Map, 0x7D, 2, QByteArray("\x7D", 1));
    // Only the low four bits are replaced: 0xAA with weather 4 becomes 0xA4.
    row("weather keeps the flags", ScenarioField::Weather, 4, 3, QByteArray("\xA4", 1));
    // 0xAA is 10101010 in binary, with bit 4 clear; setting it gives 10111010, or 0xBA. The next
    // row clears bit 7, which was set, and gets 0x2A.
    row("remove object 1 set", ScenarioField::RemoveObject1, 1, 3, QByteArray("\xBA", 1));
    row("remove object 4 cleared", ScenarioField::RemoveObject4, 0, 3, QByteArray("\x2A", 1));
    row("ENTD low byte first", ScenarioField::Entd, 0x1F3, 7, QByteArray("\xF3\x01", 2));
    row("next scenario", ScenarioField::NextScenario, 499, 18, QByteArray("\xF3\x01", 2));
    row("after event", ScenarioField::AfterEvent, 0x82, 20, QByteArray("\x82", 1));
    // The explicit length matters here: without it the leading zero byte would end the string and
    // the row would expect no bytes at all.
    row("event script", ScenarioField::EventScript, 0x100, 22, QByteArray("\x00\x01", 2));
}

void ModelRulesTest::fieldValues() {
    QFETCH(int, field);
    QFETCH(unsigned, value);
    QFETCH(int, offset);
    QFETCH(QByteArray, bytes);
    ScenarioTableBytes table;
    table.fill(0xAA);
    const int record = 680;  // the last one: records past the window's 500 work alike
    const auto id = static_cast<ScenarioField>(field);
    WriteField(table, record, id, value);
    QCOMPARE(ReadField(table, record, id), value);
    const std::size_t at = static_cast<std::size_t>(record) * kScenarioRecordSize;
    for (std::size_t k = 0; k < kScenarioRecordSize; ++k) {
        // Signed, because bytes before the field give a negative index. For the ENTD row at offset
        // 7, byte 6 gives -1 and must still be 0xAA, while byte 8 gives 1 and must be 0x01.
        const auto inField = static_cast<int>(k) - offset;
        const std::uint8_t want = inField >= 0 && inField < bytes.size()
                                      ? static_cast<std::uint8_t>(bytes[inField])
                                      : 0xAA;
        QVERIFY2(table[at + k] == want, qPrintable(QStringLiteral("byte %1").arg(k)));
    }
    // Record 680 is the last, so 681 is the first index that must be refused instead of read past
    // the table.
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, ReadField(table, 681, id));
}

void ModelRulesTest::fieldNames() {
    for (std::size_t k = 0; k < kScenarioFieldCount; ++k) {
        // The position in the field table has to equal the enum's value, so a field inserted in
        // one must go to the same place in the other. A name used twice would fail here too, as
        // one lookup cannot give both positions.
        QCOMPARE(ScenarioFieldNamed(kScenarioFields[k].name), static_cast<ScenarioField>(k));
    }
    for (std::size_t k = 0; k < kSquadFieldCount; ++k) {
        QCOMPARE(SquadFieldNamed(kSquadFields[k].name), static_cast<SquadField>(k));
    }
    QVERIFY(!ScenarioFieldNamed("preserved"));
    // The lookup is case-sensitive: the squad field is called "formation".
    QVERIFY(!SquadFieldNamed("Formation"));
    // The maximum is the mask moved down to bit 0, not the mask in place: seven bits give 127. The
    // 25 formation bits below it give 0x1FFFFFF.
    QCOMPARE(FieldMaximum(LayoutOf(SquadField::MaskHighBits)), 127U);
    QCOMPARE(FieldMaximum(LayoutOf(SquadField::Formation)), 0x1FFFFFFU);
    QCOMPARE(FieldMaximum(LayoutOf(ScenarioField::Weather)), 15U);
    QCOMPARE(FieldMaximum(LayoutOf(ScenarioField::Entd)), 0xFFFFU);
}

void ModelRulesTest::formationMask_data() {
    QTest::addColumn<unsigned>("mask");
    QTest::addColumn<Cells>("cells");
    QTest::addColumn<unsigned>("written");
    Cells all;
    // Bit n of the mask is row n / 5, column n % 5, so bit 7 is (1, 2) and bit 24 is (4, 4).
    for (int n = 0; n < 25; ++n) {
        all.emplace_back(n / 5, n % 5);
    }
    QTest::newRow("FF FF FF 01: every cell") << 0x01FFFFFFU << all << 0x01FFFFFFU;
    QTest::newRow("00 00 00 01: bottom right") << 0x01000000U << Cells{{4, 4}} << 0x01000000U;
    // Bits 25 to 31 have no cell. They are dropped on reading, so Mask() gives 0 and the formation
    // counts as empty.
    QTest::newRow("bits 25-31 show nothing") << 0xFE000000U << Cells{} << 0U;
    QTest::newRow("bit 7 is row 1 column 2") << 0x80U << Cells{{1, 2}} << 0x80U;
    QTest::newRow("all bits") << 0xFFFFFFFFU << all << 0x01FFFFFFU;
}

void ModelRulesTest::formationMask() {
    QFETCH(unsigned, mask);
    QFETCH(Cells, cells);
    QFETCH(unsigned, written);
    const Formation formation = Formation::FromMask(mask);
    QCOMPARE(CellsOf(formation), cells);
    QCOMPARE(formation.Mask(), written);
    QCOMPARE(formation.Empty(), cells.empty());
    Formation toggled = formation;
    toggled.Toggle(2, 3);
    toggled.Toggle(2, 3);
    QCOMPARE(toggled, formation);
    // Row 5, column 0 would be bit 5 * 5 + 0 = 25, the first one outside the grid, so it must
    // throw.
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, toggled.Toggle(5, 0));
}

void ModelRulesTest::byteToBitString() {
    // The lowest bit comes first, the reverse of the usual way of writing binary: 0x05 has bits 0
    // and 2 set and gives "101" followed by zeros. In the 32-character string, character k is bit
    // k, so 0x01000001 has its ones at 0 and 24.
    QCOMPARE(ByteToBitString(0x05), std::string("10100000"));
    QCOMPARE(ByteToBitString(0x80), std::string("00000001"));
    QCOMPARE(MaskBitString(0x01000001U), std::string("10000000000000000000000010000000"));
}

void ModelRulesTest::turns_data() {
    QTest::addColumn<int>("rotation");
    // Two cells tell a turn from a mirror image: (0, 0) alone goes to (0, 4) in both a clockwise
    // quarter turn and a left-right flip. The targets are sorted by row, so for rotation 0 the
    // target of (0, 1), which is (3, 0), comes first.
    QTest::addColumn<Cells>("turned");  // where cells (0, 0) and (0, 1) go
    QTest::newRow("3: as drawn") << 3 << Cells{{0, 0}, {0, 1}};
    QTest::newRow("0: quarter counter-clockwise") << 0 << Cells{{3, 0}, {4, 0}};
    QTest::newRow("1: half") << 1 << Cells{{4, 3}, {4, 4}};
    QTest::newRow("2: quarter clockwise") << 2 << Cells{{0, 4}, {1, 4}};
    // Only the rotation modulo 4 counts: 5 % 4 = 1 and 15 % 4 = 3.
    QTest::newRow("5 turns as 1") << 5 << Cells{{4, 3}, {4, 4}};
    QTest::newRow("15 turns as 3") << 15 << Cells{{0, 0}, {0, 1}};
}

void ModelRulesTest::turns() {
    QFETCH(int, rotation);
    QFETCH(Cells, turned);
    QCOMPARE(CellsOf(FormationOf({{0, 0}, {0, 1}}).Turned(rotation)), turned);
}

void ModelRulesTest::moves_data() {
    QTest::addColumn<SquadPose>("from");
    QTest::addColumn<SquadMove>("move");
    QTest::addColumn<SquadPose>("to");
    // The members are X, Y, rotation and facing, in that order.
    const SquadPose middle{6, 9, 2, 1};
    QTest::newRow("+X") << middle << SquadMove::PlusX << SquadPose{7, 9, 2, 1};
    QTest::newRow("-X") << middle << SquadMove::MinusX << SquadPose{5, 9, 2, 1};
    QTest::newRow("+Y") << middle << SquadMove::PlusY << SquadPose{6, 10, 2, 1};
    QTest::newRow("-Y") << middle << SquadMove::MinusY << SquadPose{6, 8, 2, 1};
    QTest::newRow("+X stops at 18")
        << SquadPose{18, 0, 0, 0} << SquadMove::PlusX << SquadPose{18, 0, 0, 0};
    QTest::newRow("-X stops at 0")
        << SquadPose{0, 0, 0, 0} << SquadMove::MinusX << SquadPose{0, 0, 0, 0};
    QTest::newRow("+Y stops at 20")
        << SquadPose{0, 20, 0, 0} << SquadMove::PlusY << SquadPose{0, 20, 0, 0};
    QTest::newRow("-Y stops at 0")
        << SquadPose{0, 0, 0, 0} << SquadMove::MinusY << SquadPose{0, 0, 0, 0};
    // A value above the limit is neither raised nor pulled down to 18 by a plus move; only a minus
    // move changes it, one step at a time.
    QTest::newRow("X 200 is not raised")
        << SquadPose{200, 0, 0, 0} << SquadMove::PlusX << SquadPose{200, 0, 0, 0};
    QTest::newRow("X 200 comes down")
        << SquadPose{200, 0, 0, 0} << SquadMove::MinusX << SquadPose{199, 0, 0, 0};
    QTest::newRow("Y 30 comes down")
        << SquadPose{0, 30, 0, 0} << SquadMove::MinusY << SquadPose{0, 29, 0, 0};
    // Clockwise is one less modulo 4, so 0 wraps to 3; this agrees with the turns, where 3 is as
    // drawn and 2 a quarter clockwise.
    QTest::newRow("rotate clockwise from 0")
        << SquadPose{0, 0, 0, 0} << SquadMove::RotateClockwise << SquadPose{0, 0, 3, 0};
    // The result is also reduced to 0 to 3: 7 + 1 = 8 gives 0. The nibble that is not turned keeps
    // its value, here facing 9, even above 3.
    QTest::newRow("rotate counter-clockwise from 7")
        << SquadPose{0, 0, 7, 9} << SquadMove::RotateCounterClockwise << SquadPose{0, 0, 0, 9};
    QTest::newRow("facing clockwise from 0")
        << SquadPose{0, 0, 5, 0} << SquadMove::FacingClockwise << SquadPose{0, 0, 5, 3};
    QTest::newRow("facing counter-clockwise from 10")
        << SquadPose{0, 0, 5, 10} << SquadMove::FacingCounterClockwise << SquadPose{0, 0, 5, 3};
}

void ModelRulesTest::moves() {
    QFETCH(SquadPose, from);
    QFETCH(SquadMove, move);
    QFETCH(SquadPose, to);
    QCOMPARE(from.Moved(move), to);
    // The turns byte holds the rotation in its high nibble and the facing in its low one, so 0x31
    // is rotation 3, facing 1. This and the way back do not depend on the row.
    QCOMPARE(SquadPose::FromRecord(7, 9, 0x31), (SquadPose{7, 9, 3, 1}));
    QCOMPARE((SquadPose{7, 9, 3, 1}).TurnsByte(), std::uint8_t{0x31});
}

void ModelRulesTest::preview_data() {
    QTest::addColumn<Cells>("formation");
    QTest::addColumn<SquadPose>("pose");
    QTest::addColumn<Cells>("shown");  // preview row (0 at the top), column
    const Cells topLeft{{0, 0}};
    const Cells plus{{0, 2}, {2, 0}, {2, 2}, {2, 4}, {4, 2}};
    // After the turn, formation cell (r, c) lands on preview row 15 - Y + r and column X - 2 + c.
    // Y grows upwards while preview rows count down from the top. Here that is row 15 - 2 + 0 =
    // 13, column 0.
    QTest::newRow("as drawn") << topLeft << SquadPose{2, 2, 3, 0} << Cells{{13, 0}};
    QTest::newRow("quarter turn") << topLeft << SquadPose{2, 2, 0, 0} << Cells{{17, 0}};
    QTest::newRow("centre on X, Y") << Cells{{2, 2}} << SquadPose{9, 11, 3, 0} << Cells{{6, 9}};
    // Cells off the edge are dropped, not wrapped: the cell (2, 0) would need column 0 - 2 + 0 =
    // -2.
    QTest::newRow("X 0 cuts the left columns")
        << plus << SquadPose{0, 8, 3, 0} << Cells{{7, 0}, {9, 0}, {9, 2}, {11, 0}};
    QTest::newRow("X 18: nothing") << plus << SquadPose{18, 8, 3, 0} << Cells{};
    QTest::newRow("X 17: the leftmost column only")
        << plus << SquadPose{17, 8, 3, 0} << Cells{{9, 15}};
    QTest::newRow("Y 0 cuts the bottom rows")
        << plus << SquadPose{5, 0, 3, 0} << Cells{{15, 5}, {17, 3}, {17, 5}, {17, 7}};
    // The centre row lands on 15 - 17 + 2 = 0, the top row of the preview, and the cell (0, 2) at
    // row -2 is cut.
    QTest::newRow("Y 17: top row, rows 0 and 1 cut")
        << plus << SquadPose{5, 17, 3, 0} << Cells{{0, 3}, {0, 5}, {0, 7}, {2, 5}};
    QTest::newRow("Y 20: nothing") << plus << SquadPose{5, 20, 3, 0} << Cells{};
    // 5 turns as 1, so the cell goes to (4, 4) before it is placed: row 15 - 2 + 4 = 17, column 2
    // - 2 + 4 = 4.
    QTest::newRow("rotation nibble 5 turns half")
        << topLeft << SquadPose{2, 2, 5, 0} << Cells{{17, 4}};
    QTest::newRow("empty formation") << Cells{} << SquadPose{8, 8, 3, 0} << Cells{};
}

void ModelRulesTest::preview() {
    QFETCH(Cells, formation);
    QFETCH(SquadPose, pose);
    QFETCH(Cells, shown);
    QCOMPARE(ShownCells(PlaceOnPreview(FormationOf(formation), pose)), shown);
}

void ModelRulesTest::facingArrow_data() {
    QTest::addColumn<SquadPose>("pose");
    QTest::addColumn<int>("arrow");
    // The arrow follows (rotation + facing) modulo 4, with 0 left, 1 down, 2 right and 3 up.
    // Rotation 3 with facing 3 gives 6 % 4 = 2, right; 5 with 10 gives 15 % 4 = 3, up.
    QTest::newRow("0 left") << SquadPose{0, 0, 0, 0} << 0x2190;
    QTest::newRow("1 down") << SquadPose{0, 0, 1, 0} << 0x2193;
    QTest::newRow("2 right") << SquadPose{0, 0, 1, 1} << 0x2192;
    QTest::newRow("3 up: as drawn, facing 0") << SquadPose{0, 0, 3, 0} << 0x2191;
    QTest::newRow("rotation and facing add up") << SquadPose{0, 0, 3, 3} << 0x2192;
    QTest::newRow("nibbles above 3") << SquadPose{0, 0, 5, 10} << 0x2191;
}

void ModelRulesTest::facingArrow() {
    QFETCH(SquadPose, pose);
    QFETCH(int, arrow);
    QCOMPARE(static_cast<int>(FacingArrow(pose)), arrow);
}

// Runs the tests without an application object, so a test added here cannot rely on one. The
// include after it brings in the moc output, needed because the Q_OBJECT class is defined in a
// source file.
QTEST_APPLESS_MAIN(ModelRulesTest)
#include "tst_model_rules.moc"
