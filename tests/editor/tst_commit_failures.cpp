// Save and commit when the file layer fails: a save that stops on its second write, and
// a start-up that failed, after which no path may commit or write anything.

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <functional>

#include "editor/editorwindow.h"
#include "faultyfileio.h"
#include "samplegen.h"
#include "tst_commit_common.h"
#include "windowfixture.h"

using namespace corvane;
using namespace corvane::testing;

namespace {

using Fault = std::function<void(FaultyFileIo&)>;

void ClickCell(EditorWindow& window, int row, int column) {
    QTest::mouseClick(Child<QWidget>(&window, "TinyDrawGrid"), Qt::LeftButton, {},
                      QPoint(16 * column + 8, 16 * row + 8));
}

void Click(EditorWindow& window, const char* name) {
    QTest::mouseClick(Child<QWidget>(&window, name), Qt::LeftButton);
}

// Two overloads, so that bytes can be read from a const image and copied into a mutable one. The
// offset is unsigned and iterators count in a signed type, hence the cast.
FileBytes::const_iterator At(const FileBytes& file, std::size_t offset) {
    return file.begin() + static_cast<std::ptrdiff_t>(offset);
}

FileBytes::iterator At(FileBytes& file, std::size_t offset) {
    return file.begin() + static_cast<std::ptrdiff_t>(offset);
}

// Cuts the bytes of one table out of a file image. The length comes from the table type itself,
// and offset plus that length must not pass the end of the image.
template <class Table>
FileBytes Region(const FileBytes& file, std::size_t offset) {
    return {At(file, offset), At(file, offset + std::tuple_size_v<Table>)};
}

template <class Table>
FileBytes Bytes(const Table& table) {
    return {table.begin(), table.end()};
}

// The first three are produced by what is put into the scratch folder, the last by a fault armed
// in the file layer.
enum class Setup { NoListsFolder, NoMapList, ShortDataFile, ScenarioReadFails };

}  // namespace

Q_DECLARE_METATYPE(Fault)
Q_DECLARE_METATYPE(Setup)

class CommitFailuresTest : public QObject {
    Q_OBJECT

private slots:
    void failedSave_data();
    void failedSave();
    void failedStartup_data();
    void failedStartup();
};

// scenarioBytesWritten counts from the start of the scenario region. Together with
// squadRegionWritten it says how much of the failed Save must be found in the file.
void CommitFailuresTest::failedSave_data() {
    QTest::addColumn<Fault>("fault");
    QTest::addColumn<int>("scenarioBytesWritten");
    QTest::addColumn<bool>("squadRegionWritten");
    QTest::addColumn<QString>("message");

    // Steps are counted from 0: write 0 stores the squad region and write 1 the scenario region.
    // The arguments are captured by value because the fault is armed after this function has
    // returned.
    const auto fail = [](std::size_t write, IoStatus status) {
        return Fault([write, status](FaultyFileIo& io) { io.Arm(FileStep::Write, write, status); });
    };
    // Limits write 1 to the number of bytes that length returns. A write that stores too little is
    // expected to be reported as a full disk.
    const auto shortWrite = [](FaultyFileIo::ShortLength length) {
        return Fault([length](FaultyFileIo& io) { io.ArmShort(FileStep::Write, 1, length); });
    };
    const int half = static_cast<int>(kScenarioTableSize / 2);
    QTest::newRow("second write disk full")
        << fail(1, IoStatus::Failed(IoErrorKind::DiskFull)) << 0 << true << "Disk full.";
    QTest::newRow("second write other error")
        << fail(1, IoStatus::OtherError(5)) << 0 << true << "I/O error 5.";
    QTest::newRow("second write stores nothing")
        << shortWrite([](std::size_t) { return std::size_t{0}; }) << 0 << true << "Disk full.";
    QTest::newRow("second write stores half")
        << shortWrite(FaultyFileIo::Half) << half << true << "Disk full.";
    // With write 0 failing, Save must not go on to the scenario region, so neither region changes.
    QTest::newRow("first write disk full")
        << fail(0, IoStatus::Failed(IoErrorKind::DiskFull)) << 0 << false << "Disk full.";
    // Save first reads the regions back to merge another program's work: a file that can
    // no longer be read there is not written at all.
    const auto failRead = [](std::size_t read, IoStatus status) {
        return Fault([read, status](FaultyFileIo& io) { io.Arm(FileStep::Read, read, status); });
    };
    QTest::newRow("reading back fails")
        << failRead(0, IoStatus::OtherError(5)) << 0 << false << "I/O error 5.";
    QTest::newRow("reading back a folder")
        << failRead(0, IoStatus::Failed(IoErrorKind::AccessDenied)) << 0 << false
        << "File access denied.";
    // Read 1 fetches the scenario region and gets half of it. The squad region has been read in
    // full by then, yet it must not be written either.
    QTest::newRow("reading back a file cut short")
        << Fault([](FaultyFileIo& io) { io.ArmShort(FileStep::Read, 1, FaultyFileIo::Half); }) << 0
        << false << "Read beyond end of file.";
}

