// Loading and saving the two table regions of ATTACK.OUT, on real files and with failures
// injected into single steps, and the record field access.

#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <stdexcept>

#include "data/systemerror.h"
#include "data/tables.h"
#include "samplegen.h"
#include "testfiles.h"

using namespace corvane;
using testfiles::Bytes;
using testfiles::Injection;
using testfiles::PathSetup;

namespace {

// The two loads differ in the open mode alone: Load opens for reading and writing and so fails on
// a read-only file, while LoadReadOnly accepts it.
enum class Operation { Load, LoadReadOnly, Save };

// Copies one table region out of a file image. N can't be deduced and is named by the caller. The
// file must hold at least offset + N bytes, since copy_n checks nothing.
template <std::size_t N>
std::array<std::uint8_t, N> Region(const Bytes& file, std::size_t offset) {
    std::array<std::uint8_t, N> region{};
    std::copy_n(file.begin() + static_cast<std::ptrdiff_t>(offset), N, region.begin());
    return region;
}

// Takes the array by value and returns the changed copy, so the caller's table stays as it was. No
// byte equals its own complement, which makes each written byte visible in the file.
template <std::size_t N>
std::array<std::uint8_t, N> Inverted(std::array<std::uint8_t, N> bytes) {
    for (std::uint8_t& byte : bytes) {
        // The operator works on int: ~0x12 is 0xFFFFFFED, and the cast keeps the 0xED.
        byte = static_cast<std::uint8_t>(~byte);
    }
    return bytes;
}

// Lays the first count bytes of source over the file image. A count below the source's size models
// a write that stopped early, and 0 leaves the image as it is. The vector is not enlarged, so the
// target range must already exist.
template <typename Source>
void Overwrite(Bytes& file, std::size_t offset, const Source& source, std::size_t count) {
    std::copy_n(source.begin(), count, file.begin() + static_cast<std::ptrdiff_t>(offset));
}

// Empty when equal, else where the two first differ.
QString Difference(const Bytes& got, const Bytes& want) {
    // With both ends given, the search stops at the end of the shorter file and never reads past
    // it.
    const auto [g, w] = std::mismatch(got.begin(), got.end(), want.begin(), want.end());
    // Both iterators must be at their ends. If one file is just the start of the other, one is
    // not, and the difference is reported at the shorter one's length.
    if (g == got.end() && w == want.end()) {
        return {};
    }
    return QStringLiteral("file has %1 bytes, expected %2; first difference at byte %3")
        .arg(got.size())
        .arg(want.size())
        .arg(g - got.begin());
}

}  // namespace

// Operation is declared in the unnamed namespace above, yet the macro has to stand at file scope,
// because it specialises a Qt template.
Q_DECLARE_METATYPE(Operation)
Q_DECLARE_METATYPE(PathSetup)
Q_DECLARE_METATYPE(Injection)

class TableFilesTest : public QObject {
    Q_OBJECT

private slots:
    // The slots run in this order, but none needs another to have run: those that use files make
    // their own temporary folder and sample file.
    void loadAndSave_data();
    void loadAndSave();
    void saveAfterTheFileChanged_data();
    void saveAfterTheFileChanged();
    void systemErrors_data();
    void systemErrors();
    void symbolicLinkLoopCarriesTheSystemText();
    void systemTextOnOneLine_data();
    void systemTextOnOneLine();
    void roundTripKeepsEveryByte();
    void savedFieldLandsAtItsOffset_data();
    void savedFieldLandsAtItsOffset();
    void twoByteFieldsAreLittleEndian();
    void fieldBounds_data();
    void fieldBounds();
};

