// dump: the JSON holds every record of both tables with the stored values and the names of
// the lists, the CSV reads back to the same values, ranges pick records, and a folder
// without lists/ dumps without names.

#include <QString>

#include <nlohmann/json.hpp>

#include "data/namelist.h"
#include "model/fieldtable.h"
#include "toolfixture.h"

using namespace corvane;
using namespace corvane::tooltest;
using Json = nlohmann::ordered_json;

// Qt's QCOMPARE takes a JSON value for a number; compare JSON as JSON.
#define QVERIFY_SAME_JSON(actual, expected) \
    QVERIFY2((actual) == (expected), ((actual).dump() + " != " + (expected).dump()).c_str())

namespace {

// Both tables as raw bytes, zeroed until loaded. The expected values below are read from these
// bytes by field and byte position, so they don't depend on what the dump prints.
struct Tables {
    SquadTableBytes squads{};
    ScenarioTableBytes scenarios{};
};

// Loads the file through LoadTables directly and read-only, so the test has its own view of the
// stored values to hold against the tool's output.
Tables LoadedFrom(const std::string& path) {
    Tables tables;
    LoadTables(path, tables.squads, tables.scenarios, SystemFileIo(), OpenMode::ReadOnly);
    return tables;
}

// Cell n of the formation is bit n of the mask, as its 25 cells from cell 0.
std::string FormationCells(std::uint32_t mask) {
    // Only bits 0 to 24 are read, so a mask of 0x02000003 gives "11" and then 23 zeros; its bit 25
    // belongs to mask_high_bits, which the test checks apart.
    std::string cells;
    for (int cell = 0; cell < 25; ++cell) {
        cells += ((mask >> cell) & 1U) != 0 ? '1' : '0';
    }
    return cells;
}

// The formation's text as the CSV writes it: five rows of five apart by "/".
std::string FormationRows(const std::string& cells) {
    // Steps through the cells five at a time: "1000001000001000001000001" becomes
    // "10000/01000/00100/00010/00001". The slash goes before every row but the first, so none
    // trails at the end.
    std::string rows;
    for (std::size_t row = 0; row < cells.size(); row += 5) {
        rows += (row > 0 ? "/" : "") + cells.substr(row, 5);
    }
    return rows;
}

std::uint32_t Mask(const SquadTableBytes& table, int record) {
    // The word at byte 0 holds the low 16 bits and the word at byte 2 the high 16. Words 0x0001
    // and 0xFE00 give 0xFE000001, whose bits from 25 up are 127. The high word is widened to 32
    // unsigned bits before the shift, which keeps its top bit out of a signed int.
    return GetWord(table, record, 0) | std::uint32_t{GetWord(table, record, 2)} << 16;
}

// RFC 4180: commas separate cells, a quoted cell may hold commas, line breaks and doubled
// quotes.
std::vector<std::vector<std::string>> ParseCsv(const std::string& text) {
    // One empty row stands ready from the start, so rows.back() is valid at the first character. A
    // cell is stored only at a comma or a line break, so the last row must end in '\n' to be
    // complete.
    std::vector<std::vector<std::string>> rows(1);
    std::string cell;
    bool quoted = false;
    for (std::size_t k = 0; k < text.size(); ++k) {
        const char c = text[k];
        if (quoted) {
            // Two quotes within a quoted cell stand for one, and the second is skipped so that it
            // can't close the cell: "a ""b""" reads as a "b". This test has to come before the one
            // for a closing quote.
            if (c == '"' && k + 1 < text.size() && text[k + 1] == '"') {
                cell += '"';
                ++k;
            } else if (c == '"') {
                quoted = false;
            } else {
                cell += c;
            }
        } else if (c == '"') {
            quoted = true;
        } else if (c == ',') {
            rows.back().push_back(cell);
            cell.clear();
        } else if (c == '\n') {
            // A line break outside quotes ends the cell and the row together and opens the next
            // row. After the last line this leaves one row without cells, which is removed below.
            rows.back().push_back(cell);
            cell.clear();
            rows.emplace_back();
        } else {
            cell += c;
        }
    }
    // A row that was opened but got no cell is what follows the final line break, not a record;
    // keeping it would put the row counts in the tests one too high.
    if (rows.back().empty()) {
        rows.pop_back();
    }
    return rows;
}

// A JSON value as the CSV writes it: numbers in decimal, names as they are.
std::string CsvText(const Json& value) {
    // dump() on a string would add quotes and JSON escapes, so a string is taken with get; a
    // number's dump() is already its decimal text.
    return value.is_string() ? value.get<std::string>() : value.dump();
}

// The CSV columns a JSON record stands for, in the JSON's order, names where the record has
// them.
std::vector<std::pair<std::string, std::string>> CsvColumns(
    const Json& record, const std::vector<std::string>& header) {
    std::vector<std::pair<std::string, std::string>> columns;
    // Walks header and record side by side. With the header at "map_name" and the next key
    // "weather", the name column gets an empty cell and the walk moves on. The names in the result
    // come from the header, so a byte-order mark in front of its first cell does no harm: that
    // cell doesn't end in "_name" and is paired with the record's first key. A record with more
    // keys than the header has columns makes at() throw.
    std::size_t column = 0;
    for (const auto& [key, value] : record.items()) {
        // A name column that the record leaves out is an empty cell.
        while (header.at(column) != key && header.at(column).ends_with("_name")) {
            columns.emplace_back(header.at(column++), "");
        }
        columns.emplace_back(header.at(column++), key == "formation"
                                                      ? FormationRows(value.get<std::string>())
                                                      : CsvText(value));
    }
    // The loop above fills a gap only when another key follows, so name columns left over after
    // the last key get their empty cells here.
    while (column < header.size()) {
        columns.emplace_back(header.at(column++), "");
    }
    return columns;
}

}  // namespace

