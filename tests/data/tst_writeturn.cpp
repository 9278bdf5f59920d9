// A writer's turn on the data file: one writer at a time, in this process or another, a
// reader never stopped, and a writer that waits too long told so, having written nothing.

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QTemporaryDir>
#include <QTest>
#include <string>

#include "childprocess.h"
#include "data/tables.h"
#include "data/writeturn.h"
#include "faultyfileio.h"
#include "samplegen.h"
#include "testfiles.h"

using namespace corvane;
using Bytes = std::vector<std::uint8_t>;

namespace {

constexpr std::chrono::milliseconds kShortWait{30};

// Exit statuses of a contending writer in a child.
constexpr int kGotTurn = 0;
constexpr int kLocked = 1;
constexpr int kOtherError = 2;

int TryTurn(const std::string& path) {
    try {
        WriteTurn turn(path, SystemFileIo(), kShortWait);
        return kGotTurn;
    } catch (const IoError& error) {
        return error.kind() == IoErrorKind::FileLocked ? kLocked : kOtherError;
    }
}

// Whether another process gets the turn now.
int TryTurnInChild(const std::string& path) {
    const ChildEnd end = RunInChild([&] { return TryTurn(path); });
    return end.exited ? end.status : -1;
}

}  // namespace

class WriteTurnTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void oneWriterAtATime();
    void theWaitEndsWhenTheTurnIsFree();
    void readersNeverWait();
    void aLockThatFailsWritesNothing();

private:
    QTemporaryDir dir_;
    std::string path_;
    Bytes original_;
};

void WriteTurnTest::init() {
    QVERIFY(dir_.isValid());
    path_ = dir_.filePath("ATTACK.OUT").toStdString();
    original_ = sample::MakeSampleFile();
    testfiles::WriteFile(path_, original_);
}

void WriteTurnTest::oneWriterAtATime() {
    {
        WriteTurn holder(path_, SystemFileIo());
        QCOMPARE(TryTurnInChild(path_), kLocked);
        // Another descriptor of this process is another writer too.
        try {
            WriteTurn second(path_, SystemFileIo(), kShortWait);
            QFAIL("a second writer got the turn");
        } catch (const IoError& error) {
            QCOMPARE(error.kind(), IoErrorKind::FileLocked);
            QCOMPARE(error.code(), 33);
            QCOMPARE(error.message(), std::string("File is being written by another program"));
            QCOMPARE(error.path(), path_);
            QCOMPARE(error.details(),
                     std::string("Nothing was written. Try again when the other program is done."));
        }
        // Opening the file for a check, and closing it, leaves the holder's lock in place.
        SquadTableBytes squads{};
        ScenarioTableBytes scenarios{};
        LoadTables(path_, squads, scenarios);
        QCOMPARE(TryTurnInChild(path_), kLocked);
        holder.End();
        QCOMPARE(TryTurnInChild(path_), kGotTurn);
    }
    // A turn that wrote is over too.
    {
        WriteTurn writer(path_, SystemFileIo());
        SquadTableBytes squads{};
        ScenarioTableBytes scenarios{};
        writer.Read(squads, scenarios);
        writer.Write(squads, scenarios);
        QCOMPARE(TryTurnInChild(path_), kGotTurn);
    }
    QVERIFY(testfiles::ReadFile(path_) == original_);
}

void WriteTurnTest::theWaitEndsWhenTheTurnIsFree() {
    // A child holds the turn until told to stop; the writer here waits for it.
    int toChild[2];
    int fromChild[2];
    QCOMPARE(::pipe(toChild), 0);
    QCOMPARE(::pipe(fromChild), 0);
    const pid_t holder = ::fork();
    QVERIFY(holder >= 0);
    if (holder == 0) {
        ::close(toChild[1]);
        ::close(fromChild[0]);
        int status = 1;
        try {
            WriteTurn turn(path_, SystemFileIo());
            const char held = 'h';
            char go = 0;
            if (::write(fromChild[1], &held, 1) == 1 && ::read(toChild[0], &go, 1) == 1) {
                ::usleep(100 * 1000);  // still holding after the writer here began to wait
                status = 0;
            }
        } catch (...) {
        }
        ::_exit(status);
    }
    ::close(toChild[0]);
    ::close(fromChild[1]);
    char held = 0;
    QCOMPARE(::read(fromChild[0], &held, 1), ssize_t{1});
    QCOMPARE(TryTurn(path_), kLocked);
    const char go = 'g';
    QCOMPARE(::write(toChild[1], &go, 1), ssize_t{1});
    WriteTurn turn(path_, SystemFileIo());  // throws if the wait runs out
    int status = -1;
    QCOMPARE(::waitpid(holder, &status, 0), holder);
    QVERIFY(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    ::close(toChild[1]);
    ::close(fromChild[0]);
}

void WriteTurnTest::readersNeverWait() {
    WriteTurn holder(path_, SystemFileIo());
    const auto readsWhole = [this] {
        SquadTableBytes squads{};
        ScenarioTableBytes scenarios{};
        // The editor's own load opens the file for writing: it is still only a reader.
        for (const OpenMode mode : {OpenMode::ReadOnly, OpenMode::ReadWrite}) {
            LoadTables(path_, squads, scenarios, SystemFileIo(), mode);
            if (!std::equal(squads.begin(), squads.end(), original_.begin() + kSquadTableOffset)) {
                return false;
            }
        }
        // A reader that locks every byte of the file for reading is not stopped either.
        const int fd = ::open(path_.c_str(), O_RDONLY);
        struct flock whole {};
        whole.l_type = F_RDLCK;
        whole.l_whence = SEEK_SET;
        whole.l_start = 0;
        whole.l_len = static_cast<off_t>(original_.size());
        const bool locked = fd >= 0 && ::fcntl(fd, F_SETLK, &whole) == 0;
        if (fd >= 0) {
            ::close(fd);
        }
        return locked;
    };
    QVERIFY(readsWhole());
    const ChildEnd child = RunInChild([&] { return readsWhole() ? 0 : 1; });
    QCOMPARE(child.Describe(), std::string("exit 0"));
}

void WriteTurnTest::aLockThatFailsWritesNothing() {
    FaultyFileIo io;
    SquadTableBytes squads{};
    ScenarioTableBytes scenarios{};
    // A system that cannot lock the file (no locks on a network mount, say) is an I/O error,
    // and another writer that never lets go is FileLocked; either way nothing is written.
    for (const IoStatus status :
         {IoStatus::OtherError(ENOLCK), IoStatus::Failed(IoErrorKind::FileLocked)}) {
        io.FailLocks(status);
        try {
            if (status.kind == IoErrorKind::FileLocked) {
                WriteTurn turn(path_, io, kShortWait);
            } else {
                SaveTables(path_, squads, scenarios, io);
            }
            QFAIL("the write went ahead without the lock");
        } catch (const IoError& error) {
            QCOMPARE(error.kind(), status.kind);
            QCOMPARE(error.code(), status.code);
        }
        QCOMPARE(io.log().back().step, FileStep::Close);
        QVERIFY(testfiles::ReadFile(path_) == original_);
    }
}

QTEST_GUILESS_MAIN(WriteTurnTest)
#include "tst_writeturn.moc"
