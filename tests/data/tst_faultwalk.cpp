// Walks every file step of loading the tables, saving them and loading a name list: the
// operation is run once cleanly to learn its steps, then once per step with that step
// failing. Each failure must end the operation with its own error and close the file.
// Then each operation meets the files a hostile user can put in its way: a FIFO, a device,
// a socket, a file cut short. The last line printed counts the faults tried and held.

#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <filesystem>

#include "data/namelist.h"
#include "data/tables.h"
#include "samplegen.h"
#include "testfiles.h"

using namespace corvane;

namespace {

// A new operation needs a case in NameOf and Run, a path in FileOf, which otherwise answers
// ATTACK.OUT, and an entry in the lists that everyStepFails_data and hostileFiles_data loop over.
enum class Operation { LoadTables, SaveTables, LoadNameList };

const char* NameOf(Operation operation) {
    switch (operation) {
        case Operation::LoadTables:
            return "load tables";
        case Operation::SaveTables:
            return "save tables";
        case Operation::LoadNameList:
            return "load name list";
    }
    // Reached only by a value that is none of the enumerators; with no default above, a compiler
    // can warn when a new one has no case.
    return "?";
}

std::string FileOf(Operation operation, const std::string& folder) {
    const std::filesystem::path root(folder);
    return operation == Operation::LoadNameList ? (root / "lists" / "entd.lst").string()
                                                : (root / "ATTACK.OUT").string();
}

// Drops what a load brings: the walk looks only at the IoError that leaves this function and at
// the steps io logged. A save writes the zero-filled tables.
void Run(Operation operation, const std::string& folder, FileIo& io) {
    const std::string path = FileOf(operation, folder);
    SquadTableBytes squad{};
    ScenarioTableBytes scenario{};
    switch (operation) {
        case Operation::LoadTables:
            LoadTables(path, squad, scenario, io);
            break;
        case Operation::SaveTables:
            SaveTables(path, squad, scenario, io);
            break;
        case Operation::LoadNameList:
            LoadNameList(path, kEntdNameCount, io);
            break;
    }
}

// What a hostile user puts where the operation's file should be.
enum class Hostile { Fifo, ZeroLink, Socket, TerminalLink, CutShort };

const char* NameOf(Hostile hostile) {
    switch (hostile) {
        case Hostile::Fifo:
            return "FIFO";
        case Hostile::ZeroLink:
            return "link to /dev/zero";
        case Hostile::Socket:
            return "socket";
        case Hostile::TerminalLink:
            return "link to /dev/ptmx";
        // Fixed text, while hostileFiles cuts to kMinimumFileSize - 1: if that constant changes,
        // this label must follow by hand.
        case Hostile::CutShort:
            return "file cut to 84239 bytes";
    }
    return "?";
}

// Joins the steps with single spaces, so a whole run compares as one string such as "open size
// read close". An empty log gives an empty string, which everyStepFails expects after a failed
// open or close.
QString StepNames(const std::vector<LoggedStep>& log) {
    QStringList names;
    for (const LoggedStep& step : log) {
        names << QString::fromLatin1(FileStepName(step.step));
    }
    return names.join(' ');
}

}  // namespace

// Lets the enums pass through addColumn and QFETCH. The macro has to stand at global scope, so it
// comes after the unnamed namespace is closed.
Q_DECLARE_METATYPE(Operation)
Q_DECLARE_METATYPE(FileStep)
Q_DECLARE_METATYPE(Hostile)

class FaultWalkTest : public QObject {
    Q_OBJECT

private slots:
    void cleanRunSteps_data();
    void cleanRunSteps();
    void everyStepFails_data();
    void everyStepFails();
    void hostileFiles_data();
    void hostileFiles();
    void cleanupTestCase();

private:
    // Both counts run on across the rows of everyStepFails and hostileFiles. A failed check
    // returns from the test function at once, so tried_ goes up first and held_ last, and their
    // difference is the number of rows that failed.
    int tried_ = 0;
    int held_ = 0;
};

