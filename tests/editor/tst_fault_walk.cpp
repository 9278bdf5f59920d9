// Walks every file step of a run of the window, start-up and Save, and fails each step in
// turn with every way that step can fail. The steps come from the log of a clean run, so a
// step added to or dropped from the program shows up here without a list to keep. Each case
// checks the error box, what the tables and name lists hold, the bytes of the data file and
// that the window goes on working; a failed Save must leave a file that a second Save
// completes. The walk runs without the backup before the first Save, whose steps
// tst_backup walks.

#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "data/namelist.h"
#include "data/tables.h"
#include "editor/editorwindow.h"
#include "faultyfileio.h"
#include "filebytes.h"
#include "samplegen.h"
#include "windowfixture.h"

using namespace corvane;
using namespace corvane::testing;

namespace {

using Bytes = std::vector<std::uint8_t>;
using Names = std::vector<std::string>;

enum class Phase { StartUp, Save };

const char* PhaseName(Phase phase) {
    return phase == Phase::StartUp ? "start-up" : "save";
}

// One way a step can fail: an error status, or a transfer that moves fewer bytes than asked.
struct Failure {
    const char* name;
    bool shortTransfer;
    IoStatus status;
    const char* text;  // what the error box must say
};

std::vector<Failure> FailuresOf(FileStep step) {
    const auto failed = [](IoErrorKind kind) { return IoStatus::Failed(kind); };
    const auto other = [](int code) { return IoStatus::OtherError(code); };
    switch (step) {
        case FileStep::Open:
            return {
                {"missing file", false, failed(IoErrorKind::FileNotFound), "File not found."},
                {"missing folder", false, failed(IoErrorKind::InvalidFilename),
                 "Invalid filename."},
                {"access denied", false, failed(IoErrorKind::AccessDenied), "File access denied."},
                {"too many open files", false, failed(IoErrorKind::TooManyOpenFiles),
                 "Too many open files."},
                // EIO has the number of a listed code; the kind, not the number, decides.
                {"code 5", false, other(5), "I/O error 5."},
                {"code 1234", false, other(1234), "I/O error 1234."}};
        case FileStep::Seek:
            return {{"code 22", false, other(22), "I/O error 22."}};
        case FileStep::Read:
            return {{"short", true, {}, "Read beyond end of file."},
                    {"code 5", false, other(5), "I/O error 5."},
                    {"code 1234", false, other(1234), "I/O error 1234."}};
        case FileStep::Write:
            return {{"short", true, {}, "Disk full."},
                    {"disk full", false, failed(IoErrorKind::DiskFull), "Disk full."},
                    {"code 1234", false, other(1234), "I/O error 1234."}};
        case FileStep::Close:
            return {{"code 5", false, other(5), "I/O error 5."}};
        case FileStep::Size:
            return {{"code 5", false, other(5), "I/O error 5."},
                    {"code 75", false, other(75), "I/O error 75."}};
        case FileStep::Sync:
            // Write-back errors that show only when the data reaches the device.
            return {{"disk full", false, failed(IoErrorKind::DiskFull), "Disk full."},
                    {"code 5", false, other(5), "I/O error 5."}};
        case FileStep::Create:
        case FileStep::Rename:
        case FileStep::Remove:
        case FileStep::List:
            // The folder steps of a backup, which this walk turns off: the data tests walk
            // the backup's steps (tst_backup).
            break;
    }
    return {};
}

std::string FileName(const std::string& path) {
    return std::filesystem::path(path).filename().string();
}

const std::string kDataFile = "ATTACK.OUT";

const StartOptions kNoBackup{.folder = {}, .fileName = kDataFileName, .backup = false};

// The name lists in the order start-up reads them.
struct ListFile {
    const char* name;
    std::vector<std::string> NameLists::*table;
    std::size_t count;
    Names (*make)();
};

const ListFile kLists[] = {
    {"music.lst", &NameLists::music, kMusicNameCount, sample::MakeMusicNames},
    {"entd.lst", &NameLists::entd, kEntdNameCount, sample::MakeEntdNames},
    {"maps.lst", &NameLists::maps, kMapNameCount, sample::MakeMapNames}};

QStringList Summary(const std::vector<LoggedStep>& log) {
    QStringList lines;
    for (const LoggedStep& logged : log) {
        lines << QStringLiteral("%1 %2").arg(QLatin1String(FileStepName(logged.step)),
                                             QString::fromStdString(FileName(logged.path)));
    }
    return lines;
}

// Where in log the k-th step of this kind on the named file stands; log.size() when never.
std::size_t StepIndex(const std::vector<LoggedStep>& log, const std::string& file, FileStep step,
                      std::size_t k = 0) {
    for (std::size_t at = 0; at < log.size(); ++at) {
        if (log[at].step == step && FileName(log[at].path) == file && k-- == 0) {
            return at;
        }
    }
    return log.size();
}

Bytes Region(const Bytes& file, std::size_t offset, std::size_t size) {
    const auto from = file.begin() + static_cast<std::ptrdiff_t>(offset);
    return {from, from + static_cast<std::ptrdiff_t>(size)};
}

template <class Table>
Bytes BytesOf(const Table& table) {
    return {table.begin(), table.end()};
}

// Where two images differ, for the failure message.
QString FirstDifference(const Bytes& actual, const Bytes& expected) {
    return QString::fromStdString(filebytes::Differences(expected, actual, 3));
}

#define COMPARE_BYTES(actual, expected, what)                                               \
    do {                                                                                    \
        const Bytes actualBytes_ = (actual);                                                \
        const Bytes expectedBytes_ = (expected);                                            \
        QVERIFY2(actualBytes_ == expectedBytes_,                                            \
                 qPrintable(QStringLiteral("%1: %2").arg(                                   \
                     QLatin1String(what), FirstDifference(actualBytes_, expectedBytes_)))); \
    } while (false)

// The first names whose NUL lies within the first size bytes of the list; the rest empty.
Names NamesWithin(const Names& names, std::size_t size) {
    Names taken(names.size());
    std::size_t end = 0;
    for (std::size_t n = 0; n < names.size(); ++n) {
        end += names[n].size() + 1;
        if (end > size) {
            break;
        }
        taken[n] = names[n];
    }
    return taken;
}

std::size_t FileSize(const ScratchFolder& folder, const std::string& name) {
    const QString relative =
        name == kDataFile ? QString::fromStdString(name) : "lists/" + QString::fromStdString(name);
    return folder.ReadFile(relative).size();
}

// The edits every save case makes before saving: cell (0, 0) of the first squad's formation
// toggled and the next map chosen. Returns the file a complete Save must then leave.
Bytes MakeEdits(EditorWindow& window, const Bytes& original) {
    const std::size_t scenario0 = kScenarioTableOffset;
    const int squad = original[scenario0 + 9] | original[scenario0 + 10] << 8;
    const int map = (original[scenario0 + 2] + 1) % static_cast<int>(kMapNameCount);
    QTest::mouseClick(Child<QWidget>(&window, "TinyDrawGrid"), Qt::LeftButton, {}, QPoint(8, 8));
    ChooseItem(Child<PickList>(&window, "ComboBox7"), map);

    Bytes edited = original;
    edited[kSquadTableOffset + static_cast<std::size_t>(squad) * kSquadRecordSize] ^= 1;
    edited[scenario0 + 2] = static_cast<std::uint8_t>(map);
    return edited;
}

// original with the first squadBytes of the squad region and the first scenarioBytes of the
// scenario region taken from edited.
Bytes PartlyWritten(const Bytes& original, const Bytes& edited, std::size_t squadBytes,
                    std::size_t scenarioBytes) {
    Bytes file = original;
    const auto copy = [&](std::size_t offset, std::size_t size) {
        std::copy_n(edited.begin() + static_cast<std::ptrdiff_t>(offset), size,
                    file.begin() + static_cast<std::ptrdiff_t>(offset));
    };
    copy(kSquadTableOffset, squadBytes);
    copy(kScenarioTableOffset, scenarioBytes);
    return file;
}

}  // namespace

