/*
 * Keeps files as shared File objects in a map from path to file, and open handles in a second map
 * from number to file, mode and position. Open joins the two: the handle shares ownership of the
 * File, so later steps need no path, and renaming, replacing or removing the path leaves the
 * handle working. The write lock sits in the File and is therefore seen by every handle on it.
 * Folders exist only as prefixes of paths; the steps that add, rename or remove a path first check
 * the set of read-only folders.
 */
#include "memoryfileio.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

namespace corvane {
namespace {

// "game/lists/maps.lst" gives "game/lists"; a bare name such as "ATTACK.OUT" gives the empty
// string.
std::string FolderOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

}  // namespace

void MemoryFileIo::Put(const std::string& path, Bytes bytes, bool readOnly) {
    // A new File rather than new contents in the old one: handles open on the old one keep it, and
    // the new one starts without a lock.
    auto file = std::make_shared<File>();
    file->bytes = std::move(bytes);
    file->readOnly = readOnly;
    files_[path] = std::move(file);
}

void MemoryFileIo::Assign(const std::string& path, const std::uint8_t* bytes, std::size_t size) {
    // Unlike Put, this changes the File in place: open handles see the new bytes at their old
    // positions, and the read-only flag and the lock stay.
    std::shared_ptr<File>& file = files_[path];
    if (!file) {
        file = std::make_shared<File>();
    }
    file->bytes.assign(bytes, bytes + size);
}

void MemoryFileIo::SetFolderReadOnly(const std::string& folder, bool readOnly) {
    if (readOnly) {
        // Compared as text with what FolderOf returns, so the folder of bare names is the empty
        // string here.
        readOnlyFolders_.insert(folder);
    } else {
        readOnlyFolders_.erase(folder);
    }
}

const MemoryFileIo::Bytes* MemoryFileIo::Find(const std::string& path) const {
    const auto found = files_.find(path);
    return found == files_.end() ? nullptr : &found->second->bytes;
}

MemoryFileIo::Handle* MemoryFileIo::HandleOf(int handle) {
    const auto found = handles_.find(handle);
    return found == handles_.end() ? nullptr : &found->second;
}

IoStatus MemoryFileIo::Open(const std::string& path, OpenMode mode, int& handle) {
    const auto found = files_.find(path);
    if (found == files_.end()) {
        return IoStatus::Failed(IoErrorKind::FileNotFound);
    }
    if (mode == OpenMode::ReadWrite && found->second->readOnly) {
        return IoStatus::Failed(IoErrorKind::AccessDenied);
    }
    // Numbers only count up, so a closed handle's number does not come to mean another file. On
    // the failures above, handle is left as it was.
    handle = nextHandle_++;
    handles_[handle] = Handle{found->second, mode, 0};
    return IoStatus::Ok();
}

IoStatus MemoryFileIo::Size(int handle, std::uint64_t& size) {
    const Handle* open = HandleOf(handle);
    if (open == nullptr) {
        return IoStatus::OtherError(EBADF);
    }
    size = open->file->bytes.size();
    return IoStatus::Ok();
}

IoStatus MemoryFileIo::Seek(int handle, std::uint64_t offset) {
    Handle* open = HandleOf(handle);
    if (open == nullptr) {
        return IoStatus::OtherError(EBADF);
    }
    // A position past the end is accepted; Read then gives nothing and Write fills the gap.
    open->position = offset;
    return IoStatus::Ok();
}

IoStatus MemoryFileIo::Read(int handle, std::uint8_t* buffer, std::size_t size, std::size_t& done) {
    done = 0;
    Handle* open = HandleOf(handle);
    if (open == nullptr) {
        return IoStatus::OtherError(EBADF);
    }
    const Bytes& bytes = open->file->bytes;
    // With 10 bytes in the file and the position at 8, asking for 4 gives done = 2, and the next
    // read gives done = 0, still with Ok. Callers tell the end by done, not by the status.
    if (size > 0 && open->position < bytes.size()) {
        done =
            static_cast<std::size_t>(std::min<std::uint64_t>(size, bytes.size() - open->position));
        std::memcpy(buffer, bytes.data() + open->position, done);
        open->position += done;
    }
    return IoStatus::Ok();
}

IoStatus MemoryFileIo::Write(int handle, const std::uint8_t* buffer, std::size_t size,
                             std::size_t& done) {
    done = 0;
    Handle* open = HandleOf(handle);
    if (open == nullptr || open->mode == OpenMode::ReadOnly) {
        return IoStatus::OtherError(EBADF);
    }
    // Returns before the resize, so an empty write past the end does not grow the file.
    if (size == 0) {
        return IoStatus::Ok();
    }
    Bytes& bytes = open->file->bytes;
    const auto at = static_cast<std::size_t>(open->position);
    // In a 4-byte file with the position at 6, writing 2 bytes resizes it to 8; bytes 4 and 5
    // become zero.
    if (bytes.size() < at + size) {
        bytes.resize(at + size);
    }
    std::memcpy(bytes.data() + at, buffer, size);
    open->position += size;
    done = size;
    return IoStatus::Ok();
}

IoStatus MemoryFileIo::Sync(int handle) {
    return HandleOf(handle) == nullptr ? IoStatus::OtherError(EBADF) : IoStatus::Ok();
}

IoStatus MemoryFileIo::Close(int handle) {
    const Handle* open = HandleOf(handle);
    if (open == nullptr) {
        return IoStatus::OtherError(EBADF);
    }
    // Only the holder's close frees the lock; closing another handle on the same file leaves it.
    // This comes before the erase, which destroys what open points to.
    if (open->file->lockedBy == handle) {
        open->file->lockedBy = -1;
    }
    handles_.erase(handle);
    return IoStatus::Ok();
}

IoStatus MemoryFileIo::TryLockForWriting(int handle) {
    const Handle* open = HandleOf(handle);
    if (open == nullptr) {
        return IoStatus::OtherError(EBADF);
    }
    // The holder may ask again and gets Ok.
    if (open->file->lockedBy != -1 && open->file->lockedBy != handle) {
        return IoStatus::Failed(IoErrorKind::FileLocked);
    }
    open->file->lockedBy = handle;
    return IoStatus::Ok();
}

}  // namespace corvane

