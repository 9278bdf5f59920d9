// The sample generator: same bytes every time, untouched bytes non-zero, the records with
// unlisted values exactly where samplegen.h says, name lists that load back whole.

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <map>
#include <set>

#include "data/namelist.h"
#include "data/tables.h"
#include "samplegen.h"
#include "testfiles.h"

using namespace corvane;
using testfiles::Bytes;

namespace {

// The two table regions cut out of a sample file, so the checks can address them by record and
// offset.
struct Tables {
    SquadTableBytes squad{};
    ScenarioTableBytes scenario{};
};

// copy_n checks no bounds, so the file must reach at least to the end of the scenario region.
Tables TablesOf(const Bytes& file) {
    Tables tables;
    std::copy_n(file.begin() + kSquadTableOffset, kSquadTableSize, tables.squad.begin());
    std::copy_n(file.begin() + kScenarioTableOffset, kScenarioTableSize, tables.scenario.begin());
    return tables;
}

// Tests a range, so it holds only while the odd squads have consecutive numbers with these two as
// first and last.
bool IsOddSquad(int record) {
    return record >= sample::kSquadUnitsZero && record <= sample::kSquadHighMaskBit25;
}

// There are 768 squad records, 0 to 767, but 0 doesn't count as a squad a scenario can name.
bool IsSquadNumber(int value) {
    return value >= 1 && value <= 767;
}

// The fields of a scenario record that hold something the editor's lists do not offer, or
// name one of the odd squads.
QStringList OddScenarioFields(const ScenarioTableBytes& table, int record) {
    // Names are added in the order of the checks below, and the expected lists are compared with
    // that order. An empty result means an ordinary record.
    QStringList odd;
    const auto byte = [&](int offset) { return GetByte(table, record, offset); };
    const auto word = [&](int offset) { return GetWord(table, record, offset); };
    if (byte(2) >= 126)
        odd << "map";
    // Only the low four bits are the weather, 0 to 4. The high four are separate flags, and any
    // value of them passes.
    if ((byte(3) & 0x0F) > 4)
        odd << "weather";
    if (byte(4) > 1)
        odd << "day time";
    if (byte(5) >= 99 || byte(6) >= 99)
        odd << "song";
    if (word(7) >= 512)
        odd << "ENTD";
    // The first squad must be a real one, so 0 is odd here, while for the second squad below 0 is
    // fine and stands for no second squad.
    if (!IsSquadNumber(word(9)))
        odd << "first squad";
    if (word(11) != 0 && !IsSquadNumber(word(11)))
        odd << "second squad";
    // The odd squads have valid numbers, so the range checks above let them pass; a scenario
    // naming one is reported here alone.
    if (IsOddSquad(word(9)) || IsOddSquad(word(11)))
        odd << "odd squad";
    // There are 500 scenario records, so the next one must be 0 to 499.
    if (word(18) >= 500)
        odd << "next scenario";
    const int action = byte(20);
    // The action follows the record number: remainders 0, 1 and 2 call for 0x80, 0x81 and 0x82,
    // and remainder 3 for any other value. Record 5 must hold 0x81 (5 % 4 = 1); record 7 may hold
    // 0x40 but not 0x81.
    const int expectedKind = record % 4;
    if ((expectedKind < 3 && action != 0x80 + expectedKind) ||
        (expectedKind == 3 && action >= 0x80 && action <= 0x82)) {
        odd << "action";
    }
    if (word(22) >= 512)
        odd << "event script";
    // These four bytes must be non-zero, so that clearing one of them would change the file.
    if (byte(0) == 0 || byte(1) == 0 || byte(17) == 0 || byte(21) == 0)
        odd << "preserved";
    return odd;
}

QStringList OddSquadFields(const SquadTableBytes& table, int record) {
    QStringList odd;
    const auto byte = [&](int offset) { return GetByte(table, record, offset); };
    // Bytes 0 to 3 form the mask, low byte first. Only the lowest bit of byte 3, bit 24 of the
    // mask, may be set, which leaves 25 usable bits; bits 25 to 31 are odd.
    if (byte(3) & 0xFE)
        odd << "mask";
    if (byte(4) > 18 || byte(5) > 20)
        odd << "position";
    // One byte holds both values: rotation in the high four bits, facing in the low four, each 0
    // to 3. 0x52 has rotation 5 and is odd for that alone, its facing being 2.
    if ((byte(7) >> 4) > 3)
        odd << "rotation";
    if ((byte(7) & 0x0F) > 3)
        odd << "facing";
    // Both ends are checked: 0 units is as odd as 9.
    if (byte(8) < 1 || byte(8) > 5)
        odd << "units";
    if (byte(6) == 0 || byte(9) == 0 || byte(10) == 0 || byte(11) == 0)
        odd << "preserved";
    return odd;
}

QByteArrayList ToList(const std::vector<std::string>& names) {
    QByteArrayList list;
    for (const std::string& name : names) {
        list.append(QByteArray(name.data(), static_cast<qsizetype>(name.size())));
    }
    return list;
}

// Compares every file of a written sample folder with the generator's output.
void CheckFolder(const QString& folder) {
    const auto file = [&](const char* name) {
        return testfiles::ReadFile((folder + '/' + QLatin1String(name)).toStdString());
    };
    // A failing QVERIFY leaves only this helper, not the test that called it; each caller
    // therefore has it as its last step.
    QVERIFY(file("ATTACK.OUT") == sample::MakeSampleFile());
    QVERIFY(file("lists/music.lst") == sample::NameListBytes(sample::MakeMusicNames()));
    QVERIFY(file("lists/entd.lst") == sample::NameListBytes(sample::MakeEntdNames()));
    QVERIFY(file("lists/maps.lst") == sample::NameListBytes(sample::MakeMapNames()));
}

}  // namespace

