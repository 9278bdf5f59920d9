// The lists' item texts, what a list shows for a stored value without an item and the
// captions a question names fields by, as every front end shows them.

#include <QTest>
#include <string>

#include "ui/fieldbinding.h"
#include "ui/listitems.h"
#include "ui/messagetext.h"

using namespace corvane;
using namespace corvane::ui;

// Pins down the exact texts that ui/ gives for list items, values without an item, error messages
// and field captions. Qt Test runs each private slot as a test, and a slot ending in _data first
// fills the rows that its namesake fetches, one row a run. The class holds no fields, so no test
// depends on another having run. Texts are compared as UTF-8 std::string, or as QString where they
// come from a row.
class ListItemsTest : public QObject {
    Q_OBJECT

private slots:
    void numberedItems();
    void namedItems();
    void notInList_data();
    void notInList();
    void errorText_data();
    void errorText();
    void fieldCaptions_data();
    void fieldCaptions();
};

void ListItemsTest::numberedItems() {
    const NameLists none;
    QCOMPARE(Hex2(10), std::string("0A"));
    QCOMPARE(Hex3(499), std::string("1F3"));
    // Three digits are the least, not the most: 0xABCD keeps all four.
    QCOMPARE(Hex3(0xABCD), std::string("ABCD"));
    const auto squads = ItemTexts(ItemSource::Squads, none);
    // 768 is 0x300, so the last item reads 2FF. Item 0 is empty instead of "000" but still takes
    // its place, which keeps each index equal to the squad number.
    QCOMPARE(squads.size(), std::size_t{768});
    QCOMPARE(squads.front(), std::string());
    QCOMPARE(squads[1], std::string("001"));
    QCOMPARE(squads.back(), std::string("2FF"));
    const auto scenarios = ItemTexts(ItemSource::Scenarios, none);
    QCOMPARE(scenarios.size(), std::size_t{500});
    QCOMPARE(scenarios.back(), std::string("1F3"));
    const auto actions = ItemTexts(ItemSource::AfterEvent, none);
    QCOMPARE(actions.size(), std::size_t{256});
    // The tab ending some of these texts is part of the item, so trimming the list would fail
    // here; 80 and 82 have none.
    QCOMPARE(actions[0x7F], std::string("7F\t"));
    QCOMPARE(actions[0x80], std::string("Go to World Map"));
    QCOMPARE(actions[0x81], std::string("Go to Next Scenario\t"));
    QCOMPARE(actions[0x82], std::string("Reset Game"));
    QCOMPARE(actions[0xFF], std::string("FF\t"));
    // ItemCount gets no names, so it must agree with lists built from empty ones. The cast is
    // there because QCOMPARE wants both sides of one type.
    for (const ItemSource source :
         {ItemSource::Weather, ItemSource::DayTime, ItemSource::AfterEvent, ItemSource::Units,
          ItemSource::Squads, ItemSource::Bytes}) {
        QCOMPARE(static_cast<int>(ItemTexts(source, none).size()), ItemCount(source));
    }
}

// ENTD items carry the number, a space and the name, an empty name too; names that are not
// UTF-8 read one Windows-1252 letter a byte, and control bytes as symbols on the one row.
void ListItemsTest::namedItems() {
    NameLists names;
    // Filling the whole list first makes the indexed writes below valid and leaves entry 0 empty
    // for the "000 " case.
    names.entd.assign(kEntdNameCount, std::string());
    names.entd[1] = "Knight";
    names.entd[2] = "Caf\xE9";
    // Byte 92 cannot start a UTF-8 character, so it becomes the Windows-1252 right quote, E2 80
    // 99. CR and LF become the symbols U+240D and U+240A.
    names.entd[3] = "Quay\x92s\r\n";
    // These names are valid UTF-8 and must come back unchanged, without a number in front.
    names.music = {"Intro", "\xC3\x89t\xC3\xA9"};
    const auto entd = ItemTexts(ItemSource::Entd, names);
    QCOMPARE(entd.size(), kEntdNameCount);
    QCOMPARE(entd[0], std::string("000 "));
    QCOMPARE(entd[1], std::string("001 Knight"));
    QCOMPARE(entd[2], std::string("002 Caf\xC3\xA9"));
    QCOMPARE(entd[3], std::string("003 Quay\xE2\x80\x99s\xE2\x90\x8D\xE2\x90\x8A"));
    const auto songs = ItemTexts(ItemSource::Songs, names);
    QCOMPARE(songs.size(), std::size_t{2});
    QCOMPARE(songs[1], std::string("\xC3\x89t\xC3\xA9"));
}

