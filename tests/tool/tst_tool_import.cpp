// import: a table dumped as CSV, edited and imported, changes the file exactly as the same
// edits made with set, on the sample and on random files; a sheet with any bad row or cell
// writes nothing and names each; a sheet saved by a spreadsheet in its own way reads as the
// same table.

#include <filesystem>

#include <nlohmann/json.hpp>

#include "toolfixture.h"

using namespace corvane;
using namespace corvane::tooltest;

namespace {

// Splits text at sep where it stands outside double quotes, keeping each piece as written.
std::vector<std::string> SplitOutsideQuotes(const std::string& text, char sep) {
    // Starting with one piece means that n separators give n + 1 pieces and that an empty text
    // gives one empty piece. Split at commas, 1,"a,b",2 gives three pieces, and the middle one
    // keeps its quotes.
    std::vector<std::string> pieces(1);
    bool quoted = false;
    for (const char c : text) {
        if (c == '"') {
            // A doubled quote inside a quoted cell flips this twice and leaves it as it was, so
            // doubled quotes need no case of their own.
            quoted = !quoted;
        }
        if (c == sep && !quoted) {
            pieces.emplace_back();
        } else {
            pieces.back() += c;
        }
    }
    return pieces;
}

std::string Joined(const std::vector<std::string>& pieces, char sep) {
    std::string text;
    for (std::size_t k = 0; k < pieces.size(); ++k) {
        // The separator goes before every piece but the first, so Joined undoes SplitOutsideQuotes
        // exactly when given the same separator.
        if (k > 0) {
            text += sep;
        }
        text += pieces[k];
    }
    return text;
}

// A CSV dump as a spreadsheet user edits it: cells found by record and column name.
class Sheet {
public:
    // Splits into lines first and cells second, both outside quotes, so a line break within a
    // quoted name doesn't cut its row in two. The empty piece after the last line end is dropped.
    // A byte-order mark stays on the first header cell and comes out again with Text, but "record"
    // can't then be found by name.
    explicit Sheet(const std::string& csv) {
        for (const std::string& line : SplitOutsideQuotes(csv, '\n')) {
            if (!line.empty()) {
                rows_.push_back(SplitOutsideQuotes(line, ','));
            }
        }
    }
    // Row 0 is the header, so record n is in row n + 1 until rows are cut away: after KeepRows(10,
    // 12), record 11 is in row 11 + 1 - 10 = 2. The value goes in as written; one with a separator
    // or a line break must come already quoted.
    void Set(int record, const std::string& column, const std::string& value) {
        rows_.at(static_cast<std::size_t>(record) + 1 - first_).at(Column(column)) = value;
    }
    void DropColumn(const std::string& column) {
        // Found once, before anything is erased: the loop removes the header's cell too, so a
        // second lookup by name would throw.
        const std::size_t index = Column(column);
        for (auto& row : rows_) {
            row.erase(row.begin() + static_cast<std::ptrdiff_t>(index));
        }
    }
    // Keeps the header and records first to last, both included. It counts from a sheet that still
    // begins at record 0, so it may be called only once on a sheet.
    void KeepRows(std::size_t first, std::size_t last) {
        // The tail goes first, since erasing at the front would shift the rows this position
        // counts on. For records 10 to 12 it erases from row 14 on, then rows 1 to 10, which
        // leaves the header and three rows.
        rows_.erase(rows_.begin() + static_cast<std::ptrdiff_t>(last) + 2, rows_.end());
        rows_.erase(rows_.begin() + 1, rows_.begin() + static_cast<std::ptrdiff_t>(first) + 1);
        first_ = first;
    }
    // The sheet with sep between cells, every cell quoted or not, and eol after each row.
    std::string Text(char sep = ',', const std::string& eol = "\n", bool quoteAll = false) const {
        std::string text;
        for (const auto& row : rows_) {
            std::vector<std::string> cells = row;
            for (std::string& cell : cells) {
                // A cell that starts with a quote was quoted in the dump and has its inner quotes
                // doubled already; a second pair around it would change its value.
                if (quoteAll && !cell.starts_with('"')) {
                    cell = '"' + cell + '"';
                }
            }
            text += Joined(cells, sep) + eol;
        }
        return text;
    }

private:
    // Throws for a name that isn't in the header, so a mistyped column stops the test instead of
    // editing some other cell.
    std::size_t Column(const std::string& name) const {
        const auto& header = rows_.front();
        const auto found = std::find(header.begin(), header.end(), name);
        if (found == header.end()) {
            throw std::runtime_error("no column " + name);
        }
        return static_cast<std::size_t>(found - header.begin());
    }
    // The header, then the records in ascending order. Cells are kept as written, with any quotes
    // around them, so that Text can give them back unchanged.
    std::vector<std::vector<std::string>> rows_;
    // The record that stands in row 1, set by KeepRows and needed by Set to find a row.
    std::size_t first_ = 0;
};

// Text after prefix. (Written out: GCC 12 at -O3 sees a false overlap in "literal" + text.)
std::string Prefixed(const char* prefix, const std::string& text) {
    // The prefix is a C string, so it would end at a NUL byte; the mark and the line ends passed
    // to it contain none.
    std::string joined = prefix;
    joined += text;
    return joined;
}

// The text as UTF-16 with its byte-order mark, as a spreadsheet saves "Unicode" text. The
// sheets here are ASCII, so each byte is one code unit.
std::string Utf16(const std::string& text, bool bigEndian) {
    std::string bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    for (const char c : text) {
        // The braces make a string of two characters; with parentheses the first argument would be
        // taken as a count. The letter r, byte 72, becomes 00 72 in big endian and 72 00 in little
        // endian.
        bytes += bigEndian ? std::string{'\0', c} : std::string{c, '\0'};
    }
    return bytes;
}

// Each row of the text with cells appended before its line end.
std::string WithCellsAppended(const std::string& text, const std::string& cells) {
    // Takes each '\n' for the end of a row, quoted or not, so it suits only sheets without line
    // breaks in their cells, such as the squads' sheet it is used on.
    std::string appended;
    for (const char c : text) {
        if (c == '\n') {
            appended += cells;
        }
        appended += c;
    }
    return appended;
}

// The text with cells appended to every row but the header.
std::string RowsAppended(const std::string& text, const std::string& cells) {
    // The first character after the header's line end. The header is copied as it is, so the cells
    // added to the rows after it lie beyond its last column.
    const std::size_t body = text.find('\n') + 1;
    return text.substr(0, body) + WithCellsAppended(text.substr(body), cells);
}

// One change in the form both ways of making it take: the table and field names and the value as
// text go to set as arguments, and the same field and value go into the sheet.
struct Edit {
    std::string table;
    int record;
    std::string field;
    std::string value;
};

}  // namespace