// The sizes follow from the layout. The squad region is 768 records of 12 bytes, 9216 in all, from
// 48084 up to 57300. The scenario region is 681 records of 24 bytes, 16344 in all, from 67896 up
// to 84240. The rows sit on these borders and on each file step that can fail.
void TableFilesTest::loadAndSave_data() {
    QTest::addColumn<Operation>("operation");
    QTest::addColumn<PathSetup>("setup");
    QTest::addColumn<int>("fileSize");  // 0 keeps the whole sample file
    QTest::addColumn<Injection>("injection");
    QTest::addColumn<int>("code");  // 0: no error
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("squadLoaded");     // Load: SquadTable holds its region
    QTest::addColumn<bool>("scenarioLoaded");  // Load: ScenarioTable holds its region
    QTest::addColumn<int>("squadWritten");     // bytes of the new squad region in the file
    QTest::addColumn<int>("scenarioWritten");  // bytes of the new scenario region

    const Injection none;
    // These helpers fill in the columns an operation doesn't use. A load writes nothing, so both
    // written counts are 0 and the file must come out unchanged.
    const auto load = [](const char* name, PathSetup setup, int size, const Injection& injection,
                         int code, const char* message, bool squad, bool scenario) {
        QTest::newRow(name) << Operation::Load << setup << size << injection << code
                            << QString(message) << squad << scenario << 0 << 0;
    };
    // Takes one flag for both tables, as its rows load either both regions or none. Size 0 keeps
    // the whole sample, and no fault is armed.
    const auto loadReadOnly = [](const char* name, PathSetup setup, int code, const char* message,
                                 bool loaded) {
        QTest::newRow(name) << Operation::LoadReadOnly << setup << 0 << Injection() << code
                            << QString(message) << loaded << loaded << 0 << 0;
    };
    // The two loaded flags are false just to fill their columns; loadAndSave does not look at the
    // tables after a Save.
    const auto save = [](const char* name, PathSetup setup, int size, const Injection& injection,
                         int code, const char* message, int squad, int scenario) {
        QTest::newRow(name) << Operation::Save << setup << size << injection << code
                            << QString(message) << false << false << squad << scenario;
    };
    using F = FileStep;
    // The number given with a step counts the calls of that step from 0: Seek, Read or Write 0
    // belongs to the squad region and 1 to the scenario region.
    const auto fail = Injection::Fail;
    const auto cut = Injection::Short;
    const IoStatus diskFull = IoStatus::Failed(IoErrorKind::DiskFull);
    const char* beyondEnd = "Read beyond end of file";
    const char* denied = "File access denied";

    load("load: sample file", PathSetup::File, 0, none, 0, "", true, true);
    // The smallest file that loads, since the scenario region ends exactly at byte 84240.
    load("load: exactly 84240 bytes", PathSetup::File, 84240, none, 0, "", true, true);
    // One byte is missing from the scenario region. The squad table, read first, keeps its data
    // although the load as a whole fails.
    load("load: 84239 bytes", PathSetup::File, 84239, none, 100, beyondEnd, true, false);
    // The file ends where the squad region does, so that table is complete and nothing at all is
    // there for the scenario table.
    load("load: 57300 bytes", PathSetup::File, 57300, none, 100, beyondEnd, true, false);
    // The last byte of the squad region is missing, so neither table is loaded.
    load("load: 57299 bytes", PathSetup::File, 57299, none, 100, beyondEnd, false, false);
    load("load: missing file", PathSetup::MissingFile, 0, none, 2, "File not found", false, false);
    load("load: missing folder", PathSetup::MissingFolder, 0, none, 3, "Invalid filename", false,
         false);
    load("load: regular file used as folder", PathSetup::FileOnPath, 0, none, 3, "Invalid filename",
         false, false);
    load("load: overlong folder name", PathSetup::OverlongName, 0, none, 3, "Invalid filename",
         false, false);
    load("load: folder named ATTACK.OUT", PathSetup::Folder, 0, none, 5, "File access denied",
         false, false);
    load("load: read-only file", PathSetup::ReadOnlyFile, 0, none, 5, "File access denied", false,
         false);
    load("load: too many open files", PathSetup::File, 0,
         fail(F::Open, 0, IoStatus::Failed(IoErrorKind::TooManyOpenFiles)), 4,
         "Too many open files", false, false);
    // Half of the region arrives, but the squad table must come out zeroed and not half filled. A
    // short read counts as the end of the file, even though the file is long enough.
    load("load: short read of squad region", PathSetup::File, 0,
         cut(F::Read, 0, FaultyFileIo::Half), 100, beyondEnd, false, false);
    // The second read lacks a single byte. That is enough to clear the scenario table, while the
    // squad table from the first read stays.
    load("load: short read of scenario region", PathSetup::File, 0,
         cut(F::Read, 1, FaultyFileIo::OneLess), 100, beyondEnd, true, false);
    load("load: seek to squad region fails", PathSetup::File, 0,
         fail(F::Seek, 0, IoStatus::OtherError(22)), 22, "I/O error 22", false, false);
    load("load: seek to scenario region fails", PathSetup::File, 0,
         fail(F::Seek, 1, IoStatus::OtherError(22)), 22, "I/O error 22", true, false);
    load("load: read fails with unlisted error 1234", PathSetup::File, 0,
         fail(F::Read, 0, IoStatus::OtherError(1234)), 1234, "I/O error 1234", false, false);
    // By the time of the close both tables are filled. The error is still reported, and the tables
    // keep what was read.
    load("load: close fails with unlisted error 5", PathSetup::File, 0,
         fail(F::Close, 0, IoStatus::OtherError(5)), 5, "I/O error 5", true, false);
    // Reading any of these would never end or bring bytes that are no file's.
    load("load: FIFO", PathSetup::Fifo, 0, none, 5, denied, false, false);
    load("load: socket", PathSetup::Socket, 0, none, 5, denied, false, false);
    load("load: link to /dev/zero", PathSetup::ZeroLink, 0, none, 5, denied, false, false);
    load("load: link to /dev/urandom", PathSetup::RandomLink, 0, none, 5, denied, false, false);
    load("load: link to /dev/ptmx", PathSetup::TerminalLink, 0, none, 5, denied, false, false);

    loadReadOnly("load read-only: sample file", PathSetup::File, 0, "", true);
    // The same setup is refused with code 5 in the read-write row above, so it is the open mode
    // that decides.
    loadReadOnly("load read-only: read-only file", PathSetup::ReadOnlyFile, 0, "", true);
    loadReadOnly("load read-only: missing file", PathSetup::MissingFile, 2, "File not found",
                 false);
    // A folder opens for reading; it must still be refused.
    loadReadOnly("load read-only: folder named ATTACK.OUT", PathSetup::Folder, 5, denied, false);
    loadReadOnly("load read-only: FIFO", PathSetup::Fifo, 5, denied, false);
    loadReadOnly("load read-only: link to /dev/zero", PathSetup::ZeroLink, 5, denied, false);

    save("save: sample file", PathSetup::File, 0, none, 0, "", 9216, 16344);
    save("save: exactly 84240 bytes", PathSetup::File, 84240, none, 0, "", 9216, 16344);
    save("save: missing file", PathSetup::MissingFile, 0, none, 2, "File not found", 0, 0);
    save("save: missing folder", PathSetup::MissingFolder, 0, none, 3, "Invalid filename", 0, 0);
    save("save: regular file used as folder", PathSetup::FileOnPath, 0, none, 3, "Invalid filename",
         0, 0);
    save("save: folder named ATTACK.OUT", PathSetup::Folder, 0, none, 5, "File access denied", 0,
         0);
    save("save: read-only file", PathSetup::ReadOnlyFile, 0, none, 5, "File access denied", 0, 0);
    // Shares code 5 with "File access denied", but comes from an unlisted status and so has the
    // numbered text. Comparing both code and message keeps the two apart.
    save("save: open fails with unlisted error 5", PathSetup::File, 0,
         fail(F::Open, 0, IoStatus::OtherError(5)), 5, "I/O error 5", 0, 0);
    // Half of 9216 is 4608. Those bytes stay in the file: a failed Save does not put the old ones
    // back, and it does not go on to the scenario region.
    save("save: short write of squad region", PathSetup::File, 0,
         cut(F::Write, 0, FaultyFileIo::Half), 101, "Disk full", 4608, 0);
    // The squad region is complete at 9216 bytes, and 16343 of the scenario region's 16344 bytes
    // are in the file.
    save("save: short write of scenario region", PathSetup::File, 0,
         cut(F::Write, 1, FaultyFileIo::OneLess), 101, "Disk full", 9216, 16343);
    // Unlike the short writes above, a failed write puts nothing in the file, so the count for its
    // region is 0.
    save("save: disk full on squad region", PathSetup::File, 0, fail(F::Write, 0, diskFull), 101,
         "Disk full", 0, 0);
    save("save: disk full on scenario region", PathSetup::File, 0, fail(F::Write, 1, diskFull), 101,
         "Disk full", 9216, 0);
    // The squad region is written before the seek to the scenario region, which is why it is
    // already in the file when that seek fails.
    save("save: seek to scenario region fails", PathSetup::File, 0,
         fail(F::Seek, 1, IoStatus::OtherError(22)), 22, "I/O error 22", 9216, 0);
    save("save: write fails with unlisted error 1234", PathSetup::File, 0,
         fail(F::Write, 0, IoStatus::OtherError(1234)), 1234, "I/O error 1234", 0, 0);
    // Both regions are in the file, but the caller must still hear of the failed close.
    save("save: close fails with unlisted error 5", PathSetup::File, 0,
         fail(F::Close, 0, IoStatus::OtherError(5)), 5, "I/O error 5", 9216, 16344);
    // The size is asked for before the first write, so a failure here leaves the file untouched.
    save("save: size query fails with unlisted error 75", PathSetup::File, 0,
         fail(F::Size, 0, IoStatus::OtherError(75)), 75, "I/O error 75", 0, 0);
    // Both regions went out to the file; only the device could not take them.
    save("save: sync finds the disk full", PathSetup::File, 0, fail(F::Sync, 0, diskFull), 101,
         "Disk full", 9216, 16344);
    save("save: sync fails with unlisted error 5", PathSetup::File, 0,
         fail(F::Sync, 0, IoStatus::OtherError(5)), 5, "I/O error 5", 9216, 16344);
    save("save: FIFO", PathSetup::Fifo, 0, none, 5, denied, 0, 0);
    save("save: socket", PathSetup::Socket, 0, none, 5, denied, 0, 0);
    save("save: link to /dev/zero", PathSetup::ZeroLink, 0, none, 5, denied, 0, 0);
    // This device can be opened but answers writes with "no space". Code 5 and not 101 shows that
    // it was refused before a write was tried.
    save("save: link to /dev/full", PathSetup::FullLink, 0, none, 5, denied, 0, 0);
    save("save: link to /dev/ptmx", PathSetup::TerminalLink, 0, none, 5, denied, 0, 0);
}