class TestToolDump : public ToolTestBase {
    Q_OBJECT

private slots:
    void jsonHoldsEveryRecordAsStored() {
        const std::string folder = SampleFolder("sample");
        // This record is pointed at a map whose name has a byte beyond ASCII, so that the change
        // of encoding can be checked at the end of the test.
        const int latin1Scenario = 3;
        QCOMPARE(RunTables({"set", folder, "scenario", std::to_string(latin1Scenario), "map",
                            std::to_string(sample::kLatin1MapName)})
                     .status,
                 0);
        // Loaded after the set above; loaded earlier, the tables would still hold the old map of
        // that scenario and the comparison would fail.
        const Tables tables = LoadedFrom(DataFile(folder));
        const std::vector<std::string> maps = sample::MakeMapNames();
        const std::vector<std::string> music = sample::MakeMusicNames();
        const std::vector<std::string> entd = sample::MakeEntdNames();

        const ToolRun run = RunTables({"dump", folder, "--json"});
        QCOMPARE(run.status, 0);
        QVERIFY(run.err.empty());
        const Json dump = Json::parse(run.out);
        QCOMPARE(dump.size(), std::size_t{2});
        QCOMPARE(dump.at("scenarios").size(), kScenarioRecordCount);
        QCOMPARE(dump.at("squads").size(), kSquadRecordCount);

        // True when the record has the name key exactly if the list has a name for the value, and
        // the name is the list's bytes turned into UTF-8: byte E9 becomes C3 A9. A value past the
        // end of the list, or one whose entry is empty, must have no key at all. The length is
        // tested first, which keeps the index within the list.
        const auto named = [](const Json& record, const std::string& key, std::uint32_t value,
                              const std::vector<std::string>& list) {
            const bool has = value < list.size() && !list[value].empty();
            if (record.contains(key) != has) {
                return false;
            }
            return !has || record.at(key).get<std::string>() ==
                               QString::fromLatin1(list[value].c_str()).toUtf8().toStdString();
        };
        for (int n = 0; n < static_cast<int>(kScenarioRecordCount); ++n) {
            const Json& record = dump["scenarios"][static_cast<std::size_t>(n)];
            const auto field = [&](ScenarioField f) { return ReadField(tables.scenarios, n, f); };
            QCOMPARE(record.at("record").get<int>(), n);
            // The index into kScenarioFields is cast to ScenarioField, so the enumerators must
            // stay in the order of that array; if the two drift apart, a name is compared with
            // another field's value.
            for (std::size_t k = 0; k < kScenarioFields.size(); ++k) {
                const auto id = static_cast<ScenarioField>(k);
                QCOMPARE(record.at(std::string(kScenarioFields[k].name)).get<std::uint32_t>(),
                         field(id));
            }
            for (const int byte : kScenarioPreservedBytes) {
                QCOMPARE(record.at("preserved_" + std::to_string(byte)).get<int>(),
                         GetByte(tables.scenarios, n, byte));
            }
            QVERIFY(named(record, "map_name", field(ScenarioField::Map), maps));
            QVERIFY(named(record, "first_song_name", field(ScenarioField::FirstSong), music));
            QVERIFY(named(record, "second_song_name", field(ScenarioField::SecondSong), music));
            QVERIFY(named(record, "entd_name", field(ScenarioField::Entd), entd));
            // The 1 is the "record" key, and count gives 1 or 0 for a name key. The checks above
            // look up only the keys they expect; this sum is what catches a key too many.
            QCOMPARE(record.size(), 1 + kScenarioFields.size() + kScenarioPreservedBytes.size() +
                                        record.count("map_name") + record.count("entd_name") +
                                        record.count("first_song_name") +
                                        record.count("second_song_name"));
        }
        for (int n = 0; n < static_cast<int>(kSquadRecordCount); ++n) {
            const Json& record = dump["squads"][static_cast<std::size_t>(n)];
            const std::uint32_t mask = Mask(tables.squads, n);
            QCOMPARE(record.at("record").get<int>(), n);
            QCOMPARE(record.at("formation").get<std::string>(), FormationCells(mask));
            // The 7 bits above the 25 cells, as a number from 0 to 127. Together with the
            // formation they account for all 32 bits of the mask.
            QCOMPARE(record.at("mask_high_bits").get<std::uint32_t>(), mask >> 25);
            QCOMPARE(record.at("x").get<int>(), GetByte(tables.squads, n, 4));
            QCOMPARE(record.at("y").get<int>(), GetByte(tables.squads, n, 5));
            // Byte 7 carries two fields, rotation in its high four bits and facing in its low
            // four: 0x5A is rotation 5 and facing 10.
            QCOMPARE(record.at("rotation").get<int>(), GetByte(tables.squads, n, 7) >> 4);
            QCOMPARE(record.at("facing").get<int>(), GetByte(tables.squads, n, 7) & 0x0F);
            QCOMPARE(record.at("units").get<int>(), GetByte(tables.squads, n, 8));
            for (const int byte : kSquadPreservedBytes) {
                QCOMPARE(record.at("preserved_" + std::to_string(byte)).get<int>(),
                         GetByte(tables.squads, n, byte));
            }
            // The 8 are record, formation, mask_high_bits, x, y, rotation, facing and units. A key
            // added to the squads' dump must be counted here too.
            QCOMPARE(record.size(), 8 + kSquadPreservedBytes.size());
        }

        // The records the generator made odd, as their stored numbers.
        const Json& scenarios = dump["scenarios"];
        QCOMPARE(scenarios[sample::kScenarioUnlistedMap]["map"].get<int>(), sample::kUnlistedMap);
        // The number is still dumped when the list has no entry for it; only the name is left out,
        // so no stored value is lost.
        QVERIFY(!scenarios[sample::kScenarioUnlistedMap].contains("map_name"));
        QCOMPARE(scenarios[sample::kScenarioUnlistedEntd]["entd"].get<int>(),
                 sample::kUnlistedEntd);
        QCOMPARE(scenarios[sample::kScenarioUnlistedSquad]["first_squad"].get<int>(),
                 sample::kUnlistedSquad);
        QCOMPARE(scenarios[sample::kScenarioUnlistedWeather]["weather"].get<int>(),
                 sample::kUnlistedWeather);
        // The flags of this record alternate 1, 0, 1, 0, so a dump that swapped two neighbours
        // would fail here.
        for (const auto& [flag, set] :
             {std::pair{"remove_object_1", 1}, std::pair{"remove_object_2", 0},
              std::pair{"remove_object_3", 1}, std::pair{"remove_object_4", 0}}) {
            QCOMPARE(scenarios[sample::kScenarioUnlistedWeather][flag].get<int>(), set);
        }
        QCOMPARE(scenarios[latin1Scenario]["map_name"].get<std::string>().find("\xC3\xA9") !=
                     std::string::npos,
                 true);
        const Json& high = dump["squads"][sample::kSquadHighMaskBits];
        // 127 means that all seven bits above the formation are set, and the formation must still
        // show only the low 25. The record after it has a value of 1, which is bit 25 alone, the
        // first bit past the last cell.
        QCOMPARE(high["mask_high_bits"].get<int>(), 127);
        QCOMPARE(high["formation"].get<std::string>(),
                 FormationCells(sample::kHighMaskBitsMask & 0x01FFFFFF));
        QCOMPARE(dump["squads"][sample::kSquadHighMaskBit25]["mask_high_bits"].get<int>(), 1);
        QCOMPARE(dump["squads"][sample::kSquadRotationFive]["rotation"].get<int>(), 5);
        QCOMPARE(dump["squads"][sample::kSquadFacingTen]["facing"].get<int>(), 10);
    }