Q_DECLARE_METATYPE(Phase)

class FaultWalkTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void faults_data();
    void faults();
    void cleanup();
    void cleanupTestCase();

private:
    void StartUpCase(std::size_t index, const Failure& failure);
    void SaveCase(std::size_t index, const Failure& failure);
    void CheckLog(const std::vector<LoggedStep>& clean, const std::vector<LoggedStep>& log,
                  std::size_t index);

    std::vector<LoggedStep> FStartUpLog;
    std::vector<LoggedStep> FSaveLog;
    int FTried = 0;
    int FHeld = 0;
};

// One clean run teaches the steps: start-up, then a Save of two edits.
void FaultWalkTest::initTestCase() {
    ScratchFolder folder;
    folder.WriteSample();
    const Bytes original = folder.ReadFile("ATTACK.OUT");
    FaultyFileIo io;
    CapturedMessages messages;
    EditorWindow window(kNoBackup, io);
    QVERIFY(window.session().StartedUp());
    FStartUpLog = io.log();
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const Bytes edited = MakeEdits(window, original);
    io.Reset();
    QTest::mouseClick(Child<QPushButton>(&window, "Button9"), Qt::LeftButton);
    FSaveLog = io.log();
    QVERIFY2(messages.Texts().isEmpty(), qPrintable(messages.Texts().join(", ")));
    COMPARE_BYTES(folder.ReadFile("ATTACK.OUT"), edited, "clean save");

    // The walk below trusts these logs, so they must at least touch the right files.
    QStringList files;
    for (const LoggedStep& logged : FStartUpLog) {
        const QString name = QString::fromStdString(FileName(logged.path));
        if (files.isEmpty() || files.back() != name) {
            files << name;
        }
    }
    QCOMPARE(files, (QStringList{"ATTACK.OUT", "music.lst", "entd.lst", "maps.lst"}));
    QVERIFY(!FSaveLog.empty());
    for (const LoggedStep& logged : FSaveLog) {
        QCOMPARE(FileName(logged.path), kDataFile);
    }
}