// One body for all three operations. It prepares the path, runs the load or save with the armed
// fault, then checks the error, the descriptors, the tables and what is now at the path.
void TableFilesTest::loadAndSave() {
    QFETCH(Operation, operation);
    QFETCH(PathSetup, setup);
    QFETCH(int, fileSize);
    QFETCH(Injection, injection);
    QFETCH(int, code);
    QFETCH(QString, message);
    QFETCH(bool, squadLoaded);
    QFETCH(bool, scenarioLoaded);
    QFETCH(int, squadWritten);
    QFETCH(int, scenarioWritten);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const Bytes sample = sample::MakeSampleFile();
    Bytes original = sample;
    // 0 means the sample is not cut. A really empty file can't be asked for in this table.
    if (fileSize > 0) {
        original.resize(static_cast<std::size_t>(fileSize));
    }
    const std::string path =
        testfiles::PreparePath(dir.path().toStdString(), "ATTACK.OUT", setup, original);

    // Garbage in the tables that Load must clear, and new tables for Save whose every byte
    // differs from the file's, so the file shows exactly how much of each was written.
    SquadTableBytes squad;
    ScenarioTableBytes scenario;
    // Neither pattern is zero, so a table that Load left alone can't pass for a cleared one.
    squad.fill(0xA5);
    scenario.fill(0x5A);
    // Taken from the full sample, not from original, which may be cut: in a file of 57299 bytes
    // the copy of the squad region would run past the end.
    const auto oldSquad = Region<kSquadTableSize>(sample, kSquadTableOffset);
    const auto oldScenario = Region<kScenarioTableSize>(sample, kScenarioTableOffset);
    const SquadTableBytes newSquad = Inverted(oldSquad);
    const ScenarioTableBytes newScenario = Inverted(oldScenario);

    FaultyFileIo io;
    injection.ArmOn(io);
    // Taken after the setup and just before the call, so a change in the number means a descriptor
    // the call left open.
    const std::size_t descriptors = testfiles::OpenDescriptorCount();
    int gotCode = 0;
    QString gotMessage;
    std::string gotPath;
    try {
        // Limits the wait if a FIFO or device is opened by mistake. It covers the call alone and
        // is gone before the checks below start.
        const testfiles::HangGuard guard;
        if (operation == Operation::Save) {
            SaveTables(path, newSquad, newScenario, io);
        } else {
            LoadTables(path, squad, scenario, io,
                       operation == Operation::Load ? OpenMode::ReadWrite : OpenMode::ReadOnly);
        }
    } catch (const IoError& error) {
        // The values are stored and compared after the try block, so rows with and without an
        // error go through the same checks. Code 0 with an empty message and path stands for
        // "nothing was thrown".
        gotCode = error.code();
        gotMessage = QString::fromStdString(error.message());
        gotPath = error.path();
    }
    QCOMPARE(gotMessage, message);
    QCOMPARE(gotCode, code);
    QCOMPARE(gotPath, code == 0 ? std::string() : path);
    QCOMPARE(testfiles::OpenDescriptorCount(), descriptors);
    if (injection.how != Injection::How::None) {
        QVERIFY(io.fired());
    }
    if (testfiles::IsSpecialFile(setup)) {
        // Refused at the open: nothing was read from it or written to it.
        QCOMPARE(io.log().size(), std::size_t{1});
    }

    if (operation != Operation::Save) {
        // An empty pair of braces gives a table of zeros. A region that could not be read must end
        // that way, neither with the old 0xA5 fill nor partly loaded.
        QVERIFY(squad == (squadLoaded ? oldSquad : SquadTableBytes{}));
        QVERIFY(scenario == (scenarioLoaded ? oldScenario : ScenarioTableBytes{}));
    }

    namespace fs = std::filesystem;
    // The checks depend on what was set up at the path. There is no default case, so a compiler
    // that warns about switches can point out a new PathSetup value.
    switch (setup) {
        case PathSetup::File:
        case PathSetup::ReadOnlyFile: {
            // Starts from the file as it was before the call. For loads both counts are 0, so this
            // also checks that loading changes nothing in the file.
            Bytes expected = original;
            Overwrite(expected, kSquadTableOffset, newSquad,
                      static_cast<std::size_t>(squadWritten));
            Overwrite(expected, kScenarioTableOffset, newScenario,
                      static_cast<std::size_t>(scenarioWritten));
            const QString difference = Difference(testfiles::ReadFile(path), expected);
            QVERIFY2(difference.isEmpty(), qPrintable(difference));
            break;
        }
        case PathSetup::Folder:
            // A refused call must leave the folder in place and not replace it with a file.
            QVERIFY(fs::is_directory(path));
            break;
        case PathSetup::Fifo:
        case PathSetup::Socket:
        case PathSetup::ZeroLink:
        case PathSetup::RandomLink:
        case PathSetup::FullLink:
        case PathSetup::TerminalLink:
            // There are no contents to compare, and reading a FIFO or /dev/zero here could hang.
            // The log check above already shows that nothing was written.
            break;
        case PathSetup::MissingFile:
        case PathSetup::MissingFolder:
        case PathSetup::FileOnPath:
        case PathSetup::OverlongName: {
            std::error_code unreachable;  // an overlong name cannot even be looked up
            // Neither Load nor Save may create the file. The overload with an error code is used
            // because the other one throws when the lookup itself fails.
            QVERIFY(!fs::exists(path, unreachable));
            break;
        }
    }
}