    void csvReadsBackToTheJsonValues() {
        const std::string folder = SampleFolder("sample");
        // A map name that needs quoting in CSV.
        std::vector<std::string> maps = sample::MakeMapNames();
        // The comma, the quotes and the line break each force quoting in CSV, and \xE9 also needs
        // converting to UTF-8.
        const std::string awkward = "Quay, \"North\"\nGate \xE9";
        // Asks the tool which map scenario 2 has and renames that entry, so the awkward name is
        // sure to turn up in the dump whatever the sample holds there. The number that get prints
        // parses as JSON, and its line end counts as white space.
        maps[static_cast<std::size_t>(
            Json::parse(RunTables({"get", folder, "scenario", "2", "map"}).out).get<int>())] =
            awkward;
        WriteBytes(folder + "/lists/maps.lst", sample::NameListBytes(maps));
        const Json dump = Json::parse(RunTables({"dump", folder, "--json"}).out);
        QCOMPARE(dump["scenarios"][2]["map_name"].get<std::string>(),
                 QString::fromLatin1(awkward.c_str()).toUtf8().toStdString());

        for (const auto& [option, key] :
             {std::pair{"scenarios", "scenarios"}, std::pair{"squads", "squads"}}) {
            const ToolRun run = RunTables({"dump", folder, "--csv", option});
            QCOMPARE(run.status, 0);
            const auto rows = ParseCsv(run.out);
            const Json& records = dump[key];
            // One row more than there are records, for the header; record n is therefore row n + 1
            // below.
            QCOMPARE(rows.size(), records.size() + 1);
            const std::vector<std::string>& header = rows[0];
            for (std::size_t n = 0; n < records.size(); ++n) {
                QCOMPARE(rows[n + 1].size(), header.size());
                const auto columns = CsvColumns(records[n], header);
                QCOMPARE(columns.size(), header.size());
                for (std::size_t c = 0; c < header.size(); ++c) {
                    QCOMPARE(columns[c].first, header[c]);
                    QCOMPARE(rows[n + 1][c], columns[c].second);
                }
            }
        }
        // A spreadsheet takes the sheet as UTF-8 by its byte-order mark; --no-bom gives the
        // same text without it, for scripts.
        const std::string marked = RunTables({"dump", folder, "--csv", "scenarios"}).out;
        const std::string unmarked =
            RunTables({"dump", folder, "--csv", "scenarios", "--no-bom"}).out;
        QCOMPARE(marked, "\xEF\xBB\xBF" + unmarked);
        // Taken by value: the rows ParseCsv returns are gone after this statement, and a reference
        // into them would dangle. The unmarked text is used because the mark would otherwise be
        // part of the first cell, which has to equal "record".
        const auto header = ParseCsv(unmarked)[0];
        QCOMPARE(header.front(), std::string("record"));
        QVERIFY(std::find(header.begin(), header.end(), "remove_object_4") != header.end());
        QVERIFY(std::find(header.begin(), header.end(), "map_name") != header.end());
    }

