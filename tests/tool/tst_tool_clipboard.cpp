// The windows' clipboard text of a record is what 'dump --json' prints of that record alone,
// and 'import' takes it back.

#include "model/editingsession.h"
#include "toolfixture.h"
#include "ui/recordclipboard.h"

using namespace corvane;
using namespace corvane::tooltest;

namespace {

// Cuts one record out of a whole data file: record n starts n record sizes after its table's
// offset. The file must be long enough to hold it, as nothing is checked here.
Bytes RecordBytes(const Bytes& file, TableKind table, int record) {
    const bool squads = table == TableKind::Squads;
    const std::size_t size = squads ? kSquadRecordSize : kScenarioRecordSize;
    const std::size_t at = (squads ? kSquadTableOffset : kScenarioTableOffset) +
                           static_cast<std::size_t>(record) * size;
    return {file.begin() + static_cast<std::ptrdiff_t>(at),
            file.begin() + static_cast<std::ptrdiff_t>(at + size)};
}

std::string ClipboardText(const std::string& folder, TableKind table, int record) {
    EditingSession session;
    session.Start(folder);
    const TableSet tables{session.Squads(), session.Scenarios()};
    return ui::RecordClipboardText(tables, session.Names(), table, record);
}

}  // namespace

// Both tests run once for each row, a squad and a scenario. The first holds the clipboard text
// against the tool's standard output, the second sends the same text through the tool's standard
// input and compares the stored bytes.
class TestToolClipboard : public ToolTestBase {
    Q_OBJECT

private slots:
    void textIsTheDumpOfOneRecord_data();
    void textIsTheDumpOfOneRecord();
    void importTakesTheText_data();
    void importTakesTheText();
};

void TestToolClipboard::textIsTheDumpOfOneRecord_data() {
    QTest::addColumn<TableKind>("table");
    QTest::addColumn<int>("record");
    // The dump option that picks the row's table; it has to agree with the table column.
    QTest::addColumn<QString>("option");
    QTest::newRow("squad 5") << TableKind::Squads << 5 << "--squads";
    QTest::newRow("scenario 3") << TableKind::Scenarios << 3 << "--scenarios";
}

void TestToolClipboard::textIsTheDumpOfOneRecord() {
    QFETCH(TableKind, table);
    QFETCH(int, record);
    QFETCH(QString, option);
    const std::string folder = SampleFolder("game");
    const ToolRun dump =
        RunTables({"dump", folder, "--json", option.toStdString(), std::to_string(record)});
    QCOMPARE(dump.status, 0);
    // Compared as whole strings, so spacing and the final line end count too.
    QCOMPARE(ClipboardText(folder, table, record), dump.out);
}

void TestToolClipboard::importTakesTheText_data() {
    // Same rows; the option column goes unused in this test.
    textIsTheDumpOfOneRecord_data();
}

// Another file whose record differs in every field the text gives takes the record whole.
void TestToolClipboard::importTakesTheText() {
    QFETCH(TableKind, table);
    QFETCH(int, record);
    const std::string source = SampleFolder("source");
    const std::string target = Folder("target");
    Bytes other = ReadBytes(DataFile(source));
    const std::size_t at = (table == TableKind::Squads ? kSquadTableOffset : kScenarioTableOffset);
    const std::size_t size = table == TableKind::Squads ? kSquadRecordSize : kScenarioRecordSize;
    for (std::size_t k = 0; k < size; ++k) {
        std::uint8_t& byte = other[at + static_cast<std::size_t>(record) * size + k];
        // Flipping the lowest bit changes every byte of the record, 0x04 to 0x05 and 0x05 to 0x04,
        // so a byte the import left alone would still differ at the end.
        byte = static_cast<std::uint8_t>(byte ^ 0x01);
    }
    WriteBytes(DataFile(target), other);
    // Without a difference to begin with, the last comparison would pass even if the import wrote
    // nothing.
    QVERIFY(RecordBytes(other, table, record) !=
            RecordBytes(ReadBytes(DataFile(source)), table, record));

    // The "-" makes import read standard input, which is the second argument of RunTables.
    const ToolRun import = RunTables({"import", target, "-"}, ClipboardText(source, table, record));
    QCOMPARE(import.status, 0);
    QCOMPARE(RecordBytes(ReadBytes(DataFile(target)), table, record),
             RecordBytes(ReadBytes(DataFile(source)), table, record));
}

// Makes a main without a GUI application. The .moc file has to be included below because the
// Q_OBJECT class is declared in this source file and not in a header.
QTEST_GUILESS_MAIN(TestToolClipboard)
#include "tst_tool_clipboard.moc"