// Some tests call the generator's functions directly; the ones starting with "tool" run the
// makesample program as a separate process and judge it by its exit code, its output and the files
// it leaves.
class SampleGenTest : public QObject {
    Q_OBJECT

private slots:
    void sameBytesEveryTime();
    void bytesOutsideTheRegionsAreNonZero();
    void oddRecordsAreTheDocumentedOnes();
    void ordinaryRecordsVary();
    void nameListsLoadBackWhole();
    void writesFolder();
    void toolWritesFolder();
    void toolReportsFailure();
    void toolCommandLine_data();
    void toolCommandLine();
};

// The second call runs in the same process, so state carried over from the first would show as a
// difference.
void SampleGenTest::sameBytesEveryTime() {
    QVERIFY(sample::MakeSampleFile() == sample::MakeSampleFile());
    QVERIFY(sample::MakeMusicNames() == sample::MakeMusicNames());
    QVERIFY(sample::MakeEntdNames() == sample::MakeEntdNames());
    QVERIFY(sample::MakeMapNames() == sample::MakeMapNames());
}

void SampleGenTest::bytesOutsideTheRegionsAreNonZero() {
    const Bytes file = sample::MakeSampleFile();
    QVERIFY(file.size() >= kMinimumFileSize);
    QCOMPARE(file.size(), sample::kFileSize);
    for (std::size_t at = 0; at < file.size(); ++at) {
        // Both ranges leave out their end, so the byte right after a region already counts as
        // outside and must be non-zero.
        const bool inSquads = at >= kSquadTableOffset && at < kSquadTableOffset + kSquadTableSize;
        const bool inScenarios =
            at >= kScenarioTableOffset && at < kScenarioTableOffset + kScenarioTableSize;
        if (!inSquads && !inScenarios && file[at] == 0) {
            QFAIL(qPrintable(QStringLiteral("zero byte at %1").arg(at)));
        }
    }
}

