#include "memoryfileio.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

namespace corvane {

void MemoryFileIo::Put(const std::string& path, Bytes bytes, bool readOnly) {
    auto file = std::make_shared<File>();
    file->bytes = std::move(bytes);
    file->readOnly = readOnly;
    files_[path] = std::move(file);
}

void MemoryFileIo::Assign(const std::string& path, const std::uint8_t* bytes, std::size_t size) {
    std::shared_ptr<File>& file = files_[path];
    if (!file) {
        file = std::make_shared<File>();
    }
    file->bytes.assign(bytes, bytes + size);
}

void MemoryFileIo::Remove(const std::string& path) {
    files_.erase(path);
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
    if (size == 0) {
        return IoStatus::Ok();
    }
    Bytes& bytes = open->file->bytes;
    const auto at = static_cast<std::size_t>(open->position);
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
    if (open->file->lockedBy != -1 && open->file->lockedBy != handle) {
        return IoStatus::Failed(IoErrorKind::FileLocked);
    }
    open->file->lockedBy = handle;
    return IoStatus::Ok();
}

}  // namespace corvane