// Edits in the squad region and at both ends of the scenario region, a Save that fails,
// then a second Save once the fault is gone.
void CommitFailuresTest::failedSave() {
    QFETCH(Fault, fault);
    QFETCH(int, scenarioBytesWritten);
    QFETCH(bool, squadRegionWritten);
    QFETCH(QString, message);

    ScratchFolder folder;
    folder.WriteSample();
    const CapturedMessages messages;
    const FileBytes original = folder.ReadFile("ATTACK.OUT");
    FaultyFileIo io;
    // The faults count the writes of ATTACK.OUT alone; tst_backup fails the backup's.
    EditorWindow window({.folder = {}, .fileName = kDataFileName, .backup = false}, io);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto* maps = Child<PickList>(&window, "ComboBox7");

    FileBytes want = original;
    ClickCell(window, 0, 0);
    want[SquadByte(1, 0)] ^= 0x01;
    const int firstMap = (original[ScenarioByte(0, 2)] + 1) % 126;
    ChooseItem(maps, firstMap);
    want[ScenarioByte(0, 2)] = static_cast<std::uint8_t>(firstMap);
    ClickRow(Child<QListWidget>(&window, "ListBox1"), 499);
    const int lastMap = (original[ScenarioByte(499, 2)] + 1) % 126;
    ChooseItem(maps, lastMap);
    want[ScenarioByte(499, 2)] = static_cast<std::uint8_t>(lastMap);
    // The last map must lie in the second half of the region. In the row that stores half, the
    // first map then reaches the file and the last one does not, which tells a half write from a
    // full one.
    QVERIFY(ScenarioByte(499, 2) - kScenarioTableOffset >= kScenarioTableSize / 2);

    // Armed only now, so the reads made while the window starts are not counted.
    fault(io);
    Click(window, "Button9");
    // Makes sure that Save came as far as the chosen step; a fault that did not fire would test
    // nothing.
    QVERIFY(io.fired());
    QCOMPARE(messages.Texts(), QStringList{message});

    // What was written before the failure stays; the rest of the file is as it was.
    FileBytes partly = original;
    if (squadRegionWritten) {
        std::copy_n(At(want, kSquadTableOffset), kSquadTableSize, At(partly, kSquadTableOffset));
    }
    // A count of 0 copies nothing, and half brings in scenario 0's new map but not that of
    // scenario 499.
    std::copy_n(At(want, kScenarioTableOffset), scenarioBytesWritten,
                At(partly, kScenarioTableOffset));
    FileBytes saved = folder.ReadFile("ATTACK.OUT");
    QVERIFY2(saved == partly, qPrintable(Differences(partly, saved)));

    // The edits are still in the tables and on screen.
    QCOMPARE(Bytes(window.session().Squads()), (Region<SquadTableBytes>(want, kSquadTableOffset)));
    QCOMPARE(Bytes(window.session().Scenarios()),
             (Region<ScenarioTableBytes>(want, kScenarioTableOffset)));
    QCOMPARE(maps->currentIndex(), lastMap);

    // With the fault gone, Save is pressed again without any new edit: it has to write everything
    // left over from the failed attempt. The message count stays at 1, as success reports nothing.
    io.Reset();
    Click(window, "Button9");
    QCOMPARE(messages.Texts().size(), 1);
    saved = folder.ReadFile("ATTACK.OUT");
    QVERIFY2(saved == want, qPrintable(Differences(want, saved)));
}