class TestToolImport : public ToolTestBase {
    Q_OBJECT

private:
    // Two copies of the same data file, each in a folder of its own.
    std::pair<std::string, std::string> TwoCopies(const Bytes& bytes) {
        // One copy is changed by import and the other by set; starting from the same bytes, they
        // can be compared whole at the end.
        const std::string a = Folder("a");
        const std::string b = Folder("b");
        WriteBytes(DataFile(a), bytes);
        WriteBytes(DataFile(b), bytes);
        return {a, b};
    }

    std::string WriteSheet(const std::string& name, const std::string& text) {
        const std::string path = Folder("sheets") + "/" + name;
        // Built from the text's full range, so the NUL bytes of UTF-16 text are kept.
        WriteBytes(path, Bytes(text.begin(), text.end()));
        return path;
    }

    // The text of the current row of data refused as a sheet or a JSON dump (kind) is:
    // every fault named in order, then the refusal, and the file as it was.
    void CheckRefused(const std::string& kind) {
        // QFETCH reads the row of the slot that is running, so the _data slot of each caller must
        // name its columns "sheet" and "errors". A check that fails returns only from this helper,
        // which is why the slots do nothing after calling it.
        QFETCH(QString, sheet);
        QFETCH(QStringList, errors);
        const std::string folder = SampleFolder("sample");
        // JSON dumps are written under this .csv name as well, so the refusal's wording shows that
        // the tool tells the two kinds apart by content, not by the ending of the name.
        const std::string path = WriteSheet("bad.csv", sheet.toStdString());
        const Bytes before = ReadBytes(DataFile(folder));
        const ToolRun run = RunTables({"import", folder, path});
        QCOMPARE(run.status, 2);
        QVERIFY(run.out.empty());
        const std::string prefix = "corvane-tables: " + path + ": ";
        // Moves past each message found, so the errors must appear in the order of the list. The
        // expected texts may be just the beginning of a message; one that ends in a line break
        // pins its end too.
        std::size_t at = 0;
        for (const QString& error : errors) {
            const std::size_t found = run.err.find(prefix + error.toStdString(), at);
            QVERIFY2(found != std::string::npos, run.err.c_str());
            at = found + 1;
        }
        QVERIFY(run.err.ends_with(prefix + "the " + kind + " is refused; nothing written\n"));
        // One line for each expected fault and one for the refusal. The search above would pass
        // over a message that nobody expected; this count doesn't.
        QCOMPARE(static_cast<qsizetype>(std::count(run.err.begin(), run.err.end(), '\n')),
                 errors.size() + 1);
        QVERIFY(ReadBytes(DataFile(folder)) == before);
    }

private slots:
    // dump --csv, the edits in the sheet, import; the same edits with set on a second copy:
    // the two files are the same byte for byte, on the sample and on random files. Name
    // cells edited too change nothing; a sheet imported as dumped changes nothing.
    void importMatchesTheSameEditsMadeWithSet() {
        // The records include the first and last of both tables, and the values include the limits
        // 65535, 255 and 15. 0x1F3 is 499 in hexadecimal, and the formation is in the form with
        // slashes, so import and set have to read both notations alike.
        const std::vector<Edit> edits = {
            {"scenario", 0, "map", "17"},
            {"scenario", 0, "remove_object_3", "1"},
            {"scenario", 499, "entd", "0x1F3"},
            {"scenario", 680, "event_script", "65535"},
            {"scenario", 680, "preserved_17", "0"},
            {"squad", 0, "formation", "10000/01000/00100/00010/00001"},
            {"squad", 24, "mask_high_bits", "0"},
            {"squad", 767, "rotation", "15"},
            {"squad", 767, "preserved_11", "255"},
        };
        const std::string sample = SampleFolder("sample");
        // One random file is 100 bytes longer than the minimum; the files are compared whole, so
        // the bytes past the minimum have to come through an import too.
        const std::vector<Bytes> files = {ReadBytes(DataFile(sample)),
                                          RandomBytes(kMinimumFileSize + 100, 5),
                                          RandomBytes(kMinimumFileSize, 6)};
        for (const Bytes& file : files) {
            const auto [imported, set] = TwoCopies(file);
            // dump takes the plural and set the singular, so each pair carries both words for one
            // table.
            for (const auto& [option, table] :
                 {std::pair{"scenarios", "scenario"}, std::pair{"squads", "squad"}}) {
                // Read again for each table, because by the second pass the import of the
                // scenarios has already changed the file.
                const Bytes before = ReadBytes(DataFile(imported));
                const ToolRun dump = RunTables({"dump", imported, "--csv", option});
                QCOMPARE(dump.status, 0);
                const ToolRun same = RunTables({"import", imported, WriteSheet("same", dump.out)});
                QCOMPARE(same.status, 0);
                QCOMPARE(same.out, DataFile(imported) + ": 0 fields changed\n");
                QVERIFY(ReadBytes(DataFile(imported)) == before);

                Sheet sheet(dump.out);
                if (std::string(table) == "scenario") {
                    // Only the name cell is changed here, not the map number beside it. If import
                    // acted on the name, the two files would differ at the end.
                    sheet.Set(0, "map_name", "Not a name the file holds");
                }
                for (const Edit& edit : edits) {
                    if (edit.table == table) {
                        sheet.Set(edit.record, edit.field, edit.value);
                        const ToolRun run =
                            RunTables({"set", set, edit.table, std::to_string(edit.record),
                                       edit.field, edit.value});
                        QVERIFY2(run.status == 0, run.err.c_str());
                    }
                }
                const ToolRun run =
                    RunTables({"import", imported, WriteSheet("edited", sheet.Text())});
                QVERIFY2(run.status == 0, run.err.c_str());
                // Checks only the form of the report; the comparison of the files after the loop
                // shows whether the right fields changed.
                QVERIFY(run.out.ends_with(" changed\n"));
            }
            QVERIFY(ReadBytes(DataFile(imported)) == ReadBytes(DataFile(set)));
            // Without this, an import and a set that both did nothing would pass the comparison
            // above.
            QVERIFY(ReadBytes(DataFile(imported)) != file);
        }
    }

