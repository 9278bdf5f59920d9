#pragma once
// A FileIo whose files are byte vectors held by name, for tests and fuzz targets that must
// not touch the disk. It behaves as the system's files do for the program's steps: a file
// that is not there cannot be opened, a read-only file is refused for ReadWrite, a read
// stops at the end, a write past the end grows the file (the gap filled with zeros), and a
// step on a handle that is not open fails with EBADF. The write lock is one handle's at a
// time, for each file, until that handle is closed. A folder is the part of a path before
// its last '/'; a folder made read-only refuses new files, renames and deletions in it as
// a folder nobody may write does. To make a step fail on request, wrap it in a
// FaultyFileIo.

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "data/fileio.h"

namespace corvane {

class MemoryFileIo final : public FileIo {
public:
    using Bytes = std::vector<std::uint8_t>;

    // Creates or replaces the file at path. A handle open on the file it replaces keeps
    // working on the old contents, as an unlinked file stays readable while it is open.
    void Put(const std::string& path, Bytes bytes, bool readOnly = false);
    // Gives the file at path these bytes, keeping its storage where it can (no allocation
    // once it has held as many); creates the file when it is not there.
    void Assign(const std::string& path, const std::uint8_t* bytes, std::size_t size);
    // Refuses (AccessDenied) or allows again creating, renaming and deleting in folder.
    void SetFolderReadOnly(const std::string& folder, bool readOnly);
    // The file's bytes; nullptr when there is no file at path.
    const Bytes* Find(const std::string& path) const;
    std::size_t OpenCount() const { return handles_.size(); }

    IoStatus Open(const std::string& path, OpenMode mode, int& handle) override;
    IoStatus Size(int handle, std::uint64_t& size) override;
    IoStatus Seek(int handle, std::uint64_t offset) override;
    IoStatus Read(int handle, std::uint8_t* buffer, std::size_t size, std::size_t& done) override;
    IoStatus Write(int handle, const std::uint8_t* buffer, std::size_t size,
                   std::size_t& done) override;
    IoStatus Sync(int handle) override;
    IoStatus Close(int handle) override;
    IoStatus TryLockForWriting(int handle) override;
    IoStatus Create(const std::string& path, int& handle) override;
    IoStatus Rename(const std::string& from, const std::string& to) override;
    IoStatus Remove(const std::string& path) override;
    IoStatus ListFolder(const std::string& folder, std::vector<std::string>& names) override;

private:
    struct File {
        Bytes bytes;
        bool readOnly = false;
        int lockedBy = -1;  // the handle holding the write lock, -1 for none
    };
    struct Handle {
        std::shared_ptr<File> file;
        OpenMode mode = OpenMode::ReadWrite;
        std::uint64_t position = 0;
    };

    Handle* HandleOf(int handle);
    bool MayChangeFolderOf(const std::string& path) const;

    std::map<std::string, std::shared_ptr<File>> files_;
    std::map<int, Handle> handles_;
    std::set<std::string> readOnlyFolders_;
    int nextHandle_ = 3;
};

}  // namespace corvane