    void rangesPickRecords() {
        const std::string folder = SampleFolder("sample");
        const Json beyond =
            Json::parse(RunTables({"dump", folder, "--json", "--scenarios", "500-680"}).out);
        // Both ends of a range belong to it: 680 - 500 + 1 = 181. A range for scenarios alone
        // leaves the squads empty rather than whole.
        QCOMPARE(beyond["scenarios"].size(), std::size_t{181});
        QCOMPARE(beyond["scenarios"][0]["record"].get<int>(), 500);
        QCOMPARE(beyond["scenarios"][180]["record"].get<int>(), 680);
        QVERIFY(beyond["squads"].empty());

        // The same options written with "=", and a single number as a range of one record. Here
        // both tables have a range, so both have records.
        const Json both =
            Json::parse(RunTables({"dump", folder, "--json", "--scenarios=7", "--squads=767"}).out);
        QCOMPARE(both["scenarios"].size(), std::size_t{1});
        QCOMPARE(both["scenarios"][0]["record"].get<int>(), 7);
        QCOMPARE(both["squads"][0]["record"].get<int>(), 767);

        const auto rows =
            ParseCsv(RunTables({"dump", folder, "--csv", "squads", "--squads", "3-5"}).out);
        // The header and records 3, 4 and 5. The byte-order mark sits in the header's first cell,
        // so the first cell of row 1 compares cleanly.
        QCOMPARE(rows.size(), std::size_t{4});
        QCOMPARE(rows[1][0], std::string("3"));

        // The plain dump: one line a record, both tables whole.
        const ToolRun text = RunTables({"dump", folder});
        QCOMPARE(text.status, 0);
        // The count holds only if no name breaks its line. The sum is cast because QCOMPARE wants
        // both sides to be of one type.
        QCOMPARE(std::count(text.out.begin(), text.out.end(), '\n'),
                 static_cast<long>(kScenarioRecordCount + kSquadRecordCount));
        QVERIFY(text.out.starts_with("scenario 0 (000): map="));
        QVERIFY(text.out.find("\nscenario 680 (2A8): ") != std::string::npos);
        QVERIFY(text.out.find("\nsquad 0 (000): formation=") != std::string::npos);
        QVERIFY(text.out.ends_with("\n") &&
                text.out.find("\nsquad 767 (2FF): ") != std::string::npos);
    }