    // Rows left out and columns left out stay as they are; --dry-run prints the changes as
    // diff does and writes nothing.
    void partSheetsAndDryRun() {
        const std::string folder = SampleFolder("sample");
        const std::string reference = SampleFolder("reference");
        Sheet sheet(RunTables({"dump", folder, "--csv", "scenarios"}).out);
        // The rows are cut before the cells are set, so the calls below also show that records 11
        // and 12 are still found by number in the shortened sheet.
        sheet.KeepRows(10, 12);
        sheet.DropColumn("entd");
        sheet.Set(11, "map", "3");
        sheet.Set(12, "first_song", "0");
        const std::string path = WriteSheet("part.csv", sheet.Text());
        const ToolRun expected = RunTables({"set", reference, "scenario", "11", "map", "3"});
        QCOMPARE(expected.status, 0);
        QCOMPARE(RunTables({"set", reference, "scenario", "12", "first_song", "0"}).status, 0);
        // Taken while the folder is still untouched: it lists what separates the sample from the
        // reference, which is just what the dry run has to announce.
        const ToolRun diff = RunTables({"diff", folder, reference});

        const Bytes before = ReadBytes(DataFile(folder));
        const ToolRun dry = RunTables({"import", folder, path, "--dry-run"});
        QCOMPARE(dry.status, 0);
        QCOMPARE(dry.out, diff.out);
        // Two empty outputs would also be equal, so this makes sure that there was a change to
        // print.
        QVERIFY(!dry.out.empty());
        QVERIFY(ReadBytes(DataFile(folder)) == before);

        // The "-" stands for standard input, which is the second argument of RunTables; the dry
        // run read the same sheet from a file.
        const ToolRun run = RunTables({"import", folder, "-"}, sheet.Text());
        QCOMPARE(run.status, 0);
        QVERIFY(ReadBytes(DataFile(folder)) == ReadBytes(DataFile(reference)));
    }

