// Save as one writer's turn: it waits for another writer and, when that one keeps the file,
// fails writing nothing and keeping every edit; a change another writer made just before the
// turn began is compared within the turn and asked about, with no question open during it.

#include <QTest>
#include <functional>
#include <string>

#include "forwardingfileio.h"
#include "memoryfileio.h"
#include "model/editingsession.h"
#include "samplegen.h"

using namespace corvane;
using Bytes = std::vector<std::uint8_t>;

namespace {

const std::string kFolder = "/game";
const std::string kDataFile = "/game/ATTACK.OUT";
constexpr std::size_t kPortrait0 = kScenarioTableOffset + 13;  // scenario 0's portrait

// The files of a MemoryFileIo, with a step run once just before the next write lock is
// taken: another writer that finished just before this one's turn.
class WriterBefore final : public ForwardingFileIo {
public:
    explicit WriterBefore(MemoryFileIo& files) : ForwardingFileIo(files) {}
    void Before(std::function<void()> step) { before_ = std::move(step); }

    IoStatus TryLockForWriting(int handle) override {
        if (before_) {
            std::exchange(before_, {})();
        }
        return ForwardingFileIo::TryLockForWriting(handle);
    }

private:
    std::function<void()> before_;
};

// Whether another writer could take the lock now.
bool LockIsFree(MemoryFileIo& files) {
    int handle = -1;
    if (!files.Open(kDataFile, OpenMode::ReadWrite, handle).ok()) {
        return false;
    }
    const bool free = files.TryLockForWriting(handle).ok();
    files.Close(handle);
    return free;
}

}  // namespace

class SaveTurnTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void aSaveKeptWaitingKeepsEveryEdit();
    void aChangeJustBeforeTheTurnIsAskedAbout_data();
    void aChangeJustBeforeTheTurnIsAskedAbout();

private:
    MemoryFileIo files_;
    Bytes original_;
};

void SaveTurnTest::init() {
    files_ = MemoryFileIo();
    original_ = sample::MakeSampleFile();
    files_.Put(kDataFile, original_);
    files_.Put("/game/lists/music.lst", sample::NameListBytes(sample::MakeMusicNames()));
    files_.Put("/game/lists/entd.lst", sample::NameListBytes(sample::MakeEntdNames()));
    files_.Put("/game/lists/maps.lst", sample::NameListBytes(sample::MakeMapNames()));
}

void SaveTurnTest::aSaveKeptWaitingKeepsEveryEdit() {
    EditingSession session(files_);
    session.Start(kFolder);
    session.SetWriteWait(std::chrono::milliseconds(10));
    const auto portrait = static_cast<std::uint32_t>((original_[kPortrait0] + 1) % 256);
    session.Choose(ScenarioField::Portrait, portrait);

    int other = -1;
    QVERIFY(files_.Open(kDataFile, OpenMode::ReadWrite, other).ok());
    QVERIFY(files_.TryLockForWriting(other).ok());
    try {
        session.Save();
        QFAIL("saved while another writer held the file");
    } catch (const IoError& error) {
        QCOMPARE(error.kind(), IoErrorKind::FileLocked);
        QCOMPARE(error.path(), kDataFile);
    }
    QVERIFY(*files_.Find(kDataFile) == original_);
    QVERIFY(session.Unsaved());
    QCOMPARE(session.Shown(ScenarioField::Portrait), portrait);
    QCOMPARE(files_.OpenCount(), std::size_t{1});

    // The other writer done, the next Save writes the kept edit.
    QVERIFY(files_.Close(other).ok());
    QVERIFY(session.Save());
    QCOMPARE(std::uint32_t{files_.Find(kDataFile)->at(kPortrait0)}, portrait);
    QVERIFY(!session.Unsaved());
    QVERIFY(LockIsFree(files_));
}

void SaveTurnTest::aChangeJustBeforeTheTurnIsAskedAbout_data() {
    QTest::addColumn<bool>("overwrite");
    QTest::newRow("overwrite") << true;
    QTest::newRow("cancel") << false;
}

void SaveTurnTest::aChangeJustBeforeTheTurnIsAskedAbout() {
    QFETCH(bool, overwrite);
    WriterBefore io(files_);
    EditingSession session(io);
    session.Start(kFolder);
    const auto mine = static_cast<std::uint8_t>(original_[kPortrait0] + 1);
    const auto theirs = static_cast<std::uint8_t>(original_[kPortrait0] + 2);
    session.Choose(ScenarioField::Portrait, mine);
    // After Save's first comparison, which finds nothing to ask, another writer changes the
    // same field and ends its turn before Save's begins.
    Bytes changed = original_;
    changed[kPortrait0] = theirs;
    io.Before([&] { files_.Assign(kDataFile, changed.data(), changed.size()); });

    int asked = 0;
    bool freeWhileAsked = false;
    const bool wrote = session.Save([&](const std::vector<FieldPlace>& asked_about) {
        ++asked;
        freeWhileAsked = LockIsFree(files_);
        return asked_about.size() == 1 && asked_about[0].Name() == "scenario 000 portrait" &&
               overwrite;
    });
    QCOMPARE(asked, 1);
    QVERIFY2(freeWhileAsked, "the write lock was held while the question was open");
    QCOMPARE(wrote, overwrite);
    QCOMPARE(files_.Find(kDataFile)->at(kPortrait0), overwrite ? mine : theirs);
    QCOMPARE(session.Unsaved(), !overwrite);
    QCOMPARE(files_.OpenCount(), std::size_t{0});
}

QTEST_GUILESS_MAIN(SaveTurnTest)
#include "tst_save_turn.moc"