// The orders are written out by hand, not taken from a run: everyStepFails_data builds its rows
// from whatever steps it logs, so only this table notices a step that vanished or moved.
void FaultWalkTest::cleanRunSteps_data() {
    QTest::addColumn<Operation>("operation");
    QTest::addColumn<QString>("steps");
    QTest::addColumn<QString>("file");

    // Squad region before scenario region: a failure on the second region leaves the first.
    QTest::newRow("load tables") << Operation::LoadTables
                                 << QStringLiteral("open seek read seek read close")
                                 << QStringLiteral("ATTACK.OUT");
    // Save writes only into a file still long enough, and is done once the device has the data.
    QTest::newRow("save tables") << Operation::SaveTables
                                 << QStringLiteral("open size seek write seek write sync close")
                                 << QStringLiteral("ATTACK.OUT");
    // The list's size bounds its one read.
    QTest::newRow("load name list")
        << Operation::LoadNameList << QStringLiteral("open size read close")
        << QStringLiteral("lists/entd.lst");
}

void FaultWalkTest::cleanRunSteps() {
    QFETCH(Operation, operation);
    QFETCH(QString, steps);
    QFETCH(QString, file);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    sample::WriteSampleFolder(dir.path().toStdString());

    // Nothing is armed, so the steps go through and are only logged.
    FaultyFileIo io;
    Run(operation, dir.path().toStdString(), io);
    QCOMPARE(StepNames(io.log()), steps);
    const std::string path = dir.filePath(file).toStdString();
    for (const LoggedStep& step : io.log()) {
        QCOMPARE(step.path, path);
        QVERIFY(!step.injected);
    }
}

// One row for each logged step. Occurrences count from 0 within one kind of step, so "load tables:
// read 1" fails the second read, that of the scenario region. With the orders in
// cleanRunSteps_data this makes 6 + 8 + 4 = 18 rows.
void FaultWalkTest::everyStepFails_data() {
    QTest::addColumn<Operation>("operation");
    QTest::addColumn<FileStep>("step");
    QTest::addColumn<int>("occurrence");

    // This folder serves only to learn the steps and is deleted on return; the rows carry no path,
    // and each test run makes its own folder.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    sample::WriteSampleFolder(dir.path().toStdString());
    for (const Operation operation :
         {Operation::LoadTables, Operation::SaveTables, Operation::LoadNameList}) {
        FaultyFileIo io;
        Run(operation, dir.path().toStdString(), io);
        for (const LoggedStep& logged : io.log()) {
            QTest::addRow("%s: %s %zu", NameOf(operation), FileStepName(logged.step),
                          logged.occurrence)
                << operation << logged.step << static_cast<int>(logged.occurrence);
        }
    }
}

void FaultWalkTest::everyStepFails() {
    ++tried_;
    QFETCH(Operation, operation);
    QFETCH(FileStep, step);
    QFETCH(int, occurrence);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    sample::WriteSampleFolder(dir.path().toStdString());

    FaultyFileIo io;
    // The same 900 must come back in the caught error below, so a failure from some other cause
    // cannot pass for the armed one.
    io.Arm(step, static_cast<std::size_t>(occurrence), IoStatus::OtherError(900));
    // Counted after the folder is made and before the run, so a descriptor the operation leaves
    // open shows as a difference.
    const std::size_t descriptors = testfiles::OpenDescriptorCount();
    try {
        Run(operation, dir.path().toStdString(), io);
        // Also reached if an operation swallows a failed close: even a load that already has all
        // its data must report it.
        QFAIL("the operation went through a failed step");
    } catch (const IoError& error) {
        QCOMPARE(error.code(), 900);
        QCOMPARE(error.message(), std::string("I/O error 900"));
    }
    QCOMPARE(testfiles::OpenDescriptorCount(), descriptors);

    // Nothing but the closing of an open file may follow the failed step.
    const auto& log = io.log();
    const auto failed = std::find_if(log.begin(), log.end(),
                                     [](const LoggedStep& logged) { return logged.injected; });
    // Must come before the next check, since failed + 1 would step past the end of the log if no
    // step had been injected.
    QVERIFY(failed != log.end());
    // A failed open gives nothing to close, and a failed close must not be tried again. After a
    // failed sync, for example, the rest of the log must be exactly "close".
    const bool fileOpen = step != FileStep::Open && step != FileStep::Close;
    QCOMPARE(StepNames({failed + 1, log.end()}), fileOpen ? QStringLiteral("close") : QString());
    ++held_;
}

