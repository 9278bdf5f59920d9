// The backup before a session's first Save: one copy of the file as it stood before that
// Save, none at the next Save, another after each new start-up (Start, Reload), the newest
// ten kept, none when turned off, and a folder that refuses the copy stopping the Save with
// nothing written and every edit kept.

#include <QTest>
#include <algorithm>
#include <string>
#include <vector>

#include "data/backup.h"
#include "memoryfileio.h"
#include "model/editingsession.h"
#include "samplegen.h"

using namespace corvane;
using Bytes = std::vector<std::uint8_t>;

namespace {

const std::string kFolder = "/game";
const std::string kDataFile = "/game/ATTACK.OUT";
constexpr std::size_t kPortrait0 = kScenarioTableOffset + 13;  // scenario 0's portrait

// The backups of ATTACK.OUT in the folder, oldest first, by the name's order.
std::vector<std::string> Backups(MemoryFileIo& files) {
    std::vector<std::string> names;
    files.ListFolder(kFolder, names);
    std::vector<std::pair<BackupOrder, std::string>> backups;
    for (const std::string& name : names) {
        if (const auto order = ReadBackupName("ATTACK.OUT", name)) {
            backups.emplace_back(*order, kFolder + "/" + name);
        }
    }
    std::sort(backups.begin(), backups.end());
    std::vector<std::string> paths;
    for (const auto& backup : backups) {
        paths.push_back(backup.second);
    }
    return paths;
}

}  // namespace

class SessionBackupTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void theFirstSaveOfEachSessionBacksUp();
    void theEleventhBackupDropsTheOldest();
    void turnedOffThereIsNone();
    void aFolderThatRefusesTheCopyStopsTheSave();

private:
    // Changes scenario 0's portrait and saves; returns the file as it was before.
    Bytes EditAndSave(EditingSession& session);

    MemoryFileIo files_;
};

void SessionBackupTest::init() {
    files_ = MemoryFileIo();
    files_.Put(kDataFile, sample::MakeSampleFile());
    files_.Put("/game/lists/music.lst", sample::NameListBytes(sample::MakeMusicNames()));
    files_.Put("/game/lists/entd.lst", sample::NameListBytes(sample::MakeEntdNames()));
    files_.Put("/game/lists/maps.lst", sample::NameListBytes(sample::MakeMapNames()));
}

Bytes SessionBackupTest::EditAndSave(EditingSession& session) {
    const Bytes before = *files_.Find(kDataFile);
    session.Choose(ScenarioField::Portrait, (session.Shown(ScenarioField::Portrait) + 1) % 256);
    if (!session.Save()) {
        throw std::runtime_error("Save wrote nothing");
    }
    return before;
}

void SessionBackupTest::theFirstSaveOfEachSessionBacksUp() {
    EditingSession session(files_);
    session.Start(kFolder);
    QVERIFY(Backups(files_).empty());  // start-up only reads
    const Bytes original = EditAndSave(session);
    std::vector<std::string> backups = Backups(files_);
    QCOMPARE(backups.size(), std::size_t{1});
    QCOMPARE(session.BackupPath(), backups[0]);
    QVERIFY(*files_.Find(backups[0]) == original);
    QVERIFY(*files_.Find(kDataFile) != original);

    EditAndSave(session);
    QCOMPARE(Backups(files_), backups);

    // Reload starts afresh: its first Save copies the file as the last Save left it.
    session.Reload();
    QVERIFY(session.BackupPath().empty());
    const Bytes beforeReload = EditAndSave(session);
    backups = Backups(files_);
    QCOMPARE(backups.size(), std::size_t{2});
    QCOMPARE(session.BackupPath(), backups[1]);
    QVERIFY(*files_.Find(backups[1]) == beforeReload);
    QVERIFY(*files_.Find(backups[0]) == original);

    // So does a new start-up, as Open Folder makes.
    session.Start(kFolder);
    const Bytes beforeStart = EditAndSave(session);
    backups = Backups(files_);
    QCOMPARE(backups.size(), std::size_t{3});
    QVERIFY(*files_.Find(backups[2]) == beforeStart);
}

void SessionBackupTest::theEleventhBackupDropsTheOldest() {
    for (int day = 1; day <= 10; ++day) {
        files_.Put(kFolder + "/" + BackupName("ATTACK.OUT", {2020, 3, day, 12, 0, 0}),
                   {static_cast<std::uint8_t>(day)});
    }
    const std::vector<std::string> older = Backups(files_);
    EditingSession session(files_);
    session.Start(kFolder);
    const Bytes original = EditAndSave(session);
    const std::vector<std::string> backups = Backups(files_);
    QCOMPARE(backups.size(), kBackupsKept);
    QVERIFY(std::find(backups.begin(), backups.end(), older.front()) == backups.end());
    QVERIFY(std::equal(older.begin() + 1, older.end(), backups.begin()));
    QVERIFY(*files_.Find(backups.back()) == original);
}

void SessionBackupTest::turnedOffThereIsNone() {
    EditingSession session(files_);
    session.SetBackups(false);
    session.Start(kFolder);
    EditAndSave(session);
    QVERIFY(Backups(files_).empty());
    QVERIFY(session.BackupPath().empty());
}

void SessionBackupTest::aFolderThatRefusesTheCopyStopsTheSave() {
    EditingSession session(files_);
    session.Start(kFolder);
    const Bytes original = *files_.Find(kDataFile);
    const auto portrait = static_cast<std::uint32_t>((original[kPortrait0] + 1) % 256);
    session.Choose(ScenarioField::Portrait, portrait);
    files_.SetFolderReadOnly(kFolder, true);
    try {
        session.Save();
        QFAIL("saved without a backup");
    } catch (const IoError& error) {
        QCOMPARE(error.kind(), IoErrorKind::AccessDenied);
        const std::string path = error.path();
        QVERIFY2(path.rfind(kDataFile + ".", 0) == 0 &&
                     ReadBackupName("ATTACK.OUT", path.substr(kFolder.size() + 1)),
                 path.c_str());
        QVERIFY(error.details().find("ATTACK.OUT was not written") != std::string::npos);
    }
    QVERIFY(*files_.Find(kDataFile) == original);
    QVERIFY(session.Unsaved());
    QCOMPARE(session.Shown(ScenarioField::Portrait), portrait);
    QCOMPARE(files_.OpenCount(), std::size_t{0});

    // The folder writable again, the next Save makes the backup and writes the kept edit.
    files_.SetFolderReadOnly(kFolder, false);
    QVERIFY(session.Save());
    QCOMPARE(Backups(files_).size(), std::size_t{1});
    QVERIFY(*files_.Find(Backups(files_)[0]) == original);
    QCOMPARE(std::uint32_t{files_.Find(kDataFile)->at(kPortrait0)}, portrait);
}

QTEST_GUILESS_MAIN(SessionBackupTest)
#include "tst_session_backup.moc"
