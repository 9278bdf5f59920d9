// FileIo on the POSIX calls: open without O_CREAT, lseek, read, write, close.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "data/fileio.h"

namespace corvane {
namespace {

bool IsFolder(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

std::string ParentFolder(const std::string& path) {
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

// Maps a system error of one step onto the error table; path tells a missing file
// apart from a missing folder on the way to it.
IoStatus FromErrno(int error, const std::string& path = {}) {
    switch (error) {
        case ENOENT:
            if (!path.empty() && !IsFolder(ParentFolder(path))) {
                return IoStatus::Failed(IoErrorKind::InvalidFilename);
            }
            return IoStatus::Failed(IoErrorKind::FileNotFound);
        case ENOTDIR:
        case ENAMETOOLONG:
            return IoStatus::Failed(IoErrorKind::InvalidFilename);
        case EMFILE:
        case ENFILE:
            return IoStatus::Failed(IoErrorKind::TooManyOpenFiles);
        case EACCES:
        case EPERM:
        case EROFS:
        case EISDIR:
        case ETXTBSY:
            return IoStatus::Failed(IoErrorKind::AccessDenied);
        case ENOSPC:
        case EFBIG:
            return IoStatus::Failed(IoErrorKind::DiskFull);
        default:
            return IoStatus::OtherError(error);
    }
}

class PosixFileIo final : public FileIo {
public:
    IoStatus Open(const std::string& path, int& handle) override {
        const int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
        if (fd < 0) {
            return FromErrno(errno, path);
        }
        // Root may open a file that nobody may write; refuse it as a read-only file.
        struct stat info {};
        if (::fstat(fd, &info) != 0 || (info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) {
            ::close(fd);
            return IoStatus::Failed(IoErrorKind::AccessDenied);
        }
        handle = fd;
        return IoStatus::Ok();
    }

    IoStatus Seek(int handle, std::uint64_t offset) override {
        if (::lseek(handle, static_cast<off_t>(offset), SEEK_SET) < 0) {
            return FromErrno(errno);
        }
        return IoStatus::Ok();
    }

    IoStatus Read(int handle, std::uint8_t* buffer, std::size_t size, std::size_t& done) override {
        done = 0;
        while (done < size) {
            const ssize_t got = ::read(handle, buffer + done, size - done);
            if (got < 0 && errno == EINTR) {
                continue;
            }
            if (got < 0) {
                return FromErrno(errno);
            }
            if (got == 0) {
                break;
            }
            done += static_cast<std::size_t>(got);
        }
        return IoStatus::Ok();
    }

    IoStatus Write(int handle, const std::uint8_t* buffer, std::size_t size,
                   std::size_t& done) override {
        done = 0;
        while (done < size) {
            const ssize_t put = ::write(handle, buffer + done, size - done);
            if (put < 0 && errno == EINTR) {
                continue;
            }
            if (put < 0) {
                return FromErrno(errno);
            }
            if (put == 0) {
                break;
            }
            done += static_cast<std::size_t>(put);
        }
        return IoStatus::Ok();
    }

    IoStatus Close(int handle) override {
        if (::close(handle) != 0) {
            return FromErrno(errno);
        }
        return IoStatus::Ok();
    }
};

}  // namespace

FileIo& SystemFileIo() {
    static PosixFileIo io;
    return io;
}

}  // namespace corvane