void FaultWalkTest::faults_data() {
    QTest::addColumn<Phase>("phase");
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("failure");

    for (const Phase phase : {Phase::StartUp, Phase::Save}) {
        const std::vector<LoggedStep>& log = phase == Phase::StartUp ? FStartUpLog : FSaveLog;
        for (std::size_t index = 0; index < log.size(); ++index) {
            const LoggedStep& logged = log[index];
            const std::vector<Failure> failures = FailuresOf(logged.step);
            for (std::size_t k = 0; k < failures.size(); ++k) {
                QTest::addRow("%s %s %s #%zu: %s", PhaseName(phase), FileStepName(logged.step),
                              FileName(logged.path).c_str(), logged.occurrence, failures[k].name)
                    << phase << static_cast<int>(index) << static_cast<int>(k);
            }
        }
    }
}

void FaultWalkTest::faults() {
    ++FTried;
    QFETCH(Phase, phase);
    QFETCH(int, index);
    QFETCH(int, failure);
    const std::size_t at = static_cast<std::size_t>(index);
    const std::vector<LoggedStep>& log = phase == Phase::StartUp ? FStartUpLog : FSaveLog;
    const Failure chosen = FailuresOf(log[at].step)[static_cast<std::size_t>(failure)];
    if (phase == Phase::StartUp) {
        StartUpCase(at, chosen);
    } else {
        SaveCase(at, chosen);
    }
}

// The steps up to the failed one are those of the clean run; after it only the file that
// was open is closed, and nothing else is touched.
void FaultWalkTest::CheckLog(const std::vector<LoggedStep>& clean,
                             const std::vector<LoggedStep>& log, std::size_t index) {
    QVERIFY(index < log.size());
    QVERIFY(log[index].injected);
    QStringList expected =
        Summary({clean.begin(), clean.begin() + static_cast<std::ptrdiff_t>(index) + 1});
    const FileStep step = clean[index].step;
    if (step != FileStep::Open && step != FileStep::Close) {
        expected
            << QStringLiteral("close %1").arg(QString::fromStdString(FileName(clean[index].path)));
    }
    QCOMPARE(Summary(log), expected);
}

