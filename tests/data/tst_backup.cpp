// The backup copy of the data file: its name, a copy that reads back equal, a second copy
// in the same second that never replaces the first, the newest ten kept, every step of it
// failed in turn (nothing of the copy left, the error naming the backup), and a folder
// the user may not write, on the system's files as an ordinary user.

#include <sys/stat.h>

#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <string>
#include <vector>

#include "childprocess.h"
#include "data/backup.h"
#include "data/writeturn.h"
#include "faultyfileio.h"
#include "forwardingfileio.h"
#include "memoryfileio.h"
#include "testfiles.h"

using namespace corvane;
using Bytes = std::vector<std::uint8_t>;

namespace {

const std::string kFolder = "/game";
const std::string kDataFile = "/game/ATTACK.OUT";
constexpr BackupTime kTime{2027, 1, 4, 21, 6, 48};
const std::string kBackupName = "ATTACK.OUT.20270104-210648.bak";

Bytes SomeFile() {
    Bytes bytes(200000);  // more than one piece of the copy
    for (std::size_t k = 0; k < bytes.size(); ++k) {
        bytes[k] = static_cast<std::uint8_t>(k * 7 + k / 251);
    }
    return bytes;
}

std::vector<std::string> Entries(FileIo& io, const std::string& folder) {
    std::vector<std::string> names;
    if (!io.ListFolder(folder, names).ok()) {
        return {"(folder not listed)"};
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::string BackUp(FileIo& io, const std::string& path, const BackupTime& time = kTime) {
    WriteTurn turn(path, io);
    return turn.Backup(time);
}

// Files whose new files (the backup's temporary file) store one byte wrong in their first
// write and report success: a device that loses data unnoticed.
class GarblingFileIo final : public ForwardingFileIo {
public:
    using ForwardingFileIo::ForwardingFileIo;
    IoStatus Create(const std::string& path, int& handle) override {
        const IoStatus status = ForwardingFileIo::Create(path, handle);
        garbled_ = status.ok() ? handle : -1;
        return status;
    }
    IoStatus Write(int handle, const std::uint8_t* buffer, std::size_t size,
                   std::size_t& done) override {
        if (handle != garbled_ || size == 0) {
            return ForwardingFileIo::Write(handle, buffer, size, done);
        }
        garbled_ = -1;
        std::vector<std::uint8_t> wrong(buffer, buffer + size);
        wrong[size / 2] ^= 0x10;
        return ForwardingFileIo::Write(handle, wrong.data(), size, done);
    }

private:
    int garbled_ = -1;
};

}  // namespace

class BackupTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void namesOfBackups_data();
    void namesOfBackups();
    void theCopyReadsBackEqual();
    void aSecondCopyInTheSameSecondTakesTheNextName();
    void theNewestTenStay();
    void aCopyThatReadsBackWrongIsRefused();
    void everyFailedStepLeavesNothing();
    void systemFilesNeverReplaceAName();
    void aFolderTheUserMayNotWriteStopsTheCopy();

private:
    MemoryFileIo files_;
    Bytes original_;
};

void BackupTest::init() {
    files_ = MemoryFileIo();
    original_ = SomeFile();
    files_.Put(kDataFile, original_);
}

void BackupTest::namesOfBackups_data() {
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("stamp");  // empty: not a backup of ATTACK.OUT
    QTest::addColumn<int>("sequence");
    QTest::newRow("first of its second") << kBackupName.c_str() << "20270104-210648" << 1;
    QTest::newRow("third of its second") << "ATTACK.OUT.20270104-210648-3.bak"
                                         << "20270104-210648" << 3;
    QTest::newRow("twelfth sorts after the second") << "ATTACK.OUT.20270104-210648-12.bak"
                                                    << "20270104-210648" << 12;
    QTest::newRow("another case") << "attack.out.20270104-210648.bak"
                                  << "" << 0;
    QTest::newRow("another file") << "ATTACK.OUT2.20270104-210648.bak"
                                  << "" << 0;
    QTest::newRow("sequence one written") << "ATTACK.OUT.20270104-210648-1.bak"
                                          << "" << 0;
    QTest::newRow("leading zero") << "ATTACK.OUT.20270104-210648-02.bak"
                                  << "" << 0;
    QTest::newRow("short stamp") << "ATTACK.OUT.2027014-210648.bak"
                                 << "" << 0;
    QTest::newRow("letter in stamp") << "ATTACK.OUT.2027010x-210648.bak"
                                     << "" << 0;
    QTest::newRow("no dash") << "ATTACK.OUT.20270104_210648.bak"
                             << "" << 0;
    QTest::newRow("temporary") << "ATTACK.OUT.bak.tmp"
                               << "" << 0;
    QTest::newRow("kept by hand") << "ATTACK.OUT.20270104-210648.bak.old"
                                  << "" << 0;
    QTest::newRow("the file itself") << "ATTACK.OUT"
                                     << "" << 0;
}

void BackupTest::namesOfBackups() {
    QFETCH(QString, entry);
    QFETCH(QString, stamp);
    QFETCH(int, sequence);
    const std::optional<BackupOrder> order = ReadBackupName("ATTACK.OUT", entry.toStdString());
    QCOMPARE(order.has_value(), !stamp.isEmpty());
    if (order) {
        QCOMPARE(QString::fromStdString(order->stamp), stamp);
        QCOMPARE(order->sequence, sequence);
        QCOMPARE(BackupName("ATTACK.OUT", kTime, sequence), entry.toStdString());
    }
}

void BackupTest::theCopyReadsBackEqual() {
    const std::string made = BackUp(files_, kDataFile);
    QCOMPARE(made, kFolder + "/" + kBackupName);
    QVERIFY(*files_.Find(made) == original_);
    QVERIFY(*files_.Find(kDataFile) == original_);
    QCOMPARE(Entries(files_, kFolder), (std::vector<std::string>{"ATTACK.OUT", kBackupName}));
    QCOMPARE(files_.OpenCount(), std::size_t{0});
}

void BackupTest::aSecondCopyInTheSameSecondTakesTheNextName() {
    const std::string first = BackUp(files_, kDataFile);
    Bytes changed = original_;
    changed[100] ^= 0xFF;
    files_.Put(kDataFile, changed);
    const std::string second = BackUp(files_, kDataFile);
    QCOMPARE(second, kFolder + "/ATTACK.OUT.20270104-210648-2.bak");
    QVERIFY(*files_.Find(first) == original_);
    QVERIFY(*files_.Find(second) == changed);
}

// Ten backups made before, one of them in the same second as the new one, and names near
// the pattern that are not backups of this file: the oldest backup goes, nothing else.
void BackupTest::theNewestTenStay() {
    std::vector<std::string> older;
    for (int day = 1; day <= 9; ++day) {
        older.push_back(BackupName("ATTACK.OUT", {2026, 12, day, 10, 0, 0}));
    }
    older.push_back(kBackupName);
    const std::vector<std::string> strangers = {
        "ATTACK.OUT.19990101-000000.bak.old", "attack.out.19990101-000000.bak",
        "OTHER.OUT.19990101-000000.bak", "ATTACK.OUT.1999-01-01.bak"};
    for (const std::string& name : older) {
        files_.Put(kFolder + "/" + name, {1, 2, 3});
    }
    for (const std::string& name : strangers) {
        files_.Put(kFolder + "/" + name, {4});
    }
    const std::string made = BackUp(files_, kDataFile);
    QCOMPARE(made, kFolder + "/ATTACK.OUT.20270104-210648-2.bak");

    std::vector<std::string> expected = {"ATTACK.OUT", "ATTACK.OUT.20270104-210648-2.bak"};
    expected.insert(expected.end(), older.begin() + 1, older.end());
    expected.insert(expected.end(), strangers.begin(), strangers.end());
    std::sort(expected.begin(), expected.end());
    QCOMPARE(Entries(files_, kFolder), expected);
}

void BackupTest::aCopyThatReadsBackWrongIsRefused() {
    GarblingFileIo io(files_);
    try {
        BackUp(io, kDataFile);
        QFAIL("a wrong copy was kept");
    } catch (const IoError& error) {
        QCOMPARE(error.kind(), IoErrorKind::BackupMismatch);
        QCOMPARE(error.code(), 102);
        QCOMPARE(error.message(), std::string("Backup copy differs from the file"));
        QCOMPARE(error.path(), kFolder + "/" + kBackupName);
    }
    QCOMPARE(Entries(files_, kFolder), std::vector<std::string>{"ATTACK.OUT"});
    QVERIFY(*files_.Find(kDataFile) == original_);
}

// A clean copy logs its steps; each is then failed in turn. A failure in the copy stops it
// with an error naming the backup's path and leaves the folder as it was; one deleting a
// leftover temporary file or an old backup is no failure of the copy.
void BackupTest::everyFailedStepLeavesNothing() {
    for (int day = 1; day <= 10; ++day) {
        files_.Put(kFolder + "/" + BackupName("ATTACK.OUT", {2026, 12, day, 10, 0, 0}), {1});
    }
    MemoryFileIo before = files_;
    std::vector<LoggedStep> clean;
    {
        FaultyFileIo io(files_);
        BackUp(io, kDataFile);
        clean = io.log();
    }
    QVERIFY(std::any_of(clean.begin(), clean.end(),
                        [](const LoggedStep& s) { return s.step == FileStep::Rename; }));

    int failures = 0;
    for (const LoggedStep& target : clean) {
        for (const bool shortTransfer : {false, true}) {
            // A short read of the data file is its end, which the system's reads give only
            // there: the walk shortens only the copy's own reads and writes.
            const bool transfers = target.step == FileStep::Write ||
                                   (target.step == FileStep::Read && target.path != kDataFile);
            if (shortTransfer && !transfers) {
                continue;
            }
            const QByteArray what = QByteArray(FileStepName(target.step)) + " #" +
                                    QByteArray::number(static_cast<int>(target.occurrence)) + " " +
                                    target.path.c_str() + (shortTransfer ? " short" : "");
            files_ = before;
            FaultyFileIo io(files_);
            if (shortTransfer) {
                io.ArmShort(target.step, target.occurrence);
            } else {
                io.Arm(target.step, target.occurrence, IoStatus::OtherError(1234));
            }
            // Deleting a leftover or an old backup, listing the folder for the old ones and
            // ending the turn are no part of the copy.
            const bool harmless = target.step == FileStep::Remove ||
                                  (target.step == FileStep::List && target.occurrence > 0) ||
                                  (target.step == FileStep::Close && target.path == kDataFile);
            // A short read at the end of the backup brings what there is: no failure.
            const bool mayBeHarmless = harmless || (shortTransfer && target.step == FileStep::Read);
            try {
                WriteTurn turn(kDataFile, io);
                const std::string made = turn.Backup(kTime);
                QVERIFY2(mayBeHarmless, what.constData());
                QVERIFY2(*files_.Find(made) == original_, what.constData());
            } catch (const IoError& error) {
                QVERIFY2(!harmless, what.constData());
                ++failures;
                const bool readingTheFile = target.path == kDataFile;
                QCOMPARE(error.path(), readingTheFile ? kDataFile : kFolder + "/" + kBackupName);
                if (!readingTheFile) {
                    QCOMPARE(QString::fromStdString(error.details()),
                             QStringLiteral("ATTACK.OUT was not written: its backup copy could "
                                            "not be made."));
                }
                const IoErrorKind expected = !shortTransfer ? IoErrorKind::Other
                                             : target.step == FileStep::Write
                                                 ? IoErrorKind::DiskFull
                                                 : IoErrorKind::BackupMismatch;
                QVERIFY2(error.kind() == expected, what.constData());
                QVERIFY2(Entries(files_, kFolder) == Entries(before, kFolder), what.constData());
            }
            QVERIFY2(io.fired(), what.constData());
            QVERIFY2(*files_.Find(kDataFile) == original_, what.constData());
            QCOMPARE(files_.OpenCount(), std::size_t{0});
        }
    }
    QVERIFY(failures > 5);
}

// On the system's files: the copy, a second one in the same second, and a rename onto a
// name that is taken, which leaves both files as they were.
void BackupTest::systemFilesNeverReplaceAName() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const std::string folder = dir.path().toStdString();
    const std::string data = folder + "/ATTACK.OUT";
    testfiles::WriteFile(data, original_);
    FileIo& io = SystemFileIo();

