// FileIo on the Win32 calls: CreateFileW on an existing file only, shared for reading and
// writing as the game and other editors expect; GetFileSizeEx, SetFilePointerEx, ReadFile,
// WriteFile, FlushFileBuffers, CloseHandle, and LockFileEx for the write lock; for backups
// CreateFileW with CREATE_NEW, MoveFileExW without replacing, DeleteFileW and
// FindFirstFileW.

#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "data/fileio.h"
#include "data/win32system.h"

namespace corvane {
namespace {

IoStatus LastError() {
    return StatusFromSystemError(::GetLastError());
}

// Checks a handle just opened: only a file on a disk is taken (a console, a pipe or a
// device such as NUL is refused as on POSIX), for ReadWrite only one without the read-only
// attribute. Windows refuses write access to such a file itself; the check keeps that
// true where the system lets it through.
IoStatus CheckOpened(HANDLE file, OpenMode mode) {
    if (::GetFileType(file) != FILE_TYPE_DISK) {
        return IoStatus::Failed(IoErrorKind::AccessDenied);
    }
    BY_HANDLE_FILE_INFORMATION info{};
    if (!::GetFileInformationByHandle(file, &info)) {
        return LastError();
    }
    if ((info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        return IoStatus::Failed(IoErrorKind::AccessDenied);
    }
    if (mode == OpenMode::ReadWrite && (info.dwFileAttributes & FILE_ATTRIBUTE_READONLY) != 0) {
        return IoStatus::Failed(IoErrorKind::AccessDenied);
    }
    return IoStatus::Ok();
}

// The largest piece one ReadFile or WriteFile call is given.
constexpr std::size_t kMaxStep = 1u << 30;

// FileIo hands out int handles; the system's HANDLEs are kept in a table and the int is
// the index into it. The program uses its files from one thread.
class Win32FileIo final : public FileIo {
public:
    IoStatus Open(const std::string& path, OpenMode mode, int& handle) override {
        std::wstring widePath;
        if (path.empty() || !WideFromUtf8(path, widePath)) {
            return IoStatus::Failed(IoErrorKind::InvalidFilename);
        }
        const DWORD access =
            mode == OpenMode::ReadOnly ? GENERIC_READ : (GENERIC_READ | GENERIC_WRITE);
        HANDLE file = ::CreateFileW(widePath.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file == INVALID_HANDLE_VALUE) {
            return LastError();
        }
        const IoStatus checked = CheckOpened(file, mode);
        if (!checked.ok()) {
            ::CloseHandle(file);
            return checked;
        }
        handle = Keep(file);
        return IoStatus::Ok();
    }

    IoStatus Size(int handle, std::uint64_t& size) override {
        LARGE_INTEGER value{};
        if (!::GetFileSizeEx(Of(handle), &value)) {
            return LastError();
        }
        size = static_cast<std::uint64_t>(value.QuadPart);
        return IoStatus::Ok();
    }

    IoStatus Seek(int handle, std::uint64_t offset) override {
        if (offset > static_cast<std::uint64_t>(std::numeric_limits<LONGLONG>::max())) {
            return StatusFromSystemError(ERROR_NEGATIVE_SEEK);
        }
        LARGE_INTEGER distance{};
        distance.QuadPart = static_cast<LONGLONG>(offset);
        if (!::SetFilePointerEx(Of(handle), distance, nullptr, FILE_BEGIN)) {
            return LastError();
        }
        return IoStatus::Ok();
    }

    IoStatus Read(int handle, std::uint8_t* buffer, std::size_t size, std::size_t& done) override {
        done = 0;
        while (done < size) {
            const auto step = static_cast<DWORD>(std::min(size - done, kMaxStep));
            DWORD got = 0;
            if (!::ReadFile(Of(handle), buffer + done, step, &got, nullptr)) {
                return LastError();
            }
            if (got == 0) {
                break;
            }
            done += got;
        }
        return IoStatus::Ok();
    }

    IoStatus Write(int handle, const std::uint8_t* buffer, std::size_t size,
                   std::size_t& done) override {
        done = 0;
        while (done < size) {
            const auto step = static_cast<DWORD>(std::min(size - done, kMaxStep));
            DWORD put = 0;
            if (!::WriteFile(Of(handle), buffer + done, step, &put, nullptr)) {
                return LastError();
            }
            if (put == 0) {
                break;
            }
            done += put;
        }
        return IoStatus::Ok();
    }

    IoStatus Sync(int handle) override {
        if (!::FlushFileBuffers(Of(handle))) {
            return LastError();
        }
        return IoStatus::Ok();
    }

    IoStatus Close(int handle) override {
        HANDLE file = Of(handle);
        if (handle >= 0 && static_cast<std::size_t>(handle) < handles_.size()) {
            handles_[static_cast<std::size_t>(handle)] = INVALID_HANDLE_VALUE;
            // The system releases a lock left at close only when it gets round to it; the
            // next writer should not wait for that.
            if (locked_[static_cast<std::size_t>(handle)]) {
                locked_[static_cast<std::size_t>(handle)] = false;
                OVERLAPPED at = LockPlace();
                ::UnlockFileEx(file, 0, 1, 0, &at);
            }
        }
        if (!::CloseHandle(file)) {
            return LastError();
        }
        return IoStatus::Ok();
    }

    // An exclusive lock of this handle, refused at once when another handle holds it.
    IoStatus TryLockForWriting(int handle) override {
        OVERLAPPED at = LockPlace();
        if (!::LockFileEx(Of(handle), LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0,
                          &at)) {
            const DWORD error = ::GetLastError();
            if (error == ERROR_LOCK_VIOLATION || error == ERROR_IO_PENDING) {
                return IoStatus::Failed(IoErrorKind::FileLocked);
            }
            return StatusFromSystemError(error);
        }
        locked_[static_cast<std::size_t>(handle)] = true;
        return IoStatus::Ok();
    }

    IoStatus Create(const std::string& path, int& handle) override {
        std::wstring widePath;
        if (path.empty() || !WideFromUtf8(path, widePath)) {
            return IoStatus::Failed(IoErrorKind::InvalidFilename);
        }
        HANDLE file = ::CreateFileW(widePath.c_str(), GENERIC_READ | GENERIC_WRITE,
                                    FILE_SHARE_READ, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL,
                                    nullptr);
        if (file == INVALID_HANDLE_VALUE) {
            return LastError();
        }
        handle = Keep(file);
        return IoStatus::Ok();
    }

    // Without MOVEFILE_REPLACE_EXISTING the move fails when the new name is taken.
    IoStatus Rename(const std::string& from, const std::string& to) override {
        std::wstring wideFrom;
        std::wstring wideTo;
        if (!WideFromUtf8(from, wideFrom) || !WideFromUtf8(to, wideTo)) {
            return IoStatus::Failed(IoErrorKind::InvalidFilename);
        }
        if (!::MoveFileExW(wideFrom.c_str(), wideTo.c_str(), MOVEFILE_WRITE_THROUGH)) {
            return LastError();
        }
        return IoStatus::Ok();
    }

    IoStatus Remove(const std::string& path) override {
        std::wstring widePath;
        if (!WideFromUtf8(path, widePath)) {
            return IoStatus::Failed(IoErrorKind::InvalidFilename);
        }
        if (!::DeleteFileW(widePath.c_str())) {
            return LastError();
        }
        return IoStatus::Ok();
    }

    IoStatus ListFolder(const std::string& folder, std::vector<std::string>& names) override {
        names.clear();
        std::wstring pattern;
        if (!WideFromUtf8(folder.empty() ? std::string(".") : folder, pattern)) {
            return IoStatus::Failed(IoErrorKind::InvalidFilename);
        }
        if (pattern.back() != L'\\' && pattern.back() != L'/' && pattern.back() != L':') {
            pattern += L'\\';
        }
        pattern += L'*';
        WIN32_FIND_DATAW entry{};
        HANDLE search = ::FindFirstFileW(pattern.c_str(), &entry);
        if (search == INVALID_HANDLE_VALUE) {
            const DWORD error = ::GetLastError();
            return error == ERROR_FILE_NOT_FOUND ? IoStatus::Ok() : StatusFromSystemError(error);
        }
        do {
            const std::wstring name = entry.cFileName;
            if (name != L"." && name != L"..") {
                names.push_back(Utf8FromWide(name));
            }
        } while (::FindNextFileW(search, &entry));
        const DWORD error = ::GetLastError();
        ::FindClose(search);
        return error == ERROR_NO_MORE_FILES ? IoStatus::Ok() : StatusFromSystemError(error);
    }

private:
    static OVERLAPPED LockPlace() {
        OVERLAPPED at{};
        at.Offset = static_cast<DWORD>(kWriteLockOffset & 0xFFFFFFFFu);
        at.OffsetHigh = static_cast<DWORD>(kWriteLockOffset >> 32);
        return at;
    }

    int Keep(HANDLE file) {
        for (std::size_t k = 0; k < handles_.size(); ++k) {
            if (handles_[k] == INVALID_HANDLE_VALUE) {
                handles_[k] = file;
                locked_[k] = false;
                return static_cast<int>(k);
            }
        }
        handles_.push_back(file);
        locked_.push_back(false);
        return static_cast<int>(handles_.size() - 1);
    }

    // An int that names no open file gives INVALID_HANDLE_VALUE, which every call refuses
    // with ERROR_INVALID_HANDLE.
    HANDLE Of(int handle) const {
        if (handle < 0 || static_cast<std::size_t>(handle) >= handles_.size()) {
            return INVALID_HANDLE_VALUE;
        }
        return handles_[static_cast<std::size_t>(handle)];
    }

    std::vector<HANDLE> handles_;
    // Whether each handle holds the write lock.
    std::vector<bool> locked_;
};

}  // namespace

FileIo& SystemFileIo() {
    static Win32FileIo io;
    return io;
}

}  // namespace corvane