    void namesAsWritten_data() {
        // "name" is the bytes put in the list, "shown" the text expected from JSON and CSV, and
        // "plain" the text expected between the quotes of the plain dump. Qt Test runs
        // namesAsWritten once for each row added here.
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<QByteArray>("shown");
        QTest::addColumn<QByteArray>("plain");
        QTest::newRow("UTF-8") << QByteArray("Caf\xC3\xA9") << QByteArray("Caf\xC3\xA9")
                               << QByteArray("Caf\xC3\xA9");
        // These bytes are not valid UTF-8, so they are read as Windows-1252: E9 is é, 93 and 94
        // are curly quotes and 80 is the euro sign.
        QTest::newRow("Windows-1252")
            << QByteArray("Caf\xE9 \x93\x80\x94")
            << QByteArray("Caf\xC3\xA9 \xE2\x80\x9C\xE2\x82\xAC\xE2\x80\x9D")
            << QByteArray("Caf\xC3\xA9 \xE2\x80\x9C\xE2\x82\xAC\xE2\x80\x9D");
        // Windows-1252 gives byte 81 no character, so U+FFFD, EF BF BD in UTF-8, stands in its
        // place.
        QTest::newRow("undefined in Windows-1252")
            << QByteArray("a\x81") << QByteArray("a\xEF\xBF\xBD") << QByteArray("a\xEF\xBF\xBD");
        // Control bytes: JSON and CSV escape or quote them; the plain dump shows symbols.
        QTest::newRow("line breaks, quote and backslash")
            << QByteArray("North\nGate\r\"\\") << QByteArray("North\nGate\r\"\\")
            << QByteArray("North\xE2\x90\x8AGate\xE2\x90\x8D\\\"\\\\");
        QTest::newRow("escape sequence and DEL")
            << QByteArray("\x1B[31mRed\x7F") << QByteArray("\x1B[31mRed\x7F")
            << QByteArray("\xE2\x90\x9B[31mRed\xE2\x90\xA1");
        // C3 A9 alone would be é, but the C3 at the end starts a sequence that never finishes. The
        // whole name then falls back to Windows-1252, so its first two bytes read as Ã and © and
        // not as é.
        QTest::newRow("not UTF-8 at its end")
            << QByteArray("\xC3\xA9\xC3") << QByteArray("\xC3\x83\xC2\xA9\xC3\x83")
            << QByteArray("\xC3\x83\xC2\xA9\xC3\x83");
        // The smallest code point of each length of UTF-8 reads as UTF-8.
        QTest::newRow("U+0080") << QByteArray("a\xC2\x80") << QByteArray("a\xC2\x80")
                                << QByteArray("a\xEF\xBF\xBD");
        // Unlike U+0080 above, which is a control character and so shows as U+FFFD in the plain
        // dump, this one is the same in all three outputs.
        QTest::newRow("U+0800") << QByteArray("a\xE0\xA0\x80") << QByteArray("a\xE0\xA0\x80")
                                << QByteArray("a\xE0\xA0\x80");
        QTest::newRow("U+10000") << QByteArray("a\xF0\x90\x80\x80")
                                 << QByteArray("a\xF0\x90\x80\x80")
                                 << QByteArray("a\xF0\x90\x80\x80");
        // Lead bytes that UTF-8 never uses, before continuation bytes: Windows-1252.
        QTest::newRow("F9 90 80 80") << QByteArray("\xF9\x90\x80\x80")
                                     << QByteArray("\xC3\xB9\xEF\xBF\xBD\xE2\x82\xAC\xE2\x82\xAC")
                                     << QByteArray("\xC3\xB9\xEF\xBF\xBD\xE2\x82\xAC\xE2\x82\xAC");
        QTest::newRow("FC 80 80 80") << QByteArray("\xFC\x80\x80\x80")
                                     << QByteArray("\xC3\xBC\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC")
                                     << QByteArray("\xC3\xBC\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC");
        QTest::newRow("FF 80") << QByteArray("\xFF\x80") << QByteArray("\xC3\xBF\xE2\x82\xAC")
                               << QByteArray("\xC3\xBF\xE2\x82\xAC");
        // Names a spreadsheet would run as formulas: the CSV cell holds them as text.
        QTest::newRow("=1+1") << QByteArray("=1+1") << QByteArray("=1+1") << QByteArray("=1+1");
        QTest::newRow("+, -, @") << QByteArray("+1") << QByteArray("+1") << QByteArray("+1");
        // Two reasons to quote meet in this cell, the apostrophe put before the minus and the
        // comma; the name must still read back as one cell.
        QTest::newRow("-2, with a comma")
            << QByteArray("-2,3") << QByteArray("-2,3") << QByteArray("-2,3");
        QTest::newRow("@SUM") << QByteArray("@SUM(A1)") << QByteArray("@SUM(A1)")
                              << QByteArray("@SUM(A1)");
        QTest::newRow("a quote after =")
            << QByteArray("=\"x\"") << QByteArray("=\"x\"") << QByteArray("=\\\"x\\\"");
        // Only the first character decides, so an equals sign further in gets no apostrophe.
        QTest::newRow("= inside") << QByteArray("a=1") << QByteArray("a=1") << QByteArray("a=1");
    }