void FaultWalkTest::StartUpCase(std::size_t index, const Failure& failure) {
    ScratchFolder folder;
    folder.WriteSample();
    const Bytes original = folder.ReadFile("ATTACK.OUT");
    const LoggedStep& target = FStartUpLog[index];
    const std::string file = FileName(target.path);
    // A list is read up to its limit, so a read that brings less is its end, not a failure.
    const bool harmless = failure.shortTransfer && file != kDataFile;

    FaultyFileIo io;
    std::size_t delivered = 0;
    if (failure.shortTransfer) {
        const std::size_t size = FileSize(folder, file);
        io.ArmShort(target.step, target.occurrence, [&delivered, size](std::size_t asked) {
            delivered = std::min(asked, size) / 2;
            return delivered;
        });
    } else {
        io.Arm(target.step, target.occurrence, failure.status);
    }
    CapturedMessages messages;
    EditorWindow window(kNoBackup, io);
    QVERIFY(io.fired());

    if (harmless) {
        QCOMPARE(messages.Texts(), QStringList());
        QCOMPARE(Summary(io.log()), Summary(FStartUpLog));
    } else {
        QCOMPARE(messages.Texts(), QStringList{QString::fromLatin1(failure.text)});
        QCOMPARE(messages.Captions(), QStringList{QStringLiteral("tst_fault_walk")});
        CheckLog(FStartUpLog, io.log(), index);
    }
    QCOMPARE(window.session().StartedUp(), harmless);
    QCOMPARE(Child<QPushButton>(&window, "Button9")->isEnabled(), harmless);

    // A table holds its region only when the region was read whole before the failure.
    const std::size_t failedAt = harmless ? FStartUpLog.size() : index;
    const bool squadLoaded = StepIndex(FStartUpLog, kDataFile, FileStep::Read) < failedAt;
    const bool scenarioLoaded = StepIndex(FStartUpLog, kDataFile, FileStep::Close) < failedAt;
    COMPARE_BYTES(BytesOf(window.session().Squads()),
                  squadLoaded ? Region(original, kSquadTableOffset, kSquadTableSize)
                              : Bytes(kSquadTableSize, 0),
                  "SquadTable");
    COMPARE_BYTES(BytesOf(window.session().Scenarios()),
                  scenarioLoaded ? Region(original, kScenarioTableOffset, kScenarioTableSize)
                                 : Bytes(kScenarioTableSize, 0),
                  "ScenarioTable");
    for (const ListFile& list : kLists) {
        Names expected(list.count);
        if (harmless && file == list.name) {
            expected = NamesWithin(list.make(), delivered);
        } else if (StepIndex(FStartUpLog, list.name, FileStep::Close) < failedAt) {
            expected = list.make();
        }
        QVERIFY2(window.session().Names().*list.table == expected, list.name);
    }

    // Start-up only reads.
    COMPARE_BYTES(folder.ReadFile("ATTACK.OUT"), original, "ATTACK.OUT");
    for (const ListFile& list : kLists) {
        COMPARE_BYTES(folder.ReadFile(QStringLiteral("lists/") + list.name),
                      sample::NameListBytes(list.make()), list.name);
    }

    // The window goes on: it opens and takes clicks.
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    io.Reset();
    if (harmless) {
        const Bytes edited = MakeEdits(window, original);
        QTest::mouseClick(Child<QPushButton>(&window, "Button9"), Qt::LeftButton);
        QCOMPARE(messages.Texts(), QStringList());
        COMPARE_BYTES(folder.ReadFile("ATTACK.OUT"), edited, "saved after start-up");
        return;
    }
    // Nothing after a failed start-up commits or writes: the clicks touch no table and no file.
    const Bytes squadBefore = BytesOf(window.session().Squads());
    const Bytes scenarioBefore = BytesOf(window.session().Scenarios());
    QTest::mouseClick(Child<QWidget>(&window, "Label9"), Qt::LeftButton);
    QTest::mouseClick(Child<QWidget>(&window, "Label8"), Qt::LeftButton);
    QTest::mouseClick(Child<QPushButton>(&window, "Button9"), Qt::LeftButton);
    QCOMPARE(window.session().SquadSlot(), -1);  // no slot to select
    QCOMPARE(messages.Texts().size(), 1);
    QCOMPARE(Summary(io.log()), QStringList());
    COMPARE_BYTES(BytesOf(window.session().Squads()), squadBefore, "SquadTable after clicks");
    COMPARE_BYTES(BytesOf(window.session().Scenarios()), scenarioBefore,
                  "ScenarioTable after clicks");
    COMPARE_BYTES(folder.ReadFile("ATTACK.OUT"), original, "ATTACK.OUT after clicks");
}

