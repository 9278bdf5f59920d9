#pragma once
// The file services the tables and name lists are read and written through. The
// system implementation uses the POSIX calls (posixfileio.cpp), or Win32 in the Windows
// build (win32fileio.cpp); tests substitute one that fails any step on request, or one
// that keeps its files in memory. Each step reports its
// outcome as an IoStatus and never throws.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "data/ioerror.h"

namespace corvane {

// How a file is opened. The editor opens every file for reading and writing; a tool
// that only inspects files opens them read-only, so it also works on files nobody may
// write.
enum class OpenMode { ReadWrite, ReadOnly };

class FileIo {
public:
    virtual ~FileIo() = default;
    // Opens an existing regular file; never creates one. Anything else at the path (a
    // folder, a FIFO or pipe, a device, a socket, a terminal) is refused with
    // AccessDenied, and opening it never blocks. ReadWrite also refuses, with
    // AccessDenied, a file that nobody may write; ReadOnly takes such a file.
    virtual IoStatus Open(const std::string& path, OpenMode mode, int& handle) = 0;
    // The file's size in bytes now.
    virtual IoStatus Size(int handle, std::uint64_t& size) = 0;
    virtual IoStatus Seek(int handle, std::uint64_t offset) = 0;
    // Reads up to size bytes; done receives how many arrived (fewer at end of file).
    virtual IoStatus Read(int handle, std::uint8_t* buffer, std::size_t size,
                          std::size_t& done) = 0;
    // Writes up to size bytes; done receives how many were stored.
    virtual IoStatus Write(int handle, const std::uint8_t* buffer, std::size_t size,
                           std::size_t& done) = 0;
    // Waits until the data written through handle has reached the device, so a write
    // error that shows only at write-back is reported here and not lost.
    virtual IoStatus Sync(int handle) = 0;
    virtual IoStatus Close(int handle) = 0;
    // Takes the file's write lock for this handle without waiting (a writer's turn,
    // data/writeturn.h, waits): FileLocked while another handle, of this program or of
    // another, holds it. The lock lies on the one byte at kWriteLockOffset, far past the end
    // of any real file, so it never stops a reader, nor a read or a write of the data.
    // Closing the handle releases it.
    virtual IoStatus TryLockForWriting(int handle) = 0;

    // The folder steps a backup copy needs (data/backup.h).
    // Makes a new, empty regular file at path and opens it for reading and writing.
    // FileExists when anything is at path already: an existing file, or a link left there,
    // is never opened through it.
    virtual IoStatus Create(const std::string& path, int& handle) = 0;
    // Gives the file at from the name to, in the same folder, and waits until the new name
    // has reached the device. Never replaces: FileExists when something is at to.
    virtual IoStatus Rename(const std::string& from, const std::string& to) = 0;
    // Deletes the file at path.
    virtual IoStatus Remove(const std::string& path) = 0;
    // The names of the entries of folder ("" is the current folder), without "." and "..",
    // in no particular order.
    virtual IoStatus ListFolder(const std::string& folder, std::vector<std::string>& names) = 0;
};

// Where the write lock lies: 2^62, beyond any file this program reads, within the offsets
// every system's lock calls take.
inline constexpr std::uint64_t kWriteLockOffset = std::uint64_t{1} << 62;

// The operating system's files.
FileIo& SystemFileIo();

// One open file used within one operation. Every step is checked as it returns and
// throws IoError naming the file on failure; a file still open when the operation
// unwinds is closed without reporting a second error.
class CheckedFile {
public:
    CheckedFile(FileIo& io, const std::string& path, OpenMode mode = OpenMode::ReadWrite);
    // Makes the new file path (FileIo::Create) and opens it.
    struct CreateNew {};
    CheckedFile(FileIo& io, const std::string& path, CreateNew);
    ~CheckedFile();
    CheckedFile(const CheckedFile&) = delete;
    CheckedFile& operator=(const CheckedFile&) = delete;

    std::uint64_t Size();
    void Seek(std::uint64_t offset);
    // Throws ReadBeyondEnd when fewer than size bytes arrive.
    void ReadExact(std::uint8_t* buffer, std::size_t size);
    // Reads what there is, up to size bytes; returns the count.
    std::size_t ReadUpTo(std::uint8_t* buffer, std::size_t size);
    // Throws DiskFull when fewer than size bytes are stored.
    void WriteExact(const std::uint8_t* buffer, std::size_t size);
    void Sync();
    // Takes the write lock without waiting: false when another handle holds it.
    bool TryLockForWriting();
    // Closes the file; a file already closed stays so.
    void Close();

    const std::string& path() const { return path_; }

private:
    FileIo& io_;
    std::string path_;
    int handle_ = -1;
    bool open_ = false;
};

}  // namespace corvane