namespace {

// What happens to ATTACK.OUT between a load and the Save that follows it.
enum class Change { CutTo, ReplacedByShortFile, ReplacedByFifo, ReplacedByZeroLink };

}  // namespace

// Stands here and not with the others at the top because Change is declared just above.
Q_DECLARE_METATYPE(Change)

void TableFilesTest::saveAfterTheFileChanged_data() {
    // Each row changes the file after a good load and gives the result of the Save that follows.
    // Save has to judge the file as it is now, not as it was when it was loaded.
    QTest::addColumn<Change>("change");
    QTest::addColumn<int>("size");  // the file's size after the change
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("message");

    const QString tooShort = QStringLiteral("Read beyond end of file");
    const QString denied = QStringLiteral("File access denied");
    // One byte short is enough to refuse the whole Save, even the squad region, which would still
    // fit completely.
    QTest::newRow("cut to 84239 bytes") << Change::CutTo << 84239 << 100 << tooShort;
    QTest::newRow("cut to the end of the squad region")
        << Change::CutTo << 57300 << 100 << tooShort;
    QTest::newRow("cut to 1 byte") << Change::CutTo << 1 << 100 << tooShort;
    QTest::newRow("emptied") << Change::CutTo << 0 << 100 << tooShort;
    // 70000 lies inside the scenario region, which runs from 67896 to 84240, so its start is there
    // but its end is missing.
    QTest::newRow("replaced by a 70000-byte file")
        << Change::ReplacedByShortFile << 70000 << 100 << tooShort;
    // The size is not used for a FIFO or a link; 0 just fills the column.
    QTest::newRow("replaced by a FIFO") << Change::ReplacedByFifo << 0 << 5 << denied;
    QTest::newRow("replaced by a link to /dev/zero")
        << Change::ReplacedByZeroLink << 0 << 5 << denied;
    // Long enough again: Save writes as usual.
    QTest::newRow("cut to exactly 84240 bytes") << Change::CutTo << 84240 << 0 << QString();
}

