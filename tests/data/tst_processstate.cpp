// What the process around the file layer can do to it, each case in a child process: a
// file-size limit and a pipe without a reader (signals that end the process unless they are
// ignored), a current folder that was deleted, and a user without root's rights.

#include <QTemporaryDir>
#include <QTest>

#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>

#include "childprocess.h"
#include "data/currentfolder.h"
#include "data/tables.h"
#include "data/writesignals.h"
#include "samplegen.h"
#include "testfiles.h"

using namespace corvane;
using testfiles::Bytes;

namespace {

enum class Write { PastSizeLimit, ToPipeWithoutReader };

// A file-size limit between the two regions: the squad region fits below it, the scenario
// region does not.
constexpr rlim_t kSizeLimit = 60 * 1024;
static_assert(kSquadTableOffset + kSquadTableSize < kSizeLimit &&
              kSizeLimit < kScenarioTableOffset);

template <class Table>
Table Inverted(Table table) {
    for (std::uint8_t& byte : table) {
        byte = static_cast<std::uint8_t>(~byte);
    }
    return table;
}

template <class Table>
void Put(Bytes& file, std::size_t offset, const Table& table) {
    std::copy(table.begin(), table.end(), file.begin() + static_cast<std::ptrdiff_t>(offset));
}

// The signal's default action, whatever the test harness may have installed.
void DefaultAction(int signal) {
    struct sigaction action {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    ::sigaction(signal, &action, nullptr);
}

// Exit statuses of the children below.
constexpr int kAsExpected = 0;
constexpr int kNoError = 1;
constexpr int kOtherError = 2;

}  // namespace

Q_DECLARE_METATYPE(Write)
Q_DECLARE_METATYPE(OpenMode)

class ProcessStateTest : public QObject {
    Q_OBJECT

private slots:
    void writeSignals_data();
    void writeSignals();
    void currentFolder();
    void deletedCurrentFolder();
    void permissionsOfAUser_data();
    void permissionsOfAUser();
};

void ProcessStateTest::writeSignals_data() {
    QTest::addColumn<Write>("write");
    QTest::addColumn<bool>("ignored");

    QTest::newRow("save past the file-size limit, signals ignored") << Write::PastSizeLimit << true;
    QTest::newRow("save past the file-size limit, default action") << Write::PastSizeLimit << false;
    QTest::newRow("pipe without a reader, signals ignored") << Write::ToPipeWithoutReader << true;
    QTest::newRow("pipe without a reader, default action") << Write::ToPipeWithoutReader << false;
}

void ProcessStateTest::writeSignals() {
    QFETCH(Write, write);
    QFETCH(bool, ignored);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const std::string path = dir.filePath("ATTACK.OUT").toStdString();
    const Bytes original = sample::MakeSampleFile();
    testfiles::WriteFile(path, original);
    SquadTableBytes squad{};
    ScenarioTableBytes scenario{};
    LoadTables(path, squad, scenario);
    const SquadTableBytes newSquad = Inverted(squad);
    const ScenarioTableBytes newScenario = Inverted(scenario);

    const ChildEnd end = RunInChild([&] {
        DefaultAction(SIGXFSZ);
        DefaultAction(SIGPIPE);
        if (ignored) {
            IgnoreWriteSignals();
        }
        if (write == Write::ToPipeWithoutReader) {
            int ends[2];
            if (::pipe(ends) != 0) {
                return kOtherError;
            }
            ::close(ends[0]);
            const char byte = 'x';
            return ::write(ends[1], &byte, 1) < 0 && errno == EPIPE ? kAsExpected : kOtherError;
        }
        rlimit limit{};
        ::getrlimit(RLIMIT_FSIZE, &limit);
        limit.rlim_cur = kSizeLimit;
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) {
            return kOtherError;
        }
        try {
            SaveTables(path, newSquad, newScenario);
            return kNoError;
        } catch (const IoError& error) {
            const bool diskFull = error.kind() == IoErrorKind::DiskFull && error.code() == 101 &&
                                  error.message() == "Disk full" && error.path() == path;
            return diskFull ? kAsExpected : kOtherError;
        }
    });
    if (write == Write::ToPipeWithoutReader) {
        if (ignored) {
            QVERIFY2(end.exited && end.status == kAsExpected, end.Describe().c_str());
        } else {
            QVERIFY2(end.signalled && end.signal == SIGPIPE, end.Describe().c_str());
        }
        return;
    }

