#pragma once
// One writer's turn on the data file. Every program that writes the tables (the editor's
// Save, the tool's set, apply and import) takes turns: a turn opens the file once, for
// reading and writing, waits for the file's write lock (FileIo::TryLockForWriting) and
// holds it while the writer reads the regions, merges its changes into them, writes and
// syncs; closing the file ends the turn. Readers take no turn and never wait for one.

#include <chrono>
#include <string>

#include "data/backup.h"
#include "data/fileio.h"
#include "data/tables.h"

namespace corvane {

// How long a writer waits for its turn before it gives up.
inline constexpr std::chrono::milliseconds kWriteTurnWait{5000};

class WriteTurn {
public:
    // Opens the existing file at path for writing (a file nobody may write is refused) and
    // waits up to wait for its write lock. Throws IoError naming path: FileLocked, with
    // details saying nothing was written, when another writer held the lock all along.
    WriteTurn(const std::string& path, FileIo& io, std::chrono::milliseconds wait = kWriteTurnWait);
    WriteTurn(const WriteTurn&) = delete;
    WriteTurn& operator=(const WriteTurn&) = delete;

    // Both regions as the file holds them now, read as LoadTables reads them (a file that
    // ends before a region: ReadBeyondEnd). Throws IoError.
    void Read(SquadTableBytes& squadTable, ScenarioTableBytes& scenarioTable);
    // Copies the file as it stands now, within this turn, as its backup (data/backup.h);
    // returns the backup's path. Throws IoError as WriteBackup does: the turn then goes on,
    // and its writer ends it without writing.
    std::string Backup(const BackupTime& time = LocalTimeNow());
    // Writes both regions in place as SaveTables does, waits until they have reached the
    // device and ends the turn. Throws IoError.
    void Write(const SquadTableBytes& squadTable, const ScenarioTableBytes& scenarioTable);
    // Ends the turn without writing; the destructor does so too, reporting nothing.
    void End();

private:
    FileIo& io_;
    CheckedFile file_;
};

}  // namespace corvane
