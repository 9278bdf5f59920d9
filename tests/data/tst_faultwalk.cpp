// Walks every file step of loading the tables, saving them and loading a name list: the
// operation is run once cleanly to learn its steps, then once per step with that step
// failing. Each failure must end the operation with its own error and close the file.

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
    return "?";
}

void Run(Operation operation, const std::string& folder, FileIo& io) {
    const std::filesystem::path root(folder);
    SquadTableBytes squad{};
    ScenarioTableBytes scenario{};
    switch (operation) {
        case Operation::LoadTables:
            LoadTables((root / "ATTACK.OUT").string(), squad, scenario, io);
            break;
        case Operation::SaveTables:
            SaveTables((root / "ATTACK.OUT").string(), squad, scenario, io);
            break;
        case Operation::LoadNameList:
            LoadNameList((root / "lists" / "entd.lst").string(), kEntdNameCount, io);
            break;
    }
}

QString StepNames(const std::vector<LoggedStep>& log) {
    QStringList names;
    for (const LoggedStep& step : log) {
        names << QString::fromLatin1(FileStepName(step.step));
    }
    return names.join(' ');
}

}  // namespace

Q_DECLARE_METATYPE(Operation)
Q_DECLARE_METATYPE(FileStep)

class FaultWalkTest : public QObject {
    Q_OBJECT

private slots:
    void cleanRunSteps_data();
    void cleanRunSteps();
    void everyStepFails_data();
    void everyStepFails();
};

void FaultWalkTest::cleanRunSteps_data() {
    QTest::addColumn<Operation>("operation");
    QTest::addColumn<QString>("steps");
    QTest::addColumn<QString>("file");

    // Squad region before scenario region: a failure on the second region leaves the first.
    QTest::newRow("load tables") << Operation::LoadTables
                                 << QStringLiteral("open seek read seek read close")
                                 << QStringLiteral("ATTACK.OUT");
    QTest::newRow("save tables") << Operation::SaveTables
                                 << QStringLiteral("open seek write seek write close")
                                 << QStringLiteral("ATTACK.OUT");
    QTest::newRow("load name list") << Operation::LoadNameList << QStringLiteral("open read close")
                                    << QStringLiteral("lists/entd.lst");
}

void FaultWalkTest::cleanRunSteps() {
    QFETCH(Operation, operation);
    QFETCH(QString, steps);
    QFETCH(QString, file);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    sample::WriteSampleFolder(dir.path().toStdString());

    FaultyFileIo io;
    Run(operation, dir.path().toStdString(), io);
    QCOMPARE(StepNames(io.log()), steps);
    const std::string path = dir.filePath(file).toStdString();
    for (const LoggedStep& step : io.log()) {
        QCOMPARE(step.path, path);
        QVERIFY(!step.injected);
    }
}

void FaultWalkTest::everyStepFails_data() {
    QTest::addColumn<Operation>("operation");
    QTest::addColumn<FileStep>("step");
    QTest::addColumn<int>("occurrence");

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
    QFETCH(Operation, operation);
    QFETCH(FileStep, step);
    QFETCH(int, occurrence);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    sample::WriteSampleFolder(dir.path().toStdString());

    FaultyFileIo io;
    io.Arm(step, static_cast<std::size_t>(occurrence), IoStatus::OtherError(900));
    const std::size_t descriptors = testfiles::OpenDescriptorCount();
    try {
        Run(operation, dir.path().toStdString(), io);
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
    QVERIFY(failed != log.end());
    const bool fileOpen = step != FileStep::Open && step != FileStep::Close;
    QCOMPARE(StepNames({failed + 1, log.end()}), fileOpen ? QStringLiteral("close") : QString());
}

QTEST_GUILESS_MAIN(FaultWalkTest)
#include "tst_faultwalk.moc"