void TableFilesTest::saveAfterTheFileChanged() {
    QFETCH(Change, change);
    QFETCH(int, size);
    QFETCH(int, code);
    QFETCH(QString, message);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const std::string path = dir.filePath("ATTACK.OUT").toStdString();
    const Bytes sample = sample::MakeSampleFile();
    testfiles::WriteFile(path, sample);
    SquadTableBytes squad{};
    ScenarioTableBytes scenario{};
    LoadTables(path, squad, scenario);

    namespace fs = std::filesystem;
    // The contents expected right after the change: the first size bytes of the sample. The size
    // must not exceed the sample's, as the iterators are not checked.
    Bytes changed(sample.begin(), sample.begin() + size);
    switch (change) {
        case Change::CutTo:
            fs::resize_file(path, static_cast<std::uintmax_t>(size));
            break;
        case Change::ReplacedByShortFile: {
            // Written under another name and then renamed over the path, so the path leads to a
            // different file and not to the loaded one cut short.
            const std::string other = dir.filePath("other").toStdString();
            testfiles::WriteFile(other, changed);
            fs::rename(other, path);
            break;
        }
        case Change::ReplacedByFifo:
        case Change::ReplacedByZeroLink:
            // The old file has to go first, because a FIFO or a link can't be created under a name
            // that exists.
            fs::remove(path);
            testfiles::MakeSpecialFile(
                path, change == Change::ReplacedByFifo ? PathSetup::Fifo : PathSetup::ZeroLink);
            break;
    }

    // Edited tables, so anything written would show.
    const SquadTableBytes newSquad = Inverted(squad);
    const ScenarioTableBytes newScenario = Inverted(scenario);
    // No fault is armed; the errors in these rows come from the real file, and the log is used to
    // look for writes.
    FaultyFileIo io;
    const std::size_t descriptors = testfiles::OpenDescriptorCount();
    int gotCode = 0;
    QString gotMessage;
    try {
        const testfiles::HangGuard guard;
        SaveTables(path, newSquad, newScenario, io);
    } catch (const IoError& error) {
        gotCode = error.code();
        gotMessage = QString::fromStdString(error.message());
        QCOMPARE(error.path(), path);
    }
    QCOMPARE(gotMessage, message);
    QCOMPARE(gotCode, code);
    QCOMPARE(testfiles::OpenDescriptorCount(), descriptors);
    for (const LoggedStep& step : io.log()) {
        // A successful Save may write. A refused one must not even try, as a write of the squad
        // region alone would leave old and new tables mixed in one file.
        QVERIFY2(code == 0 || step.step != FileStep::Write, "a refused save wrote");
    }

    if (change == Change::ReplacedByFifo || change == Change::ReplacedByZeroLink) {
        // The FIFO or link must still be there, not replaced by a regular file. The test ends here
        // because reading from either might never finish.
        QVERIFY(fs::is_symlink(path) || fs::is_fifo(path));
        return;
    }
    // After a refusal the file must equal its changed state byte for byte; both regions are
    // expected just in the row with code 0.
    Bytes expected = changed;
    if (code == 0) {
        Overwrite(expected, kSquadTableOffset, newSquad, kSquadTableSize);
        Overwrite(expected, kScenarioTableOffset, newScenario, kScenarioTableSize);
    }
    const QString difference = Difference(testfiles::ReadFile(path), expected);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
}

