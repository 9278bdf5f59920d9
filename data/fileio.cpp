#include "data/fileio.h"

namespace corvane {

CheckedFile::CheckedFile(FileIo& io, const std::string& path, OpenMode mode)
    : io_(io), path_(path) {
    ThrowIfFailed(io_.Open(path_, mode, handle_), path_);
    // Set only after Open succeeds; when it fails, the constructor throws and no handle is closed.
    open_ = true;
}

CheckedFile::CheckedFile(FileIo& io, const std::string& path, CreateNew) : io_(io), path_(path) {
    ThrowIfFailed(io_.Create(path_, handle_), path_);
    open_ = true;
}

CheckedFile::~CheckedFile() {
    if (open_) {
        io_.Close(handle_);
    }
}

std::uint64_t CheckedFile::Size() {
    std::uint64_t size = 0;
    ThrowIfFailed(io_.Size(handle_, size), path_);
    return size;
}

void CheckedFile::Seek(std::uint64_t offset) {
    ThrowIfFailed(io_.Seek(handle_, offset), path_);
}

void CheckedFile::ReadExact(std::uint8_t* buffer, std::size_t size) {
    if (ReadUpTo(buffer, size) < size) {
        throw IoError(IoStatus::Failed(IoErrorKind::ReadBeyondEnd), path_);
    }
}

std::size_t CheckedFile::ReadUpTo(std::uint8_t* buffer, std::size_t size) {
    std::size_t done = 0;
    ThrowIfFailed(io_.Read(handle_, buffer, size, done), path_);
    return done;
}

void CheckedFile::WriteExact(const std::uint8_t* buffer, std::size_t size) {
    std::size_t done = 0;
    ThrowIfFailed(io_.Write(handle_, buffer, size, done), path_);
    if (done < size) {
        throw IoError(IoStatus::Failed(IoErrorKind::DiskFull), path_);
    }
}

void CheckedFile::Sync() {
    ThrowIfFailed(io_.Sync(handle_), path_);
}

bool CheckedFile::TryLockForWriting() {
    const IoStatus status = io_.TryLockForWriting(handle_);
    if (status.kind == IoErrorKind::FileLocked) {
        return false;
    }
    ThrowIfFailed(status, path_);
    return true;
}

void CheckedFile::Close() {
    if (!open_) {
        return;
    }
    open_ = false;
    ThrowIfFailed(io_.Close(handle_), path_);
}

}  // namespace corvane
