/*
 * Keeps one file open, with its write lock held, from construction until the file is closed. The
 * constructor opens the file first, then retries the lock until it succeeds or the deadline
 * passes. Read and Backup work on that same open file, and must come before Write, which closes
 * it.
 */
#include "data/writeturn.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <thread>
#endif

namespace corvane {
namespace {

// How long a waiting writer sleeps between two tries: short beside a turn of the tool, so
// the lock is seldom free unseen.
constexpr std::chrono::milliseconds kRetryPause{2};

void PauseBeforeRetry() {
#ifdef _WIN32
    ::Sleep(static_cast<DWORD>(kRetryPause.count()));
#else
    std::this_thread::sleep_for(kRetryPause);
#endif
}

}  // namespace

WriteTurn::WriteTurn(const std::string& path, FileIo& io, std::chrono::milliseconds wait)
    : io_(io), file_(io, path) {
    const auto deadline = std::chrono::steady_clock::now() + wait;
    while (!file_.TryLockForWriting()) {
        // Checked only after a failed try, so even a wait of zero makes one attempt.
        if (std::chrono::steady_clock::now() >= deadline) {
            throw IoError(IoStatus::Failed(IoErrorKind::FileLocked), path,
                          "Nothing was written. Try again when the other program is done.");
        }
        PauseBeforeRetry();
    }
}

void WriteTurn::Read(SquadTableBytes& squadTable, ScenarioTableBytes& scenarioTable) {
    ReadTableRegions(file_, squadTable, scenarioTable);
}

std::string WriteTurn::Backup(const BackupTime& time) {
    return WriteBackup(io_, file_, file_.path(), time);
}

void WriteTurn::Write(const SquadTableBytes& squadTable, const ScenarioTableBytes& scenarioTable) {
    WriteTableRegions(file_, squadTable, scenarioTable);
    // Not reached when writing throws; the file then stays open until End or the destructor.
    End();
}

void WriteTurn::End() {
    file_.Close();
}

}  // namespace corvane