// Several system errors share one code and text, as with the five that all read "File access
// denied". Errors without such a row keep their own number, and the numbers given here are those
// of Linux.
void TableFilesTest::systemErrors_data() {
    QTest::addColumn<int>("error");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("message");

    // The conditions a step can meet on a real system, as the user reads them.
    QTest::newRow("ENOENT") << ENOENT << 2 << "File not found";
    QTest::newRow("ENOTDIR") << ENOTDIR << 3 << "Invalid filename";
    QTest::newRow("ENAMETOOLONG") << ENAMETOOLONG << 3 << "Invalid filename";
    QTest::newRow("EMFILE") << EMFILE << 4 << "Too many open files";
    QTest::newRow("ENFILE") << ENFILE << 4 << "Too many open files";
    QTest::newRow("EACCES") << EACCES << 5 << "File access denied";
    QTest::newRow("EPERM") << EPERM << 5 << "File access denied";
    QTest::newRow("EROFS") << EROFS << 5 << "File access denied";
    QTest::newRow("EISDIR") << EISDIR << 5 << "File access denied";
    QTest::newRow("ETXTBSY") << ETXTBSY << 5 << "File access denied";
    QTest::newRow("ENOSPC at write or sync") << ENOSPC << 101 << "Disk full";
    QTest::newRow("EFBIG past the size limit") << EFBIG << 101 << "Disk full";
    QTest::newRow("EEXIST at a backup's new name") << EEXIST << 80 << "File exists";
    // No row of the table: the code and the system's own text.
    QTest::newRow("EIO at write-back") << EIO << 5 << "I/O error 5: Input/output error";
    // The fallback text is "I/O error", the number, a colon and the system's description. The
    // message depends on the system's library, so the rows hold where it uses these words.
    QTest::newRow("EOVERFLOW from the size query")
        << EOVERFLOW << 75 << "I/O error 75: Value too large for defined data type";
    QTest::newRow("EBADF") << EBADF << 9 << "I/O error 9: Bad file descriptor";
    QTest::newRow("ELOOP") << ELOOP << 40 << "I/O error 40: Too many levels of symbolic links";
}

void TableFilesTest::systemErrors() {
    QFETCH(int, error);
    QFETCH(int, code);
    QFETCH(QString, message);
    // Built directly from the error number, without a file. The path is a separate field and must
    // not turn up in the message.
    const IoError thrown(StatusFromErrno(error), "some/file");
    QCOMPARE(thrown.code(), code);
    QCOMPARE(QString::fromStdString(thrown.message()), message);
    QCOMPARE(thrown.path(), std::string("some/file"));
}

void TableFilesTest::symbolicLinkLoopCarriesTheSystemText() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const std::string path = dir.filePath("ATTACK.OUT").toStdString();
    // The target is relative and so is looked up in the link's own folder, where it names the link
    // itself. Following it never reaches a file, and the system gives up with ELOOP.
    std::filesystem::create_symlink("ATTACK.OUT", path);
    SquadTableBytes squad{};
    ScenarioTableBytes scenario{};
    try {
        LoadTables(path, squad, scenario);
        QFAIL("a link to itself loaded");
    } catch (const IoError& error) {
        QCOMPARE(error.code(), ELOOP);
        // Here the system's text comes from a real failed open, whereas systemErrors passes the
        // number in by hand.
        QCOMPARE(error.message(), std::string("I/O error 40: Too many levels of symbolic links"));
        QCOMPARE(error.path(), path);
    }
}

void TableFilesTest::systemTextOnOneLine_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("line");
    // As FormatMessage gives a message: a full stop and CR LF at its end, some over lines.
    QTest::newRow("Windows message") << "The process cannot access the file.\r\n"
                                     << "The process cannot access the file";
    // The line break inside turns into a single space; the one at the end goes, together with the
    // full stop before it.
    QTest::newRow("over two lines") << "The media is\r\nwrite protected.\r\n"
                                    << "The media is write protected";
    QTest::newRow("as strerror gives it") << "Bad file descriptor"
                                          << "Bad file descriptor";
    // Nothing is left after trimming, so the result is empty and not a lone space.
    QTest::newRow("only a line break") << "\r\n"
                                       << "";
    // A full stop is removed at the end of the text alone, so the one in 0x1.2 is kept.
    QTest::newRow("a full stop inside stays") << "Error 0x1.2 failed"
                                              << "Error 0x1.2 failed";
}

