// FileIo on the POSIX calls: open without O_CREAT, fstat, lseek, read, write,
// fdatasync, close, and fcntl's record locks for the write lock; for backups open with
// O_CREAT | O_EXCL, renameat2 without replacing, unlink and readdir.

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "data/fileio.h"
#include "data/pathprobe.h"
#include "data/systemerror.h"

namespace corvane {
namespace {

// What open() saying ENXIO means: the path names a device with nothing behind it, a
// socket, or a FIFO; never a regular file. It is refused as any other file that is
// not a regular file.
IoStatus FromOpenErrno(int error, const std::string& path) {
    if (error == ENXIO) {
        return IoStatus::Failed(IoErrorKind::AccessDenied);
    }
    return StatusFromErrno(error, path);
}

// Checks a descriptor just opened: only a regular file is taken, for ReadWrite only one
// that someone may write (root may open a file that nobody may write, and it is refused
// as a read-only file). Then the descriptor is made blocking again.
IoStatus CheckOpened(int fd, OpenMode mode) {
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        return StatusFromErrno(errno);
    }
    if (!S_ISREG(info.st_mode)) {
        return IoStatus::Failed(IoErrorKind::AccessDenied);
    }
    if (mode == OpenMode::ReadWrite && (info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) {
        return IoStatus::Failed(IoErrorKind::AccessDenied);
    }
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        return StatusFromErrno(errno);
    }
    return IoStatus::Ok();
}

static_assert(sizeof(off_t) >= sizeof(kWriteLockOffset), "the write lock lies past 2^32");

// The folder a path lies in, for syncing the folder's entries.
std::string FolderOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

// Waits until the folder's entries (a new name) have reached the device. A file system
// that cannot sync a folder (EINVAL) keeps its entries as it keeps them.
IoStatus SyncFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        return StatusFromErrno(errno, folder);
    }
    int result = 0;
    do {
        result = ::fsync(fd);
    } while (result != 0 && errno == EINTR);
    const int error = errno;
    ::close(fd);
    if (result != 0 && error != EINVAL) {
        return StatusFromErrno(error);
    }
    return IoStatus::Ok();
}

// rename(2) that never replaces. renameat2's RENAME_NOREPLACE does it in one step; on a
// file system without it the target is looked for first, which only a program that takes
// no writer's turn can race, as every backup is made within the data file's turn.
int RenameWithoutReplacing(const std::string& from, const std::string& to) {
#ifdef RENAME_NOREPLACE
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) {
        return 0;
    }
    if (errno != EINVAL && errno != ENOSYS) {
        return -1;
    }
#endif
    if (ProbePath(to) != PathKind::Missing) {
        errno = EEXIST;
        return -1;
    }
    return std::rename(from.c_str(), to.c_str());
}

class PosixFileIo final : public FileIo {
public:
    IoStatus Open(const std::string& path, OpenMode mode, int& handle) override {
        // O_NONBLOCK so that opening a FIFO or a device returns at once, O_NOCTTY so that
        // a terminal never becomes the process's controlling terminal; both matter only
        // until the file has been found not to be a regular file.
        const int access = mode == OpenMode::ReadOnly ? O_RDONLY : O_RDWR;
        int fd = -1;
        do {
            fd = ::open(path.c_str(), access | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
        } while (fd < 0 && errno == EINTR);
        if (fd < 0) {
            return FromOpenErrno(errno, path);
        }
        const IoStatus checked = CheckOpened(fd, mode);
        if (!checked.ok()) {
            ::close(fd);
            return checked;
        }
        handle = fd;
        return IoStatus::Ok();
    }

    IoStatus Size(int handle, std::uint64_t& size) override {
        struct stat info {};
        if (::fstat(handle, &info) != 0) {
            return StatusFromErrno(errno);
        }
        size = static_cast<std::uint64_t>(info.st_size);
        return IoStatus::Ok();
    }

    IoStatus Seek(int handle, std::uint64_t offset) override {
        if (::lseek(handle, static_cast<off_t>(offset), SEEK_SET) < 0) {
            return StatusFromErrno(errno);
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
                return StatusFromErrno(errno);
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
                return StatusFromErrno(errno);
            }
            if (put == 0) {
                break;
            }
            done += static_cast<std::size_t>(put);
        }
        return IoStatus::Ok();
    }

    IoStatus Sync(int handle) override {
        int result = 0;
        do {
            result = ::fdatasync(handle);
        } while (result != 0 && errno == EINTR);
        if (result != 0) {
            return StatusFromErrno(errno);
        }
        return IoStatus::Ok();
    }

    IoStatus Close(int handle) override {
        if (::close(handle) != 0) {
            return StatusFromErrno(errno);
        }
        return IoStatus::Ok();
    }

    // An open-file-description lock where the system has them (Linux 3.15 on): it belongs
    // to this descriptor alone, so it also excludes another descriptor of this process,
    // and closing another descriptor of the file does not drop it. Elsewhere a classic
    // process lock, which the program keeps by using one descriptor of the data file for
    // the whole turn.
    IoStatus TryLockForWriting(int handle) override {
        struct flock region {};
        region.l_type = F_WRLCK;
        region.l_whence = SEEK_SET;
        region.l_start = static_cast<off_t>(kWriteLockOffset);
        region.l_len = 1;
#ifdef F_OFD_SETLK
        if (::fcntl(handle, F_OFD_SETLK, &region) == 0) {
            return IoStatus::Ok();
        }
        if (errno != EINVAL) {
            return FromLockErrno(errno);
        }
        region.l_pid = 0;
#endif
        if (::fcntl(handle, F_SETLK, &region) == 0) {
            return IoStatus::Ok();
        }
        return FromLockErrno(errno);
    }

    IoStatus Create(const std::string& path, int& handle) override {
        int fd = -1;
        do {
            fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0666);
        } while (fd < 0 && errno == EINTR);
        if (fd < 0) {
            return StatusFromErrno(errno, path);
        }
        handle = fd;
        return IoStatus::Ok();
    }

    IoStatus Rename(const std::string& from, const std::string& to) override {
        if (RenameWithoutReplacing(from, to) != 0) {
            return StatusFromErrno(errno, to);
        }
        return SyncFolder(FolderOf(to));
    }

    IoStatus Remove(const std::string& path) override {
        if (::unlink(path.c_str()) != 0) {
            return StatusFromErrno(errno, path);
        }
        return IoStatus::Ok();
    }

    IoStatus ListFolder(const std::string& folder, std::vector<std::string>& names) override {
        names.clear();
        const std::string path = folder.empty() ? "." : folder;
        DIR* entries = ::opendir(path.c_str());
        if (entries == nullptr) {
            return StatusFromErrno(errno, path);
        }
        for (;;) {
            errno = 0;
            const dirent* entry = ::readdir(entries);
            if (entry == nullptr) {
                break;
            }
            if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0) {
                names.emplace_back(entry->d_name);
            }
        }
        const int error = errno;
        ::closedir(entries);
        return error == 0 ? IoStatus::Ok() : StatusFromErrno(error);
    }

private:
    // EACCES and EAGAIN: another holds the lock.
    static IoStatus FromLockErrno(int error) {
        if (error == EACCES || error == EAGAIN) {
            return IoStatus::Failed(IoErrorKind::FileLocked);
        }
        return StatusFromErrno(error);
    }
};

}  // namespace

FileIo& SystemFileIo() {
    static PosixFileIo io;
    return io;
}

}  // namespace corvane