    // Save sees the limit before it writes anything, so even with the signal's default
    // action nothing crosses the limit: "Disk full" either way, and no region was written,
    // not even the squad region that lies below the limit.
    QVERIFY2(end.exited && end.status == kAsExpected, end.Describe().c_str());
    Bytes expected = original;
    QVERIFY(testfiles::ReadFile(path) == expected);
    // Without the limit (this process never had it) the same Save goes through.
    SaveTables(path, newSquad, newScenario);
    Put(expected, kSquadTableOffset, newSquad);
    Put(expected, kScenarioTableOffset, newScenario);
    QVERIFY(testfiles::ReadFile(path) == expected);
}

void ProcessStateTest::currentFolder() {
    QCOMPARE(CurrentFolder(), std::filesystem::current_path().string());
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const std::string folder = std::filesystem::canonical(dir.path().toStdString()).string();
    const ChildEnd end = RunInChild([&] {
        return ::chdir(folder.c_str()) == 0 && CurrentFolder() == folder ? kAsExpected
                                                                         : kOtherError;
    });
    QVERIFY2(end.exited && end.status == kAsExpected, end.Describe().c_str());
}

void ProcessStateTest::deletedCurrentFolder() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const std::string folder = dir.filePath("gone").toStdString();
    const ChildEnd end = RunInChild([&] {
        if (::mkdir(folder.c_str(), 0755) != 0 || ::chdir(folder.c_str()) != 0 ||
            ::rmdir(folder.c_str()) != 0) {
            return 3;
        }
        try {
            CurrentFolder();
            return kNoError;
        } catch (const IoError& error) {
            return error.kind() == IoErrorKind::InvalidFilename && error.code() == 3 &&
                           error.message() == "Invalid filename"
                       ? kAsExpected
                       : kOtherError;
        }
    });
    QVERIFY2(end.exited && end.status == kAsExpected, end.Describe().c_str());
}

void ProcessStateTest::permissionsOfAUser_data() {
    QTest::addColumn<int>("fileMode");
    QTest::addColumn<int>("folderMode");
    QTest::addColumn<OpenMode>("mode");
    QTest::addColumn<int>("code");  // 0: the tables load

    const auto rw = OpenMode::ReadWrite;
    const auto ro = OpenMode::ReadOnly;
    QTest::newRow("0600, read-write") << 0600 << 0700 << rw << 0;
    QTest::newRow("0600, read-only") << 0600 << 0700 << ro << 0;
    QTest::newRow("0400, read-write") << 0400 << 0700 << rw << 5;
    QTest::newRow("0400, read-only") << 0400 << 0700 << ro << 0;
    QTest::newRow("0200, read-only") << 0200 << 0700 << ro << 5;
    QTest::newRow("0000, read-only") << 0000 << 0700 << ro << 5;
    QTest::newRow("folder without search right, read-only") << 0600 << 0600 << ro << 5;
    QTest::newRow("folder without search right, read-write") << 0600 << 0600 << rw << 5;
}

void ProcessStateTest::permissionsOfAUser() {
    // Root may read and write any file, so the rows run as a user without that right, who
    // owns the folder and the file.
    QFETCH(int, fileMode);
    QFETCH(int, folderMode);
    QFETCH(OpenMode, mode);
    QFETCH(int, code);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const std::string folder = dir.filePath("data").toStdString();
    const std::string path = folder + "/ATTACK.OUT";
    QCOMPARE(::mkdir(folder.c_str(), 0700), 0);
    testfiles::WriteFile(path, sample::MakeSampleFile());

    constexpr int kCannotDrop = 200;
    const ChildEnd end = RunInChild([&] {
        // The owner's rights are the ones that count, whoever runs the test.
        if (::geteuid() == 0) {
            const uid_t nobody = 65534;
            if (::chown(dir.path().toLocal8Bit().constData(), nobody, nobody) != 0 ||
                ::chown(folder.c_str(), nobody, nobody) != 0 ||
                ::chown(path.c_str(), nobody, nobody) != 0) {
                return kCannotDrop;
            }
        }
        if (!DropRootInChild()) {
            return kCannotDrop;
        }
        if (::chmod(path.c_str(), static_cast<mode_t>(fileMode)) != 0 ||
            ::chmod(folder.c_str(), static_cast<mode_t>(folderMode)) != 0) {
            return kCannotDrop;
        }
        SquadTableBytes squad{};
        ScenarioTableBytes scenario{};
        try {
            LoadTables(path, squad, scenario, SystemFileIo(), mode);
            return 0;
        } catch (const IoError& error) {
            return error.code() > 0 && error.code() < 200 ? error.code() : 255;
        }
    });
    if (end.exited && end.status == kCannotDrop) {
        QSKIP("cannot become a user without root's rights here (no setuid, or no user 65534)");
    }
    QVERIFY2(end.exited, end.Describe().c_str());
    QCOMPARE(end.status, code);
}

QTEST_GUILESS_MAIN(ProcessStateTest)
#include "tst_processstate.moc"