void TableFilesTest::systemTextOnOneLine() {
    QFETCH(QString, text);
    QFETCH(QString, line);
    QCOMPARE(QString::fromStdString(OneLineSystemText(text.toStdString())), line);
}

// Saves the tables just as they were loaded. The comparison covers the whole file, so it also
// shows that the bytes before, between and after the two regions are left alone.
void TableFilesTest::roundTripKeepsEveryByte() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const std::string path = dir.filePath("ATTACK.OUT").toStdString();
    const Bytes original = sample::MakeSampleFile();
    testfiles::WriteFile(path, original);

    SquadTableBytes squad{};
    ScenarioTableBytes scenario{};
    LoadTables(path, squad, scenario);
    SaveTables(path, squad, scenario);
    const QString difference = Difference(testfiles::ReadFile(path), original);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
}

// The file offsets are written out as numbers and not computed, so a wrong table start or record
// size can't cancel itself out. The offset is the table's start plus record times record size plus
// field offset.
void TableFilesTest::savedFieldLandsAtItsOffset_data() {
    QTest::addColumn<bool>("squadTable");
    QTest::addColumn<int>("record");
    QTest::addColumn<int>("offset");
    QTest::addColumn<bool>("word");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("fileOffset");
    QTest::addColumn<QByteArray>("bytes");  // what the file then holds from fileOffset on

    // The length is given because QByteArray would otherwise stop at the zero byte and come out
    // empty.
    QTest::newRow("squad 0 mask byte 0")
        << true << 0 << 0 << false << 0x00 << 48084 << QByteArray("\x00", 1);
    // 48084 + 100 * 12 + 4 = 49288. The word 0x0312 is stored low byte first, as 12 03.
    QTest::newRow("squad 100 X as a word")
        << true << 100 << 4 << true << 0x0312 << 49288 << QByteArray("\x12\x03");
    // 48084 + 767 * 12 + 11 = 57299, the last byte of the squad region.
    QTest::newRow("squad 767 last byte")
        << true << 767 << 11 << false << 0x00 << 57299 << QByteArray("\x00", 1);
    QTest::newRow("scenario 0 map")
        << false << 0 << 2 << false << 0x7D << 67898 << QByteArray("\x7D");
    // 67896 + 5 * 24 + 7 = 68023. The word starts at an odd offset, so field access can't rely on
    // alignment.
    QTest::newRow("scenario 5 ENTD 0x01F3")
        << false << 5 << 7 << true << 0x01F3 << 68023 << QByteArray("\xF3\x01");
    QTest::newRow("scenario 499 next scenario")
        << false << 499 << 18 << true << 0x0100 << 79890 << QByteArray("\x00\x01", 2);
    // 67896 + 680 * 24 + 23 = 84239, the last byte Save needs the file to have.
    QTest::newRow("scenario 680 last byte")
        << false << 680 << 23 << false << 0x00 << 84239 << QByteArray("\x00", 1);
}

void TableFilesTest::savedFieldLandsAtItsOffset() {
    QFETCH(bool, squadTable);
    QFETCH(int, record);
    QFETCH(int, offset);
    QFETCH(bool, word);
    QFETCH(int, value);
    QFETCH(int, fileOffset);
    QFETCH(QByteArray, bytes);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const std::string path = dir.filePath("ATTACK.OUT").toStdString();
    const Bytes original = sample::MakeSampleFile();
    testfiles::WriteFile(path, original);

    SquadTableBytes squad{};
    ScenarioTableBytes scenario{};
    LoadTables(path, squad, scenario);
    // Words are stored from this value as it is; for the byte rows it is narrowed once more below,
    // and their values all fit in 8 bits.
    const auto field = static_cast<std::uint16_t>(value);
    if (squadTable && word) {
        SetWord(squad, record, offset, field);
    } else if (squadTable) {
        SetByte(squad, record, offset, static_cast<std::uint8_t>(field));
    } else if (word) {
        SetWord(scenario, record, offset, field);
    } else {
        SetByte(scenario, record, offset, static_cast<std::uint8_t>(field));
    }
    SaveTables(path, squad, scenario);

    Bytes expected = original;
    // Changes just the one or two bytes of the field. Any other difference in the saved file then
    // fails the comparison.
    Overwrite(expected, static_cast<std::size_t>(fileOffset), bytes,
              static_cast<std::size_t>(bytes.size()));
    // If the sample already held this value, a Save that did nothing would pass too.
    QVERIFY2(expected != original, "the row must change the sample");
    const QString difference = Difference(testfiles::ReadFile(path), expected);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
}