void FaultWalkTest::hostileFiles_data() {
    QTest::addColumn<Operation>("operation");
    QTest::addColumn<Hostile>("hostile");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("steps");  // the steps taken before the operation gave up

    const QString denied = QStringLiteral("File access denied");
    for (const Operation operation :
         {Operation::LoadTables, Operation::SaveTables, Operation::LoadNameList}) {
        // These four must be refused by the open step itself: the expected log is "open" alone,
        // with no read and no close after it. Three operations with four kinds make 12 rows, and
        // the two cut files below bring them to 14.
        for (const Hostile hostile :
             {Hostile::Fifo, Hostile::ZeroLink, Hostile::Socket, Hostile::TerminalLink}) {
            QTest::addRow("%s: %s", NameOf(operation), NameOf(hostile))
                << operation << hostile << 5 << denied << QStringLiteral("open");
        }
    }
    // A list that ends early is only a shorter list, so it has no row here.
    QTest::addRow("%s: %s", NameOf(Operation::LoadTables), NameOf(Hostile::CutShort))
        << Operation::LoadTables << Hostile::CutShort << 100
        << QStringLiteral("Read beyond end of file")
        << QStringLiteral("open seek read seek read close");
    // Saving learns the length from its size step and gives up before any seek or write, whereas
    // loading notices only when its second read falls short.
    QTest::addRow("%s: %s", NameOf(Operation::SaveTables), NameOf(Hostile::CutShort))
        << Operation::SaveTables << Hostile::CutShort << 100
        << QStringLiteral("Read beyond end of file") << QStringLiteral("open size close");
}

void FaultWalkTest::hostileFiles() {
    ++tried_;
    QFETCH(Operation, operation);
    QFETCH(Hostile, hostile);
    QFETCH(int, code);
    QFETCH(QString, message);
    QFETCH(QString, steps);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    sample::WriteSampleFolder(dir.path().toStdString());
    const std::string path = FileOf(operation, dir.path().toStdString());
    namespace fs = std::filesystem;
    switch (hostile) {
        case Hostile::Fifo:
        case Hostile::ZeroLink:
        case Hostile::Socket:
        case Hostile::TerminalLink: {
            using testfiles::PathSetup;
            // The sample folder already holds a regular file under this name, which has to go
            // before the special file can take its place.
            fs::remove(path);
            const PathSetup setup = hostile == Hostile::Fifo       ? PathSetup::Fifo
                                    : hostile == Hostile::ZeroLink ? PathSetup::ZeroLink
                                    : hostile == Hostile::Socket   ? PathSetup::Socket
                                                                   : PathSetup::TerminalLink;
            testfiles::MakeSpecialFile(path, setup);
            break;
        }
        case Hostile::CutShort:
            // One byte below the minimum, the smallest shortage there is: 84240 - 1 = 84239.
            fs::resize_file(path, kMinimumFileSize - 1);
            break;
    }
    // is_regular_file follows links, so a link to a device counts as not regular. Only the cut
    // file is read here; reading a FIFO could block and /dev/zero has no end, and the guard below
    // is not yet in place.
    const bool regular = fs::is_regular_file(path);
    const testfiles::Bytes before = regular ? testfiles::ReadFile(path) : testfiles::Bytes();

    FaultyFileIo io;
    const std::size_t descriptors = testfiles::OpenDescriptorCount();
    try {
        // Lives only inside the try block, so it spans the run, where opening a FIFO with no other
        // end could wait forever, and is gone before the catch block's checks.
        const testfiles::HangGuard guard;
        Run(operation, dir.path().toStdString(), io);
        QFAIL("the operation took the file");
    } catch (const IoError& error) {
        QCOMPARE(error.code(), code);
        QCOMPARE(QString::fromStdString(error.message()), message);
        // The error must name the path the operation was given, not the device a link leads to.
        QCOMPARE(error.path(), path);
    }
    QCOMPARE(testfiles::OpenDescriptorCount(), descriptors);
    QCOMPARE(StepNames(io.log()), steps);
    // Matters most for the save: a file refused as too short must keep its bytes.
    if (regular) {
        QVERIFY(testfiles::ReadFile(path) == before);
    }
    ++held_;
}

// Qt Test calls this once after the last test function. A full run in which all rows hold reports
// 18 + 14 = 32 tried and 32 held; picking single tests on the command line gives fewer.
void FaultWalkTest::cleanupTestCase() {
    qInfo("file layer fault walk: %d faults tried, %d held", tried_, held_);
}

QTEST_GUILESS_MAIN(FaultWalkTest)
#include "tst_faultwalk.moc"
