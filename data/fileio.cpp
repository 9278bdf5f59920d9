#include "data/fileio.h"

namespace corvane {

CheckedFile::CheckedFile(FileIo& io, const std::string& path) : io_(io) {
    ThrowIfFailed(io_.Open(path, handle_));
    open_ = true;
}

CheckedFile::~CheckedFile() {
    if (open_) {
        io_.Close(handle_);
    }
}

void CheckedFile::Seek(std::uint64_t offset) {
    ThrowIfFailed(io_.Seek(handle_, offset));
}

void CheckedFile::ReadExact(std::uint8_t* buffer, std::size_t size) {
    if (ReadUpTo(buffer, size) < size) {
        throw IoError(IoStatus::Failed(IoErrorKind::ReadBeyondEnd));
    }
}

std::size_t CheckedFile::ReadUpTo(std::uint8_t* buffer, std::size_t size) {
    std::size_t done = 0;
    ThrowIfFailed(io_.Read(handle_, buffer, size, done));
    return done;
}

void CheckedFile::WriteExact(const std::uint8_t* buffer, std::size_t size) {
    std::size_t done = 0;
    ThrowIfFailed(io_.Write(handle_, buffer, size, done));
    if (done < size) {
        throw IoError(IoStatus::Failed(IoErrorKind::DiskFull));
    }
}

void CheckedFile::Close() {
    open_ = false;
    ThrowIfFailed(io_.Close(handle_));
}

}  // namespace corvane