    const std::string first = BackUp(io, data);
    QCOMPARE(first, folder + "/" + kBackupName);
    QVERIFY(testfiles::ReadFile(first) == original_);
    const std::string second = BackUp(io, data);
    QCOMPARE(second, folder + "/ATTACK.OUT.20270104-210648-2.bak");
    QVERIFY(testfiles::ReadFile(second) == original_);

    testfiles::WriteFile(folder + "/other", {9, 9});
    const IoStatus renamed = io.Rename(folder + "/other", first);
    QVERIFY(renamed.kind == IoErrorKind::FileExists);
    QCOMPARE(renamed.code, 80);
    QVERIFY(testfiles::ReadFile(first) == original_);
    QVERIFY(testfiles::ReadFile(folder + "/other") == (Bytes{9, 9}));
    int handle = -1;
    QVERIFY(io.Create(first, handle).kind == IoErrorKind::FileExists);
    const std::vector<std::string> expected = {"ATTACK.OUT", "ATTACK.OUT.20270104-210648-2.bak",
                                               kBackupName, "other"};
    QCOMPARE(Entries(io, folder), expected);
}

// A data file anyone may write in a folder nobody but its owner may change: the copy is
// refused (the suite runs as root, so the check runs as an ordinary user in a child).
void BackupTest::aFolderTheUserMayNotWriteStopsTheCopy() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const std::string folder = dir.path().toStdString() + "/game";
    QVERIFY(::mkdir(folder.c_str(), 0755) == 0);
    const std::string data = folder + "/ATTACK.OUT";
    testfiles::WriteFile(data, original_);
    QVERIFY(::chmod(data.c_str(), 0666) == 0);
    QVERIFY(::chmod(dir.path().toUtf8().constData(), 0755) == 0);
    QVERIFY(::chmod(folder.c_str(), 0555) == 0);

    constexpr int kRefused = 0;
    const ChildEnd end = RunInChild([&] {
        if (!DropRootInChild()) {
            return 10;
        }
        try {
            BackUp(SystemFileIo(), data);
            return 11;
        } catch (const IoError& error) {
            if (error.kind() != IoErrorKind::AccessDenied) {
                return 12;
            }
            return error.path() == folder + "/" + kBackupName ? kRefused : 13;
        }
    });
    ::chmod(folder.c_str(), 0755);
    QVERIFY2(end.exited && end.status == kRefused, end.Describe().c_str());
    QVERIFY(testfiles::ReadFile(data) == original_);
    QCOMPARE(Entries(SystemFileIo(), folder), (std::vector<std::string>{"ATTACK.OUT"}));
}

QTEST_GUILESS_MAIN(BackupTest)
#include "tst_backup.moc"