    // The name of a value as the JSON, the CSV and the plain dump show it.
    void namesAsWritten() {
        QFETCH(QByteArray, name);
        QFETCH(QByteArray, shown);
        QFETCH(QByteArray, plain);
        const std::string folder = SampleFolder("sample");
        std::vector<std::string> maps = sample::MakeMapNames();
        // Entry 1 of the list gets the name and scenario 0 is pointed at map 1, so one record is
        // enough to see the name in each format.
        maps[1] = name.toStdString();
        WriteBytes(folder + "/lists/maps.lst", sample::NameListBytes(maps));
        QCOMPARE(RunTables({"set", folder, "scenario", "0", "map", "1"}).status, 0);

        const Json json =
            Json::parse(RunTables({"dump", folder, "--json", "--scenarios", "0"}).out);
        QCOMPARE(json["scenarios"][0]["map_name"].get<std::string>(), shown.toStdString());
        const auto rows =
            ParseCsv(RunTables({"dump", folder, "--csv", "scenarios", "--scenarios", "0"}).out);
        QCOMPARE(rows.size(), std::size_t{2});
        // Should the column be missing, this is the header's length and at() below throws instead
        // of reading past the row.
        const auto column = std::find(rows[0].begin(), rows[0].end(), "map_name") - rows[0].begin();
        // A name a spreadsheet would run as a formula gets an apostrophe, inside quotes.
        const bool formula = std::string("=+-@").find(name.front()) != std::string::npos;
        const std::string cell = (formula ? "'" : "") + shown.toStdString();
        QCOMPARE(rows[1].at(static_cast<std::size_t>(column)), cell);
        // Looks at the raw output because ParseCsv takes the quotes away: a formula name must
        // appear as a comma, a quote, an apostrophe and its first character, and the other names
        // must not.
        QCOMPARE(RunTables({"dump", folder, "--csv", "scenarios", "--scenarios", "0"})
                         .out.find(",\"'" + std::string(1, name.front())) != std::string::npos,
                 formula);
        const ToolRun text = RunTables({"dump", folder, "--scenarios", "0"});
        // The spaces on both sides and the map number pin the name to its field, so the same text
        // elsewhere in the line can't pass for it.
        QVERIFY2(text.out.find(" map=1 \"" + plain.toStdString() + "\" ") != std::string::npos,
                 text.out.c_str());
        QCOMPARE(std::count(text.out.begin(), text.out.end(), '\n'), 1L);
    }

