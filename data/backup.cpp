#include "data/backup.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#else
#include <ctime>
#endif

namespace corvane {
namespace {

// The piece of the file copied and compared at a time.
constexpr std::size_t kCopyStep = 64 * 1024;
// How many taken names a backup tries past before it gives up; another program would have
// to make that many within the same second.
constexpr int kNameTries = 100;

constexpr char kSuffix[] = ".bak";
constexpr std::size_t kStampLength = 15;  // YYYYMMDD-HHMMSS

// The data path split into its folder, with its last separator, and the file's name.
struct PathParts {
    std::string folderPrefix;
    std::string fileName;
    // The folder as ListFolder takes it: "" for the current folder.
    std::string Folder() const {
        if (folderPrefix.size() <= 1) {
            return folderPrefix;  // "" or the root "/"
        }
        return folderPrefix.substr(0, folderPrefix.size() - 1);
    }
};

PathParts SplitPath(const std::string& path) {
#ifdef _WIN32
    const auto slash = path.find_last_of("/\\:");
#else
    const auto slash = path.find_last_of('/');
#endif
    if (slash == std::string::npos) {
        return {{}, path};
    }
    return {path.substr(0, slash + 1), path.substr(slash + 1)};
}

bool AllDigits(const std::string& text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::string NotWrittenDetails(const std::string& fileName) {
    return fileName + " was not written: its backup copy could not be made.";
}

// Copies source from its start into target.
void CopyInto(CheckedFile& source, CheckedFile& target) {
    std::vector<std::uint8_t> piece(kCopyStep);
    source.Seek(0);
    for (;;) {
        const std::size_t got = source.ReadUpTo(piece.data(), piece.size());
        if (got == 0) {
            return;
        }
        target.WriteExact(piece.data(), got);
    }
}

// Whether the file at backupPath holds what source holds, byte for byte.
bool ReadsBackEqual(FileIo& io, CheckedFile& source, const std::string& backupPath) {
    CheckedFile backup(io, backupPath, OpenMode::ReadOnly);
    std::vector<std::uint8_t> theirs(kCopyStep);
    std::vector<std::uint8_t> ours(kCopyStep);
    source.Seek(0);
    for (;;) {
        const std::size_t got = source.ReadUpTo(theirs.data(), theirs.size());
        const std::size_t copied = backup.ReadUpTo(ours.data(), ours.size());
        if (got != copied || !std::equal(theirs.data(), theirs.data() + got, ours.data())) {
            return false;
        }
        if (got == 0) {
            backup.Close();
            return true;
        }
    }
}

// The first sequence of that second whose name is not among names.
int FreeSequence(const std::vector<std::string>& names, const std::string& fileName,
                 const BackupTime& time) {
    int sequence = 1;
    while (std::find(names.begin(), names.end(), BackupName(fileName, time, sequence)) !=
           names.end()) {
        ++sequence;
    }
    return sequence;
}

// Deletes the backups of the file beyond the newest kBackupsKept. A backup that cannot be
// deleted (made read-only by its owner) is left where it is: it harms nothing, and the
// Save it follows has its copy.
void DropOldBackups(FileIo& io, const PathParts& parts) {
    std::vector<std::string> names;
    if (!io.ListFolder(parts.Folder(), names).ok()) {
        return;
    }
    std::vector<std::pair<BackupOrder, std::string>> backups;
    for (const std::string& name : names) {
        if (const std::optional<BackupOrder> order = ReadBackupName(parts.fileName, name)) {
            backups.emplace_back(*order, name);
        }
    }
    if (backups.size() <= kBackupsKept) {
        return;
    }
    std::sort(backups.begin(), backups.end(),
              [](const auto& a, const auto& b) { return b.first < a.first; });
    for (std::size_t k = kBackupsKept; k < backups.size(); ++k) {
        io.Remove(parts.folderPrefix + backups[k].second);
    }
}

// One try at the copy under backupPath: false when that name was taken meanwhile.
// placed: the copy has been renamed into place, and must go if it turns out wrong.
bool TryBackup(FileIo& io, CheckedFile& source, const std::string& temporaryPath,
               const std::string& backupPath, bool& placed) {
    {
        CheckedFile temporary(io, temporaryPath, CheckedFile::CreateNew{});
        CopyInto(source, temporary);
        temporary.Sync();
        temporary.Close();
    }
    const IoStatus renamed = io.Rename(temporaryPath, backupPath);
    if (renamed.kind == IoErrorKind::FileExists) {
        return false;
    }
    ThrowIfFailed(renamed, backupPath);
    placed = true;
    if (!ReadsBackEqual(io, source, backupPath)) {
        throw IoError(IoStatus::Failed(IoErrorKind::BackupMismatch), backupPath);
    }
    return true;
}

}  // namespace

BackupTime LocalTimeNow() {
#ifdef _WIN32
    SYSTEMTIME now{};
    ::GetLocalTime(&now);
    return {now.wYear, now.wMonth, now.wDay, now.wHour, now.wMinute, now.wSecond};
#else
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    ::localtime_r(&now, &local);
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
            local.tm_hour,        local.tm_min,     local.tm_sec};
#endif
}

std::string BackupName(const std::string& fileName, const BackupTime& time, int sequence) {
    std::array<char, 32> stamp{};
    std::snprintf(stamp.data(), stamp.size(), "%04d%02d%02d-%02d%02d%02d", time.year % 10000,
                  time.month % 100, time.day % 100, time.hour % 100, time.minute % 100,
                  time.second % 100);
    std::string name = fileName + '.' + stamp.data();
    if (sequence > 1) {
        name += '-' + std::to_string(sequence);
    }
    return name + kSuffix;
}

std::optional<BackupOrder> ReadBackupName(const std::string& fileName,
                                          const std::string& entryName) {
    const std::size_t fixed = fileName.size() + 1 + kStampLength + (sizeof kSuffix - 1);
    if (entryName.size() < fixed || entryName.compare(0, fileName.size(), fileName) != 0 ||
        entryName[fileName.size()] != '.' ||
        entryName.compare(entryName.size() - (sizeof kSuffix - 1), std::string::npos, kSuffix) !=
            0) {
        return std::nullopt;
    }
    const std::string middle = entryName.substr(
        fileName.size() + 1, entryName.size() - fileName.size() - 1 - (sizeof kSuffix - 1));
    BackupOrder order;
    order.stamp = middle.substr(0, kStampLength);
    if (order.stamp.size() != kStampLength || order.stamp[8] != '-' ||
        !AllDigits(order.stamp.substr(0, 8)) || !AllDigits(order.stamp.substr(9))) {
        return std::nullopt;
    }
    const std::string rest = middle.substr(kStampLength);
    if (rest.empty()) {
        return order;
    }
    const std::string digits = rest.substr(1);
    if (rest[0] != '-' || !AllDigits(digits) || digits[0] == '0' || digits.size() > 6) {
        return std::nullopt;
    }
    order.sequence = std::stoi(digits);
    if (order.sequence < 2) {
        return std::nullopt;
    }
    return order;
}

std::string WriteBackup(FileIo& io, CheckedFile& source, const std::string& dataPath,
                        const BackupTime& time) {
    const PathParts parts = SplitPath(dataPath);
    const std::string temporaryPath = dataPath + ".bak.tmp";
    std::string backupPath = parts.folderPrefix + BackupName(parts.fileName, time);
    bool placed = false;
    try {
        std::vector<std::string> names;
        ThrowIfFailed(io.ListFolder(parts.Folder(), names), backupPath);
        int sequence = FreeSequence(names, parts.fileName, time);
        for (int tries = 0;; ++tries, ++sequence) {
            backupPath = parts.folderPrefix + BackupName(parts.fileName, time, sequence);
            if (tries == kNameTries) {
                throw IoError(IoStatus::Failed(IoErrorKind::FileExists), backupPath);
            }
            io.Remove(temporaryPath);  // what a copy that was cut off may have left
            if (TryBackup(io, source, temporaryPath, backupPath, placed)) {
                break;
            }
        }
    } catch (const IoError& error) {
        io.Remove(temporaryPath);
        if (placed) {
            io.Remove(backupPath);
        }
        if (error.path() == source.path()) {
            throw;
        }
        throw IoError({error.kind(), error.code()}, backupPath, NotWrittenDetails(parts.fileName));
    }
    DropOldBackups(io, parts);
    return backupPath;
}

}  // namespace corvane