    // The same edited sheet as spreadsheets save it: every form gives the same file.
    void spreadsheetFormsReadAsTheSameTable() {
        const std::string original = SampleFolder("original");
        // Without the mark, because the forms below add their own and it would otherwise stand in
        // the middle of the text or inside a quoted cell.
        Sheet sheet(RunTables({"dump", original, "--csv", "squads", "--no-bom"}).out);
        // Records 3 and 4 get the same formation, once as five rows with slashes and once as 25
        // characters in a run, and the 7 has spaces around it. All three cells have to read in
        // every form.
        sheet.Set(3, "formation", "00100/01110/11111/00000/00000");
        sheet.Set(4, "formation", "0010001110111110000000000");
        sheet.Set(5, "x", " 7 ");
        const std::string reference = SampleFolder("reference");
        QCOMPARE(RunTables({"import", reference, WriteSheet("plain", sheet.Text())}).status, 0);
        QCOMPARE(RunTables({"get", reference, "squad", "4", "formation"}).out,
                 std::string("0010001110111110000000000\n"));
        const Bytes expected = ReadBytes(DataFile(reference));
        // If the edits had changed nothing, each form would match the reference even when its
        // cells were ignored.
        QVERIFY(expected != ReadBytes(DataFile(original)));

        // Each form differs from the plain sheet only in separator, quotes, line ends, encoding or
        // blank cells, never in a value. A row of nothing but separators counts as blank, and so
        // does a cell holding only a space.
        const struct {
            const char* name;
            std::string text;
        } forms[] = {
            {"crlf", sheet.Text(',', "\r\n")},
            {"bom", Prefixed("\xEF\xBB\xBF", sheet.Text())},
            {"quoted", sheet.Text(',', "\n", true)},
            {"semicolons", sheet.Text(';', "\r\n")},
            {"tabs, no last line end", sheet.Text('\t')},
            {"blank rows", Prefixed("\n", sheet.Text()) + ",,,\n\n"},
            {"blank rows, semicolons", Prefixed("\r\n", sheet.Text(';')) + ";;\n"},
            {"UTF-16, little endian", Utf16(sheet.Text(',', "\r\n"), false)},
            {"UTF-16, big endian", Utf16(sheet.Text(';'), true)},
            {"empty columns beside the table", WithCellsAppended(sheet.Text(), ",,")},
            {"empty columns, quoted", WithCellsAppended(sheet.Text(',', "\r\n", true), ",\"\"")},
            {"empty cells past the header", RowsAppended(sheet.Text(), ", ,,")},
        };
        for (const auto& form : forms) {
            // A fresh sample for every form, so that a form which changes nothing can't pass on
            // the result of the one before.
            const std::string folder = SampleFolder(std::string("form-") + form.name);
            const ToolRun run = RunTables({"import", folder, WriteSheet("form", form.text)});
            QVERIFY2(run.status == 0, (std::string(form.name) + ": " + run.err).c_str());
            QVERIFY2(ReadBytes(DataFile(folder)) == expected, form.name);
        }
    }