    void namesComeFromListsWhenThereAreAny() {
        const std::string folder = SampleFolder("sample");
        std::filesystem::remove_all(folder + "/lists");
        // Given the data file itself and not its folder, the tool still looks for lists/ beside
        // it, as the path in the warning shows. The warning goes to standard error and the status
        // stays 0, so the JSON on standard output is still whole.
        const ToolRun bare = RunTables({"dump", DataFile(folder), "--json"});
        QCOMPARE(bare.status, 0);
        QCOMPARE(bare.err, "corvane-tables: warning: " + folder +
                               "/lists: Folder not found. Names are left out.\n");
        QVERIFY(bare.out.find("_name") == std::string::npos);

        // One list missing: its names are left out and said so; the others still name.
        sample::WriteSampleFolder(folder);
        // Only this list goes; the sample has just been written anew, so the others are back in
        // place after the first half of the test.
        std::filesystem::remove(folder + "/lists/entd.lst");
        const ToolRun partial = RunTables({"dump", folder, "--json", "--scenarios", "0"});
        QCOMPARE(partial.status, 0);
        QCOMPARE(partial.err, "corvane-tables: warning: " + folder +
                                  "/lists/entd.lst: File not found. Its names are left out.\n");
        const Json dump = Json::parse(partial.out);
        QVERIFY(!dump["scenarios"][0].contains("entd_name"));
        QVERIFY(dump["scenarios"][0].contains("map_name"));
    }
};

// Runs the slots under a QCoreApplication, so no display is needed. The class with Q_OBJECT is
// defined in this .cpp, which is why the moc output has to be included after it.
QTEST_GUILESS_MAIN(TestToolDump)
#include "tst_tool_dump.moc"