// Checks the byte order in both directions, against the raw bytes and not against the matching
// setter, as two functions with the same wrong order would agree with each other.
void TableFilesTest::twoByteFieldsAreLittleEndian() {
    SquadTableBytes squad{};
    ScenarioTableBytes scenario{};
    SetWord(squad, 3, 4, 0x01F3);
    SetWord(scenario, 3, 7, 0x01F3);
    QCOMPARE(squad[3 * 12 + 4], std::uint8_t{0xF3});
    QCOMPARE(squad[3 * 12 + 5], std::uint8_t{0x01});
    QCOMPARE(scenario[3 * 24 + 7], std::uint8_t{0xF3});
    QCOMPARE(scenario[3 * 24 + 8], std::uint8_t{0x01});

    squad[9 * 12 + 10] = 0x34;
    squad[9 * 12 + 11] = 0x12;
    // Both bytes are above 0x7F. Reading them through a signed type would spill set bits into the
    // high half and spoil the 0xFEFF.
    scenario[9 * 24 + 22] = 0xFF;
    scenario[9 * 24 + 23] = 0xFE;
    QCOMPARE(GetWord(squad, 9, 10), std::uint16_t{0x1234});
    QCOMPARE(GetWord(scenario, 9, 22), std::uint16_t{0xFEFF});
}

// For each table, inside means that all bytes of the field lie within one record. A word needs two
// bytes, so its last valid offset is one lower than a byte's: 10 for squads and 22 for scenarios.
void TableFilesTest::fieldBounds_data() {
    QTest::addColumn<bool>("squadTable");
    QTest::addColumn<int>("record");
    QTest::addColumn<int>("offset");
    QTest::addColumn<bool>("word");
    QTest::addColumn<bool>("inside");

    QTest::newRow("squad first byte") << true << 0 << 0 << false << true;
    QTest::newRow("squad last byte") << true << 767 << 11 << false << true;
    QTest::newRow("squad last word") << true << 767 << 10 << true << true;
    QTest::newRow("squad record -1") << true << -1 << 0 << false << false;
    QTest::newRow("squad record 768") << true << 768 << 0 << false << false;
    QTest::newRow("squad offset -1") << true << 5 << -1 << false << false;
    QTest::newRow("squad offset 12") << true << 5 << 12 << false << false;
    // Bytes 11 and 12 would both be inside the table, but the second belongs to record 6, so this
    // must be refused as well.
    QTest::newRow("squad word across records") << true << 5 << 11 << true << false;
    QTest::newRow("scenario first byte") << false << 0 << 0 << false << true;
    QTest::newRow("scenario last word") << false << 680 << 22 << true << true;
    QTest::newRow("scenario record 681") << false << 681 << 0 << false << false;
    QTest::newRow("scenario record -1") << false << -1 << 2 << true << false;
    QTest::newRow("scenario offset 24") << false << 5 << 24 << false << false;
    QTest::newRow("scenario word across records") << false << 5 << 23 << true << false;
    // The first byte is the last of the table, index 16343, and the second would be index 16344,
    // past its end.
    QTest::newRow("scenario word past the end") << false << 680 << 23 << true << false;
}

namespace {

// Writes a field, reads it back and checks that it landed at record * size + offset; or,
// outside the table, that both calls throw and nothing changes.
template <typename Table>
void CheckField(int record, int offset, bool word, bool inside, std::size_t recordSize) {
    Table table{};
    // The two halves differ, so swapped bytes would show. The byte value equals the low half of
    // the word, which lets both kinds share the first expected byte.
    const std::uint16_t value = word ? 0xBEEF : 0x00EF;
    const auto set = [&] {
        if (word) {
            SetWord(table, record, offset, value);
        } else {
            SetByte(table, record, offset, static_cast<std::uint8_t>(value));
        }
    };
    const auto get = [&] {
        // Both branches give a 16-bit value, so the result compares directly with value.
        return word ? GetWord(table, record, offset)
                    : std::uint16_t{GetByte(table, record, offset)};
    };
    if (!inside) {
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, set());
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, get());
        // The bounds have to be checked before the first byte is stored. Otherwise a word across
        // two records could leave its low byte behind before the exception.
        QVERIFY(table == Table{});
        return;
    }
    set();
    QCOMPARE(get(), value);
    Table expected{};
    const std::size_t at =
        static_cast<std::size_t>(record) * recordSize + static_cast<std::size_t>(offset);
    // The low byte of 0xBEEF comes first, and the high byte follows below for words. For record 5
    // and offset 10 of a squad the index is 5 * 12 + 10 = 70.
    expected[at] = 0xEF;
    if (word) {
        expected[at + 1] = 0xBE;
    }
    // Compares the whole table and not just the field, so a write that also touched a neighbour is
    // found.
    QVERIFY(table == expected);
}

}  // namespace

// The record size is passed separately because CheckField computes the expected index itself and
// can't take it from the table type. A failed check returns from CheckField alone, so nothing may
// follow these calls that relies on its success.
void TableFilesTest::fieldBounds() {
    QFETCH(bool, squadTable);
    QFETCH(int, record);
    QFETCH(int, offset);
    QFETCH(bool, word);
    QFETCH(bool, inside);
    if (squadTable) {
        CheckField<SquadTableBytes>(record, offset, word, inside, kSquadRecordSize);
    } else {
        CheckField<ScenarioTableBytes>(record, offset, word, inside, kScenarioRecordSize);
    }
}

QTEST_GUILESS_MAIN(TableFilesTest)
#include "tst_tablefiles.moc"