    void refusedSheets_data() {
        QTest::addColumn<QString>("sheet");
        QTest::addColumn<QStringList>("errors");
        // Rows and columns are counted from 1 and the header is row 1, as a spreadsheet numbers
        // them.
        QTest::newRow("unknown column")
            << "record,map,colour\n1,2,3\n"
            << QStringList{"row 1, column 3 (\"colour\"): a scenario has no such field"};
        QTest::newRow("column twice") << "record,x,x\n1,2,3\n"
                                      << QStringList{
                                             "row 1, column 3 (\"x\"): the column is "
                                             "given twice"};
        QTest::newRow("no record column") << "map,weather\n1,2\n"
                                          << QStringList{"row 1: no column \"record\""};
        // Both tables have a "record" column, so at least one column of another name is needed to
        // tell which table the sheet is for.
        QTest::newRow("no table") << "record\n1\n"
                                  << QStringList{"row 1: the header does not say whether"};
        // The blank row is counted as well, which puts the real header in row 3. Both messages are
        // expected: row 1 is no header, and the place where one was found.
        QTest::newRow("header under a title")
            << "Squads of my mod\n\nrecord,x\n1,2\n"
            << QStringList{"row 1: the header does not say whether",
                           "row 3 is a header: the header must be the sheet's first row"};
        QTest::newRow("header sorted among the records")
            << "1,2\n3,4\nrecord,x\n5,6\n"
            << QStringList{"row 1: the header does not say whether", "row 3 is a header: "};
        QTest::newRow("empty") << "\n\n" << QStringList{"no header row"};
        QTest::newRow("value too big")
            << "record,map\n1,256\n"
            << QStringList{
                   "row 2, column map: map takes a whole number from 0 to 255, not "
                   "'256'"};
        // Row 2 fails in x and row 3 in y. The sound cell beside each fault adds no message, and
        // the first fault doesn't keep the next row from being read.
        QTest::newRow("value of text")
            << "record,x,y\n1,ten,2\n2,3,-1\n"
            << QStringList{"row 2, column x: x takes a whole number", "row 3, column y: "};
        QTest::newRow("empty value") << "record,x\n1,\n"
                                     << QStringList{"row 2, column x: x takes a whole number"};
        QTest::newRow("formation")
            << "record,formation\n1,1111\n2,00100/01110/11111/00000/0000x\n"
            << QStringList{
                   "row 2, column formation: formation takes a text of 25 \"0\" and "
                   "\"1\" characters, cell 0 first, or its five rows apart by \"/\" "
                   "(00100/01110/11111/00000/00000), not '1111'",
                   "row 3, column formation: "};
        // Ending in "_name" is not enough for a column to be passed over: a squad's x has no
        // names, so the column is refused like any unknown one.
        QTest::newRow("name column of another table")
            << "record,x,x_name\n1,2,a\n"
            << QStringList{"row 1, column 3 (\"x_name\"): a squad has no such field"};
        // Columns without a header are allowed as long as they stay blank. Row 2 and the space in
        // row 5 pass, and only the x in row 3 is named.
        QTest::newRow("value under no header")
            << "record,map,,\n1,2,,\n2,3,,x\n\n4,5, ,\n"
            << QStringList{"row 3, column 4: a value under no header"};
        QTest::newRow("two empty headers, both filled")
            << "record,,map,\n1,a,2,b\n"
            << QStringList{"row 2, column 2: a value under no header",
                           "row 2, column 4: a value under no header"};
        // Row 2 also runs past the header, but with empty cells, so only the 3 in column 5 of row
        // 3 is a fault.
        QTest::newRow("filled cell past the header")
            << "record,x,y\n5,1,2,,\n6,1,2,,3\n"
            << QStringList{"row 3, column 5: a value under no header"};
        // The blank row 3 is skipped but still counted, so the fault is in row 4, where an editor
        // shows it.
        QTest::newRow("CRLF, the row named")
            << "record,x\r\n1,2\r\n\r\n3,ten\r\n"
            << QStringList{"row 4, column x: x takes a whole number"};
        QTest::newRow("quoted header")
            << "\"record\";\"map\"\n\"1\";\"300\"\n"
            << QStringList{
                   "row 2, column map: map takes a whole number from 0 to 255, not "
                   "'300'"};
        // Row 2 reads as a "b", c and then 7, which is sound. In row 3 the four quotes are a cell
        // holding one quote, so 256 still falls under map; a wrong split would name another column
        // or other faults.
        QTest::newRow("doubled quotes keep the cells apart")
            << "record,map_name,map\n1,\"a \"\"b\"\", c\",7\n2,\"\"\"\",256\n"
            << QStringList{
                   "row 3, column map: map takes a whole number from 0 to 255, not "
                   "'256'"};
        // 681 is the first number past the last scenario and -1 the last before the first, so both
        // ends of the range are tried.
        QTest::newRow("record outside")
            << "record,map\n681,1\n-1,1\n"
            << QStringList{
                   "row 2, column record: a scenario is a record from 0 to 680, not "
                   "'681'",
                   "row 3, column record: "};
        QTest::newRow("record twice")
            << "record,x\n5,1\n6,1\n5,2\n"
            << QStringList{"row 4, column record: squad 5 is in row 2 too"};
        QTest::newRow("short row") << "record,x,y\n5,1\n"
                                   << QStringList{"row 2: 2 cells where the header has 3"};
        // The open quote takes in the line end and the rest of the text, so the fault is named by
        // the row in which the cell began.
        QTest::newRow("open quote") << "record,x\n5,\"1\n"
                                    << QStringList{"row 2: a quoted cell is not closed"};
        std::string everyRowWrong = "record,x\n";
        QStringList firstTwenty;
        // Rows 2 to 26 hold 25 faults. Rows 2 to 21 are the 20 that are listed, and the other 5
        // are only counted. Each row uses its own number as the record, so no fault for a repeated
        // record mixes in.
        for (int row = 2; row <= 26; ++row) {
            everyRowWrong += std::to_string(row) + ",ten\n";
            if (row <= 21) {
                firstTwenty << QString("row %1, column x: x takes a whole number").arg(row);
            }
        }
        QTest::newRow("past twenty problems, counted")
            << QString::fromStdString(everyRowWrong)
            << (firstTwenty << "5 more problems past the first 20, not listed");
        // A bad column, a value out of range and a repeated record in one sheet: none of them
        // stops the search for the others, and they are named in the order of the rows.
        QTest::newRow("all faults at once")
            << "record,map,sky\n1,999,1\n1,2,3\n"
            << QStringList{"row 1, column 3", "row 2, column map: ", "row 3, column record: "};
    }