void SampleGenTest::oddRecordsAreTheDocumentedOnes() {
    using namespace sample;
    const Tables tables = TablesOf(MakeSampleFile());
    // Records that must show something odd, and what. The loop runs over all records and expects
    // an empty list from those not named here, so an odd value in the wrong place fails as well as
    // a missing one.
    const std::map<int, QStringList> oddScenarios = {
        {kScenarioUnlistedMap, {"map"}},           {kScenarioUnlistedEntd, {"ENTD"}},
        {kScenarioUnlistedSquad, {"first squad"}}, {kScenarioUnlistedWeather, {"weather"}},
        {kScenarioOddUnits, {"odd squad"}},        {kScenarioOddTurns, {"odd squad"}},
        {kScenarioHighMaskBits, {"odd squad"}},
    };
    for (int record = 0; record < 500; ++record) {
        const auto found = oddScenarios.find(record);
        QCOMPARE(OddScenarioFields(tables.scenario, record),
                 found == oddScenarios.end() ? QStringList() : found->second);
    }
    const std::map<int, QStringList> oddSquads = {
        {kSquadUnitsZero, {"units"}},       {kSquadUnitsNine, {"units"}},
        {kSquadRotationFive, {"rotation"}}, {kSquadFacingTen, {"facing"}},
        {kSquadHighMaskBits, {"mask"}},     {kSquadHighMaskBit25, {"mask"}},
    };
    // Record 0 is checked like the others, although no scenario may name it as its first squad.
    for (int record = 0; record < 768; ++record) {
        const auto found = oddSquads.find(record);
        QCOMPARE(OddSquadFields(tables.squad, record),
                 found == oddSquads.end() ? QStringList() : found->second);
    }

    // The exact values the header promises.
    const auto& scenario = tables.scenario;
    const auto& squad = tables.squad;
    // The checks above tell only that a value is out of range; these pin which value it is.
    QCOMPARE(GetByte(scenario, kScenarioUnlistedMap, 2), kUnlistedMap);
    QCOMPARE(GetWord(scenario, kScenarioUnlistedEntd, 7), kUnlistedEntd);
    QCOMPARE(GetWord(scenario, kScenarioUnlistedSquad, 9), kUnlistedSquad);
    QCOMPARE(GetWord(scenario, kScenarioUnlistedSquad, 11), 0);
    QCOMPARE(GetByte(scenario, kScenarioUnlistedWeather, 3), kUnlistedWeatherByte);
    // Ties the two constants together: the byte also carries the flags, and its low half must be
    // the unlisted weather.
    QCOMPARE(kUnlistedWeatherByte & 0x0F, kUnlistedWeather);
    QCOMPARE(GetWord(scenario, kScenarioTwoSquads, 9), 1);
    QCOMPARE(GetWord(scenario, kScenarioTwoSquads, 11), 2);
    QCOMPARE(GetWord(scenario, kScenarioOneSquad, 9), 3);
    QCOMPARE(GetWord(scenario, kScenarioOneSquad, 11), 0);
    // Three scenarios with two squads each reach all six odd squads.
    const std::map<int, std::pair<int, int>> squadsOf = {
        {kScenarioOddUnits, {kSquadUnitsZero, kSquadUnitsNine}},
        {kScenarioOddTurns, {kSquadRotationFive, kSquadFacingTen}},
        {kScenarioHighMaskBits, {kSquadHighMaskBits, kSquadHighMaskBit25}},
    };
    for (const auto& [record, squads] : squadsOf) {
        QCOMPARE(GetWord(scenario, record, 9), squads.first);
        QCOMPARE(GetWord(scenario, record, 11), squads.second);
    }
    QCOMPARE(GetByte(squad, kSquadUnitsZero, 8), 0);
    QCOMPARE(GetByte(squad, kSquadUnitsNine, 8), 9);
    // 0x52 is rotation 5 with facing 2, and 0x1A below is rotation 1 with facing 10, so each
    // record has just one odd half.
    QCOMPARE(GetByte(squad, kSquadRotationFive, 7), 0x52);
    QCOMPARE(GetByte(squad, kSquadFacingTen, 7), 0x1A);
    const auto mask = [&](int record) {
        // The shift binds tighter than the |, so the word at offset 2 becomes the upper 16 bits
        // and the word at offset 0 stays the lower.
        return static_cast<std::uint32_t>(GetWord(squad, record, 0) | GetWord(squad, record, 2)
                                                                          << 16);
    };
    QCOMPARE(mask(kSquadHighMaskBits), kHighMaskBitsMask);
    QCOMPARE(mask(kSquadHighMaskBit25), kHighMaskBit25Mask);
}