void CommitFailuresTest::failedStartup_data() {
    QTest::addColumn<Setup>("setup");
    QTest::addColumn<QString>("message");
    QTest::newRow("no lists folder") << Setup::NoListsFolder << "Invalid filename.";
    QTest::newRow("no map list") << Setup::NoMapList << "File not found.";
    QTest::newRow("data file one byte short") << Setup::ShortDataFile << "Read beyond end of file.";
    QTest::newRow("scenario region unreadable") << Setup::ScenarioReadFails << "I/O error 5.";
}

// Whatever the user does after a failed start-up, neither the tables nor the file change:
// not by the disabled Save button, the squad slots, the editor, nor by Save's event
// arriving regardless.
void CommitFailuresTest::failedStartup() {
    QFETCH(Setup, setup);
    QFETCH(QString, message);

    ScratchFolder folder;
    FileBytes file = sample::MakeSampleFile();
    // Cut before it is written and kept that way in file, so the last comparison expects the short
    // image back.
    if (setup == Setup::ShortDataFile) {
        file.resize(kMinimumFileSize - 1);
    }
    folder.WriteFile("ATTACK.OUT", file);
    if (setup != Setup::NoListsFolder) {
        folder.WriteFile("lists/music.lst", sample::NameListBytes(sample::MakeMusicNames()));
        folder.WriteFile("lists/entd.lst", sample::NameListBytes(sample::MakeEntdNames()));
        if (setup != Setup::NoMapList) {
            folder.WriteFile("lists/maps.lst", sample::NameListBytes(sample::MakeMapNames()));
        }
    }
    const CapturedMessages messages;
    FaultyFileIo io;
    // Armed before the window exists, because its start-up does the reading; read 1 is the
    // scenario region.
    if (setup == Setup::ScenarioReadFails) {
        io.Arm(FileStep::Read, 1, IoStatus::OtherError(5));
    }
    EditorWindow window({}, io);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(messages.Texts(), QStringList{message});
    QVERIFY(!window.session().StartedUp());
    auto* save = Child<QPushButton>(&window, "Button9");
    QVERIFY(!save->isEnabled());
    // The armed fault is cleared, so it cannot be what holds back the actions below; the window
    // itself has to.
    io.Reset();

    // Taken after the failed start: whatever the tables hold now, they must hold the same at the
    // end.
    const FileBytes squads = Bytes(window.session().Squads());
    const FileBytes scenarios = Bytes(window.session().Scenarios());
    ClickCell(window, 2, 2);
    Click(window, "TntButton5");
    Click(window, "TntButton6");
    // click() does nothing on a disabled button, just like a user's press.
    save->click();
    Click(window, "Label9");
    ClickCell(window, 1, 1);
    Click(window, "Label8");
    // Emitting a signal does not ask whether its control is enabled: connected handlers run all
    // the same, so they must themselves refuse to commit or write.
    emit Child<ClickLabel>(&window, "Label9")->clicked();
    emit Child<PickList>(&window, "ComboBox8")->activated(0);
    emit save->clicked();

    QCOMPARE(messages.Texts(), QStringList{message});
    QCOMPARE(Bytes(window.session().Squads()), squads);
    QCOMPARE(Bytes(window.session().Scenarios()), scenarios);
    const FileBytes after = folder.ReadFile("ATTACK.OUT");
    QVERIFY2(after == file, qPrintable(Differences(file, after)));
    // Not even opened for writing.
    QVERIFY(std::none_of(io.log().begin(), io.log().end(), [](const LoggedStep& step) {
        return step.step == FileStep::Write || step.step == FileStep::Open;
    }));
}

QTEST_MAIN(CommitFailuresTest)
#include "tst_commit_failures.moc"