    // Each bad sheet is refused whole with every fault named; the file stays as it was,
    // even when the sheet's other rows are sound.
    void refusedSheets() { CheckRefused("sheet"); }

    // The records of a JSON dump are refused whole as a sheet is, each fault named by its
    // place in the dump; the sound record beside them is not written either.
    void refusedJsonRecords_data() {
        // The column is called "sheet" although it holds JSON, because CheckRefused fetches it by
        // that name.
        QTest::addColumn<QString>("sheet");
        QTest::addColumn<QStringList>("errors");
        // The text is well-formed JSON, but 1E99999 is beyond what a double can hold, so the
        // message gives that reason and no line or column.
        QTest::newRow("number too large")
            << R"({"scenarios":[{"record":1,"map":1E99999}]})"
            << QStringList{"not JSON records: a number too large to read"};
        // The index in square brackets counts from 0 within the array, and the record's own number
        // follows in parentheses. The first record is sound and still isn't written.
        QTest::newRow("unknown field")
            << R"({"scenarios":[{"record":1,"map":2},{"record":2,"colour":3}]})"
            << QStringList{"scenarios[1] (scenario 2): a scenario has no field \"colour\""};
        // Both faults of one record are named, formation first although rotation comes first in
        // the text, so the order of the messages doesn't follow the order of the keys.
        QTest::newRow("value out of range")
            << R"({"squads":[{"record":4,"x":1},{"record":5,"rotation":16,"formation":"101"}]})"
            << QStringList{"squads[1] (squad 5): formation takes ",
                           "squads[1] (squad 5): rotation takes a whole number from 0 to 15, "
                           "not 16"};
        QTest::newRow("record twice")
            << R"({"scenarios":[{"record":7,"map":1},{"record":7,"map":2}]})"
            << QStringList{"scenarios[1] (scenario 7): the record is in scenarios[0] too"};
        // A parsed JSON object of this library holds a key only once, so the repeat has to be
        // noticed while the text is being read.
        QTest::newRow("key twice") << R"({"squads":[{"record":1,"x":1,"x":2}]})"
                                   << QStringList{"squads[0]: the key \"x\" is given twice"};
        // A number in quotes isn't taken for a record number, and 768 is one past the last squad.
        // A fault in one array doesn't keep the other from being checked.
        QTest::newRow("record as text, record beyond the table")
            << R"({"scenarios":[{"record":"5","map":1}],"squads":[{"record":768}]})"
            << QStringList{"scenarios[0]: \"record\" must be a scenario from 0 to 680",
                           "squads[0]: \"record\" must be a squad from 0 to 767"};
        QTest::newRow("not the two arrays")
            << R"({"scenario":[],"squads":{"record":1}})"
            << QStringList{"the key \"scenario\" is neither", "\"squads\" must be an array"};
        // A text that is not JSON, named by line and column as an editor counts them.
        QTest::newRow("not JSON: ends early")
            << "{\"squads\": ["
            << QStringList{
                   "not valid JSON: the text ends at line 1, column 13 "
                   "before the JSON is complete"};
        QTest::newRow("not JSON: a character out of place, after CR LF")
            << "{\"squads\": [\r\n  {\"record\": 1,, \"x\": 2}]}"
            << QStringList{"not valid JSON at line 2, column 16: ',' where it cannot stand\n"};
        // The text up to and including the bracket is 15 characters long, so the byte is in column
        // 16. It is described in words and not printed into the message.
        QTest::newRow("not JSON: a control character")
            << "{\"scenarios\": [\x01]}"
            << QStringList{
                   "not valid JSON at line 1, column 16: a control character where it "
                   "cannot stand\n"};
    }
    void refusedJsonRecords() { CheckRefused("JSON dump"); }

