#pragma once
// Backup copies of the data file. Before a session first writes the file, the file as it
// then stands is copied beside it as NAME.YYYYMMDD-HHMMSS.bak (the file's own name and
// case, local time): into a temporary file in the same folder, synced, renamed into place
// without replacing anything, and read back against the file. A second backup within the
// same second takes the next free sequence number, NAME.YYYYMMDD-HHMMSS-2.bak and so on.
// Of a file's backups the newest kBackupsKept stay; older ones are deleted, and only names
// of exactly that pattern are ever touched.

#include <cstddef>
#include <optional>
#include <string>

#include "data/fileio.h"

namespace corvane {

inline constexpr std::size_t kBackupsKept = 10;

// A moment on the local clock, to the second.
struct BackupTime {
    int year = 0;
    int month = 0;  // 1 to 12
    int day = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;
};

BackupTime LocalTimeNow();

// "ATTACK.OUT.20270104-210648.bak" for the first backup of that second, "-2" before ".bak"
// for the second one (sequence 2), and so on.
std::string BackupName(const std::string& fileName, const BackupTime& time, int sequence = 1);

// Where a backup name stands among fileName's backups: by its time, then its sequence.
struct BackupOrder {
    std::string stamp;  // "20270104-210648"
    int sequence = 1;
    bool operator<(const BackupOrder& other) const {
        return stamp != other.stamp ? stamp < other.stamp : sequence < other.sequence;
    }
};

// The order of entryName when it is a backup name of fileName, exactly as BackupName
// writes them (a sequence of 2 or more, without leading zeros); nothing otherwise.
std::optional<BackupOrder> ReadBackupName(const std::string& fileName,
                                          const std::string& entryName);

// Copies the open file source (from its start, whatever its position) as the backup of
// the data file at dataPath made at time, then deletes that file's backups beyond the
// newest kBackupsKept (one that cannot be deleted is left). Returns the backup's path.
// Throws IoError naming the backup's path, with details saying the data file was not
// written, when the copy cannot be made or does not read back equal (BackupMismatch);
// a read of source that fails names source. Nothing of a failed copy is left behind.
std::string WriteBackup(FileIo& io, CheckedFile& source, const std::string& dataPath,
                        const BackupTime& time);

}  // namespace corvane