void ListItemsTest::notInList_data() {
    // The enum travels as an int, which needs no metatype declaration, and is cast back in the
    // test.
    QTest::addColumn<int>("field");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("shown");

    // 200 is 0xC8, which fills two digits.
    QTest::newRow("byte field in two digits")
        << static_cast<int>(ScenarioField::Map) << 200 << "C8 (not in list)";
    QTest::newRow("word field in three")
        << static_cast<int>(ScenarioField::Entd) << 0x1FF + 1 << "200 (not in list)";
    QTest::newRow("squad above the table")
        << static_cast<int>(ScenarioField::FirstSquad) << 0xFFFF << "FFFF (not in list)";
    // Weather is the exception to hex: 12 stays "12", not "0C".
    QTest::newRow("weather nibble in decimal")
        << static_cast<int>(ScenarioField::Weather) << 12 << "12 (not in list)";
}

void ListItemsTest::notInList() {
    QFETCH(int, field);
    QFETCH(int, value);
    QFETCH(QString, shown);
    QCOMPARE(QString::fromStdString(NotInListText(static_cast<ScenarioField>(field),
                                                  static_cast<std::uint32_t>(value))),
             shown);
    QCOMPARE(UnitsNotInListText(7), std::string("7 (not in list)"));
}

// The rules of the error box that the tool's messages follow too; the window's box is
// tested with them in its own test.
void ListItemsTest::errorText_data() {
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("caption");
    QTest::newRow("upper case with extension") << "EDITOR.EXE"
                                               << "Editor";
    QTest::newRow("accents") << QStringLiteral("\u00C9DIT\u0152UR.BIN")
                             << QStringLiteral("\u00C9dit\u0153ur");
    QTest::newRow("Greek") << QStringLiteral("\u0391\u0392\u0393")
                           << QStringLiteral("\u0391\u03B2\u03B3");
    QTest::newRow("empty") << ""
                           << "";
}

void ListItemsTest::errorText() {
    QFETCH(QString, program);
    QFETCH(QString, caption);
    QCOMPARE(QString::fromStdString(ApplicationCaption(program.toStdString())), caption);
    // A stop is added after a digit or a letter, even a two-byte one, but not after a closing
    // parenthesis.
    QCOMPARE(WithFullStop("I/O error 5"), std::string("I/O error 5."));
    QCOMPARE(WithFullStop("caf\xC3\xA9"), std::string("caf\xC3\xA9."));
    QCOMPARE(WithFullStop("(none)"), std::string("(none)"));
}

void ListItemsTest::fieldCaptions_data() {
    QTest::addColumn<bool>("squad");
    QTest::addColumn<int>("record");
    QTest::addColumn<int>("field");  // RecordFields(table)
    QTest::addColumn<QString>("caption");
    // Taking the enum type keeps a row from pairing a scenario field with the squad table.
    const auto scenario = [](const char* row, int record, ScenarioField field, const char* text) {
        QTest::newRow(row) << false << record << static_cast<int>(field) << text;
    };
    const auto squad = [](const char* row, int record, SquadField field, const char* text) {
        QTest::newRow(row) << true << record << static_cast<int>(field) << text;
    };
    scenario("a list's label", 5, ScenarioField::Weather, "scenario 005 Weather Strength");
    scenario("a slot label", 0x1F3, ScenarioField::SecondSquad, "scenario 1F3 2nd Squad");
    scenario("a check box", 16, ScenarioField::RemoveObject1, "scenario 010 Remove object 1");
    // Record 0x2A8 is 680, past the 500 items of the scenario list, and is still named by its
    // number.
    scenario("one of two of a caption", 0x2A8, ScenarioField::Unknown1, "scenario 2A8 Unknown 1");
    squad("the unit count", 0x1F4, SquadField::Units, "squad 1F4 Allowed number of units");
    squad("the formation", 767, SquadField::Formation, "squad 2FF Formation");
    squad("a turn", 1, SquadField::Facing, "squad 001 Facing");
    // Given as a bare index because the field has no window caption; the expected text is a
    // lower-case field name.
    QTest::newRow("a byte no control shows") << true << 0 << 7 << "squad 000 preserved_6";
}

void ListItemsTest::fieldCaptions() {
    QFETCH(bool, squad);
    QFETCH(int, record);
    QFETCH(int, field);
    QFETCH(QString, caption);
    // The field number means something only together with its table, so both are chosen from the
    // same row.
    const FieldPlace place{squad ? TableKind::Squads : TableKind::Scenarios, record,
                           static_cast<std::size_t>(field)};
    QCOMPARE(QString::fromStdString(FieldCaption(place)), caption);
}

// No application object is created, which is enough as long as the tests use no widgets or event
// loop.
QTEST_APPLESS_MAIN(ListItemsTest)
#include "tst_list_items.moc"