    // dump --json, values changed in it as a script does, import: the file is the one the
    // same changes made with set give. An unchanged dump changes nothing, and a dry run of
    // it says so.
    void jsonDumpRoundTrip() {
        using Json = nlohmann::json;
        const struct {
            const char* table;
            int record;
            const char* field;
            // Kept as JSON so that numbers go into the dump as numbers and the formation as a
            // string.
            Json value;
        } edits[] = {
            {"scenario", 0, "map", 17},
            {"scenario", 0, "remove_object_3", 1},
            {"scenario", 680, "preserved_17", 0},
            {"squad", 0, "formation", "1000001000001000001000001"},
            {"squad", 767, "rotation", 15},
            {"squad", 767, "preserved_11", 255},
        };
        const std::vector<Bytes> files = {ReadBytes(DataFile(SampleFolder("sample"))),
                                          RandomBytes(kMinimumFileSize, 7)};
        for (const Bytes& file : files) {
            const auto [imported, set] = TwoCopies(file);
            const ToolRun dump = RunTables({"dump", imported, "--json"});
            QCOMPARE(dump.status, 0);
            // A dry run reads the dump from standard input, and the real import below reads the
            // same text from a file.
            const ToolRun dry = RunTables({"import", imported, "-", "--dry-run"}, dump.out);
            QVERIFY2(dry.status == 0, dry.err.c_str());
            QCOMPARE(dry.out, DataFile(imported) + ": nothing would change\n");
            const ToolRun same = RunTables({"import", imported, WriteSheet("same.json", dump.out)});
            QCOMPARE(same.out, DataFile(imported) + ": 0 fields changed\n");
            QVERIFY(ReadBytes(DataFile(imported)) == file);

            Json records = Json::parse(dump.out);
            // As in a sheet, a changed name without a changed number must have no effect on the
            // file.
            records["scenarios"][0]["map_name"] = "Not a name the file holds";
            for (const auto& edit : edits) {
                const std::string key = std::string(edit.table) + "s";
                // The whole table was dumped, so record n is at index n of its array; in a dump of
                // a range the two would differ.
                records[key][static_cast<std::size_t>(edit.record)][edit.field] = edit.value;
                // set takes plain text, and dump() would put quotes around the formation, so a
                // string is taken out with get.
                const std::string text =
                    edit.value.is_string() ? edit.value.get<std::string>() : edit.value.dump();
                const ToolRun run = RunTables(
                    {"set", set, edit.table, std::to_string(edit.record), edit.field, text});
                QVERIFY2(run.status == 0, run.err.c_str());
            }
            // nlohmann::json sorts its keys and dump(2) spreads the text over indented lines, so
            // this also shows that import relies on neither the order nor the layout of the tool's
            // own dump.
            const ToolRun run = RunTables({"import", imported, "-"}, records.dump(2));
            QVERIFY2(run.status == 0, run.err.c_str());
            // The ending " changed" alone would also fit a report of 0 fields, which is why that
            // one is ruled out by name.
            QVERIFY2(run.out.ends_with(" changed\n") && !run.out.ends_with(": 0 fields changed\n"),
                     run.out.c_str());
            QVERIFY(ReadBytes(DataFile(imported)) == ReadBytes(DataFile(set)));
            QVERIFY(ReadBytes(DataFile(imported)) != file);
        }
    }