namespace corvane {

bool MemoryFileIo::MayChangeFolderOf(const std::string& path) const {
    // Only the file's own folder counts: a read-only "game" does not stop changes in "game/lists".
    return readOnlyFolders_.count(FolderOf(path)) == 0;
}

IoStatus MemoryFileIo::Create(const std::string& path, int& handle) {
    if (files_.count(path) != 0) {
        return IoStatus::Failed(IoErrorKind::FileExists);
    }
    if (!MayChangeFolderOf(path)) {
        return IoStatus::Failed(IoErrorKind::AccessDenied);
    }
    // The entry has to be there before Open, which looks the path up.
    files_[path] = std::make_shared<File>();
    return Open(path, OpenMode::ReadWrite, handle);
}

IoStatus MemoryFileIo::Rename(const std::string& from, const std::string& to) {
    const auto found = files_.find(from);
    if (found == files_.end()) {
        return IoStatus::Failed(IoErrorKind::FileNotFound);
    }
    // Never overwrites, so renaming a file to its own name also gives FileExists.
    if (files_.count(to) != 0) {
        return IoStatus::Failed(IoErrorKind::FileExists);
    }
    if (!MayChangeFolderOf(from) || !MayChangeFolderOf(to)) {
        return IoStatus::Failed(IoErrorKind::AccessDenied);
    }
    files_[to] = found->second;
    files_.erase(from);
    return IoStatus::Ok();
}

IoStatus MemoryFileIo::Remove(const std::string& path) {
    if (files_.count(path) == 0) {
        return IoStatus::Failed(IoErrorKind::FileNotFound);
    }
    if (!MayChangeFolderOf(path)) {
        return IoStatus::Failed(IoErrorKind::AccessDenied);
    }
    files_.erase(path);
    return IoStatus::Ok();
}

IoStatus MemoryFileIo::ListFolder(const std::string& folder, std::vector<std::string>& names) {
    names.clear();
    // Paths here carry no "./", so "." stands for the folder of bare names.
    const std::string key = folder == "." ? std::string() : folder;
    for (const auto& [path, file] : files_) {
        // Exact match, so listing "game" leaves out "game/lists/maps.lst". An unknown folder gives
        // Ok and no names.
        if (FolderOf(path) == key) {
            names.push_back(key.empty() ? path : path.substr(key.size() + 1));
        }
    }
    return IoStatus::Ok();
}

}  // namespace corvane