void SampleGenTest::ordinaryRecordsVary() {
    // The in-range records cover every value kind an editor control has to show.
    const Tables tables = TablesOf(sample::MakeSampleFile());
    std::set<int> weathers, dayTimes, actions, rotations, facings, units;
    int flags = 0;
    int oneSquad = 0;
    int fullMasks = 0;
    for (int record = 0; record < 500; ++record) {
        const std::uint8_t weather = GetByte(tables.scenario, record, 3);
        weathers.insert(weather & 0x0F);
        // Gathers the flag bits of all records; the result is 0x0F only if each of the four flags
        // is set in at least one.
        flags |= weather >> 4;
        dayTimes.insert(GetByte(tables.scenario, record, 4));
        // Plain numbers are counted as below or above the three named actions.
        const int action = GetByte(tables.scenario, record, 20);
        actions.insert(action < 0x80 ? 0 : action > 0x82 ? 0xFF : action);
        oneSquad += GetWord(tables.scenario, record, 11) == 0 ? 1 : 0;
    }
    for (int record = 0; record < 768; ++record) {
        rotations.insert(GetByte(tables.squad, record, 7) >> 4);
        facings.insert(GetByte(tables.squad, record, 7) & 0x0F);
        units.insert(GetByte(tables.squad, record, 8));
        // Only the lower 16 of the mask's bits are counted, so the true number of cells may be
        // higher. More than 5 here is thus surely more cells than the 5 units a squad may have.
        // popcount takes unsigned types only, hence the cast.
        const int cells = std::popcount(static_cast<unsigned>(GetWord(tables.squad, record, 0)));
        fullMasks += cells > 5 ? 1 : 0;
    }
    // The sets cover the odd records too, so each expected set holds the ordinary values plus the
    // odd ones, such as rotation 5, facing 10, and 0 and 9 units.
    QCOMPARE(weathers, (std::set<int>{0, 1, 2, 3, 4, sample::kUnlistedWeather}));
    QCOMPARE(flags, 0x0F);
    QCOMPARE(dayTimes, (std::set<int>{0, 1}));
    QCOMPARE(actions, (std::set<int>{0, 0x80, 0x81, 0x82, 0xFF}));
    // Scenarios with one squad and with two must both be plentiful among the 500.
    QVERIFY(oneSquad > 100 && oneSquad < 400);
    QCOMPARE(rotations, (std::set<int>{0, 1, 2, 3, 5}));
    QCOMPARE(facings, (std::set<int>{0, 1, 2, 3, 10}));
    QCOMPARE(units, (std::set<int>{0, 1, 2, 3, 4, 5, 9}));
    QVERIFY(fullMasks > 20);
}

void SampleGenTest::nameListsLoadBackWhole() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    sample::WriteSampleFolder(dir.path().toStdString());
    struct List {
        const char* file;
        std::size_t count;
        std::vector<std::string> names;
        // Indexes of the names that are meant to be empty.
        std::set<int> empty;
    };
    const List lists[] = {
        {"lists/music.lst", kMusicNameCount, sample::MakeMusicNames(), {sample::kEmptyMusicName}},
        {"lists/entd.lst",
         kEntdNameCount,
         sample::MakeEntdNames(),
         {std::begin(sample::kEmptyEntdNames), std::end(sample::kEmptyEntdNames)}},
        {"lists/maps.lst", kMapNameCount, sample::MakeMapNames(), {sample::kEmptyMapName}},
    };
    for (const List& list : lists) {
        const std::string path = dir.filePath(QLatin1String(list.file)).toStdString();
        // The load reads no further than the limit, so a longer file would lose its last names.
        QVERIFY(testfiles::ReadFile(path).size() < kNameListByteLimit);
        QCOMPARE(list.names.size(), list.count);
        QCOMPARE(ToList(LoadNameList(path, list.count)), ToList(list.names));
        std::set<std::string> distinct;
        for (std::size_t i = 0; i < list.names.size(); ++i) {
            const bool empty = list.names[i].empty();
            // Checked both ways: the listed entries are empty and no other entry is.
            QCOMPARE(empty, list.empty.count(static_cast<int>(i)) == 1);
            // insert reports false for a name already in the set, and the message then shows that
            // name. Empty names skip the insert, as they may repeat. The set is new for each list,
            // so two lists may share a name.
            QVERIFY2(empty || distinct.insert(list.names[i]).second, list.names[i].c_str());
        }
    }
    // E9 is é in Latin-1, so the lists also hold names with 8-bit bytes and the comparison above
    // covers them.
    QVERIFY(sample::MakeMapNames()[sample::kLatin1MapName].find('\xE9') != std::string::npos);
    QVERIFY(sample::MakeEntdNames()[sample::kLatin1EntdName].find('\xE9') != std::string::npos);
}

void SampleGenTest::writesFolder() {
    // Missing folders are created and files already there replaced.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString folder = dir.filePath("a/b");
    sample::WriteSampleFolder(folder.toStdString());
    // The sample has no zero byte outside its two regions, so anything left of these zeros would
    // show in the comparison.
    testfiles::WriteFile((folder + "/ATTACK.OUT").toStdString(), Bytes(90000, 0));
    sample::WriteSampleFolder(folder.toStdString());
    CheckFolder(folder);
}

void SampleGenTest::toolWritesFolder() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString folder = dir.filePath("sample");
    QProcess tool;
    tool.start(QStringLiteral(MAKESAMPLE_PATH), {folder});
    // Also false when the program could not be started at all.
    QVERIFY(tool.waitForFinished());
    // The exit code has a meaning only after a normal exit, so this comes first.
    QCOMPARE(tool.exitStatus(), QProcess::NormalExit);
    QCOMPARE(tool.exitCode(), 0);
    CheckFolder(folder);
}