    // Text that is no sheet in any encoding is refused with the reason, not with a header
    // that names no table.
    void encodingsThatDoNotRead() {
        const std::string folder = SampleFolder("sample");
        // Texts with a NUL byte are given with their length, as a plain literal would end at the
        // first one. The odd byte is a last code unit cut in half, and the lone surrogate is D800
        // followed by an ordinary r. The third text is sound UTF-16 with its two mark bytes cut
        // off.
        const struct {
            const char* name;
            std::string text;
            std::string error;
        } cases[] = {
            {"UTF-16, an odd byte", std::string("\xFF\xFEr\0e", 5),
             "the sheet begins with a UTF-16 byte-order mark but does not read as UTF-16"},
            {"UTF-16, a lone surrogate", std::string("\xFE\xFF\xD8\x00\x00r", 6),
             "the sheet begins with a UTF-16 byte-order mark but does not read as UTF-16"},
            {"UTF-16 without its mark", Utf16("record,x\n1,2\n", false).substr(2),
             "a NUL byte, which no text holds: save the sheet as CSV in UTF-8, or in UTF-16 "
             "with its byte-order mark"},
        };
        const Bytes before = ReadBytes(DataFile(folder));
        for (const auto& c : cases) {
            const ToolRun run = RunTables({"import", folder, "-"}, c.text);
            QVERIFY2(run.status == 2, c.name);
            // The whole of standard error is compared, so a second complaint, such as one about
            // the header, would fail the test.
            QCOMPARE(run.err, "corvane-tables: standard input: " + c.error +
                                  "\ncorvane-tables: standard input: the sheet is refused; "
                                  "nothing written\n");
        }
        QVERIFY(ReadBytes(DataFile(folder)) == before);
        // A name beyond the Basic Multilingual Plane, as a surrogate pair, reads.
        const std::string pair =
            std::string("\xFF\xFE", 2) + Utf16("record,map_name,map\n1,", false).substr(2) +
            std::string("\x3D\xD8\x00\xDE", 4) + Utf16(",9\n", false).substr(2);
        const ToolRun read = RunTables({"import", folder, "-", "--dry-run"}, pair);
        QVERIFY2(read.status == 0, read.err.c_str());
        // The name cell is read past and only the map is reported, so the characters around the
        // pair were decoded and split in the right places.
        QVERIFY2(read.out.starts_with("scenario 1 (001) map: "), read.out.c_str());
        QVERIFY(read.out.ends_with(" -> 9\n"));
    }

    // A dry run that would change nothing says so, for a sheet and for a patch, and writes
    // nothing.
    void dryRunOfNothingSaysSo() {
        const std::string folder = SampleFolder("sample");
        const std::string sheet = RunTables({"dump", folder, "--csv", "squads"}).out;
        const Bytes before = ReadBytes(DataFile(folder));
        const std::string nothing = DataFile(folder) + ": nothing would change\n";
        const ToolRun import = RunTables({"import", folder, "-", "--dry-run"}, sheet);
        QCOMPARE(import.status, 0);
        QCOMPARE(import.out, nothing);
        const ToolRun empty = RunTables({"apply", folder, "-", "--dry-run"}, "[]");
        QCOMPARE(empty.status, 0);
        QCOMPARE(empty.out, nothing);
        const std::string x = RunTables({"get", folder, "squad", "2", "x"}).out;
        // The patch asks for the value that the file already has, so nothing would change whatever
        // "from" says. The last character of x is the line end that get prints, which may not go
        // into the JSON.
        const std::string held = R"([{"table":"squad","record":2,"field":"x","from":0,"to":)" +
                                 x.substr(0, x.size() - 1) + "}]";
        const ToolRun applied = RunTables({"apply", folder, "-", "--dry-run"}, held);
        QCOMPARE(applied.status, 0);
        QCOMPARE(applied.out, nothing);
        // One comparison after all three runs is enough, since a write by one of them would still
        // show here.
        QVERIFY(ReadBytes(DataFile(folder)) == before);
    }
};

// Qt Test pairs slots by name: refusedSheets runs once for every row of refusedSheets_data, and
// the JSON pair works the same way. Helpers must stay out of the private slots section, or they
// would be run as tests.
QTEST_GUILESS_MAIN(TestToolImport)
#include "tst_tool_import.moc"