void FaultWalkTest::SaveCase(std::size_t index, const Failure& failure) {
    ScratchFolder folder;
    folder.WriteSample();
    const Bytes original = folder.ReadFile("ATTACK.OUT");
    FaultyFileIo io;
    CapturedMessages messages;
    EditorWindow window(kNoBackup, io);
    QVERIFY(window.session().StartedUp());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const Bytes edited = MakeEdits(window, original);

    const LoggedStep& target = FSaveLog[index];
    std::size_t written = 0;
    if (failure.shortTransfer) {
        io.ArmShort(target.step, target.occurrence, [&written](std::size_t asked) {
            written = asked / 2;
            return written;
        });
    } else {
        io.Arm(target.step, target.occurrence, failure.status);
    }
    auto* save = Child<QPushButton>(&window, "Button9");
    QTest::mouseClick(save, Qt::LeftButton);
    QVERIFY(io.fired());
    // Save reads the regions back before writing, to see whether another program changed
    // them; a read that ends early there means the file cannot hold them.
    const QString text = failure.shortTransfer && target.step == FileStep::Read
                             ? QStringLiteral("Read beyond end of file.")
                             : QString::fromLatin1(failure.text);
    QCOMPARE(messages.Texts(), QStringList{text});
    QCOMPARE(messages.Captions(), QStringList{QStringLiteral("tst_fault_walk")});
    CheckLog(FSaveLog, io.log(), index);

    // Only what was written before the failure has changed: the squad region goes first.
    const auto regionWritten = [&](std::size_t writeIndex, std::size_t size) -> std::size_t {
        if (writeIndex < index) {
            return size;
        }
        return writeIndex == index ? written : 0;
    };
    const std::size_t squadBytes =
        regionWritten(StepIndex(FSaveLog, kDataFile, FileStep::Write, 0), kSquadTableSize);
    const std::size_t scenarioBytes =
        regionWritten(StepIndex(FSaveLog, kDataFile, FileStep::Write, 1), kScenarioTableSize);
    COMPARE_BYTES(folder.ReadFile("ATTACK.OUT"),
                  PartlyWritten(original, edited, squadBytes, scenarioBytes),
                  "ATTACK.OUT after the failed save");

    // The commit stays in the tables and the window stays ready to save again.
    COMPARE_BYTES(BytesOf(window.session().Squads()),
                  Region(edited, kSquadTableOffset, kSquadTableSize), "SquadTable");
    COMPARE_BYTES(BytesOf(window.session().Scenarios()),
                  Region(edited, kScenarioTableOffset, kScenarioTableSize), "ScenarioTable");
    QVERIFY(window.session().StartedUp());
    QVERIFY(save->isEnabled());

    io.Reset();
    QTest::mouseClick(save, Qt::LeftButton);
    QCOMPARE(messages.Texts().size(), 1);
    COMPARE_BYTES(folder.ReadFile("ATTACK.OUT"), edited, "ATTACK.OUT after saving again");
}

// A case holds when every check of its row passed.
void FaultWalkTest::cleanup() {
    if (qstrcmp(QTest::currentTestFunction(), "faults") == 0 && !QTest::currentTestFailed()) {
        ++FHeld;
    }
}

void FaultWalkTest::cleanupTestCase() {
    qInfo("faults: %d tried, %d held", FTried, FHeld);
    QVERIFY(FTried > 0);
    QCOMPARE(FHeld, FTried);
}

QTEST_MAIN(FaultWalkTest)
#include "tst_fault_walk.moc"