void SampleGenTest::toolReportsFailure() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // A regular file takes the place of the parent folder, so "plain/sample" cannot be created.
    testfiles::WriteFile(dir.filePath("plain").toStdString(), Bytes{1});
    QProcess tool;
    tool.start(QStringLiteral(MAKESAMPLE_PATH), {dir.filePath("plain/sample")});
    QVERIFY(tool.waitForFinished());
    QCOMPARE(tool.exitStatus(), QProcess::NormalExit);
    QVERIFY(tool.exitCode() != 0);
    QVERIFY(tool.readAllStandardError().contains("plain/sample"));
}

void SampleGenTest::toolCommandLine_data() {
    // "@" stands for the sample folder, whose full path is known only once the test has its
    // temporary folder.
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("existing");  // a file there beforehand, holding one byte
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("said");  // on standard output, or on error when status != 0
    QTest::addColumn<bool>("written");

    QTest::newRow("help") << QStringList{"--help"} << "" << 0 << "Usage: makesample" << false;
    // Help wins over the folder given before it: status 0 and nothing written.
    QTest::newRow("help after a folder")
        << QStringList{"@", "-h"} << "" << 0 << "Usage: makesample" << false;
    // Status 2 is for a wrong command line, status 1 for files already there.
    QTest::newRow("no folder") << QStringList{} << "" << 2 << "Usage: makesample" << false;
    QTest::newRow("two folders") << QStringList{"@", "@"} << "" << 2 << "Usage:" << false;
    QTest::newRow("unknown option")
        << QStringList{"--quick", "@"} << "" << 2 << "unknown option --quick" << false;
    QTest::newRow("ATTACK.OUT there") << QStringList{"@"} << "ATTACK.OUT" << 1
                                      << "/ATTACK.OUT is there already; nothing written" << false;
    // A list alone is enough to stop the tool, not just ATTACK.OUT.
    QTest::newRow("a list there") << QStringList{"@"} << "lists/maps.lst" << 1
                                  << "/lists/maps.lst is there already" << false;
    QTest::newRow("forced") << QStringList{"--force", "@"} << "ATTACK.OUT" << 0 << "" << true;
    // After "--" the next argument is a folder name even if it looks like an option.
    QTest::newRow("a folder named --help") << QStringList{"--", "--help"} << "" << 0 << "" << true;
}

// --help prints the usage and makes no folder of that name; files already there are kept
// unless --force says otherwise.
void SampleGenTest::toolCommandLine() {
    QFETCH(QStringList, args);
    QFETCH(QString, existing);
    QFETCH(int, status);
    QFETCH(QString, said);
    QFETCH(bool, written);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // The tool gets the bare name "--help" in that row and resolves it against its working folder,
    // so the files are expected under that name in the temporary folder.
    const QString folder = dir.filePath(
        QTest::currentDataTag() == QByteArray("a folder named --help") ? "--help" : "sample");
    if (!existing.isEmpty()) {
        // Makes the sample folder along with lists, so the existing file can be put in either.
        QVERIFY(QDir().mkpath(folder + "/lists"));
        testfiles::WriteFile((folder + '/' + existing).toStdString(), Bytes{1});
    }
    QStringList list;
    for (const QString& arg : args) {
        list << (arg == "@" ? folder : arg);
    }
    QProcess tool;
    tool.setWorkingDirectory(dir.path());
    tool.start(QStringLiteral(MAKESAMPLE_PATH), list);
    QVERIFY(tool.waitForFinished());
    QCOMPARE(tool.exitStatus(), QProcess::NormalExit);
    QCOMPARE(tool.exitCode(), status);
    const QByteArray out = tool.readAllStandardOutput();
    const QByteArray err = tool.readAllStandardError();
    // An empty text is contained in anything, so the rows that write successfully put no demand on
    // the output.
    QVERIFY2((status == 0 ? out : err).contains(said.toUtf8()), (out + err).constData());
    if (written) {
        CheckFolder(folder);
    } else if (!existing.isEmpty()) {
        // The one byte put there beforehand must still be the whole content.
        QCOMPARE(testfiles::ReadFile((folder + '/' + existing).toStdString()), Bytes{1});
    } else {
        // Looks at the whole temporary folder, so a folder created under any name, "--help"
        // included, fails the row.
        QVERIFY(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
    }
}

QTEST_GUILESS_MAIN(SampleGenTest)
#include "tst_samplegen.moc"
