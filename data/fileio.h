#pragma once
// The file services the tables and name lists are read and written through. The
// system implementation uses the POSIX calls; tests substitute one that fails any
// step on request. Each step reports its outcome as an IoStatus and never throws.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "data/ioerror.h"

namespace corvane {

class FileIo {
public:
    virtual ~FileIo() = default;
    // Opens an existing file for reading and writing; never creates one. A file that
    // nobody may write is refused with AccessDenied.
    virtual IoStatus Open(const std::string& path, int& handle) = 0;
    virtual IoStatus Seek(int handle, std::uint64_t offset) = 0;
    // Reads up to size bytes; done receives how many arrived (fewer at end of file).
    virtual IoStatus Read(int handle, std::uint8_t* buffer, std::size_t size,
                          std::size_t& done) = 0;
    // Writes up to size bytes; done receives how many were stored.
    virtual IoStatus Write(int handle, const std::uint8_t* buffer, std::size_t size,
                           std::size_t& done) = 0;
    virtual IoStatus Close(int handle) = 0;
};

// The operating system's files.
FileIo& SystemFileIo();

// One open file used within one operation. Every step is checked as it returns and
// throws IoError on failure; a file still open when the operation unwinds is closed
// without reporting a second error.
class CheckedFile {
public:
    CheckedFile(FileIo& io, const std::string& path);
    ~CheckedFile();
    CheckedFile(const CheckedFile&) = delete;
    CheckedFile& operator=(const CheckedFile&) = delete;

    void Seek(std::uint64_t offset);
    // Throws ReadBeyondEnd when fewer than size bytes arrive.
    void ReadExact(std::uint8_t* buffer, std::size_t size);
    // Reads what there is, up to size bytes; returns the count.
    std::size_t ReadUpTo(std::uint8_t* buffer, std::size_t size);
    // Throws DiskFull when fewer than size bytes are stored.
    void WriteExact(const std::uint8_t* buffer, std::size_t size);
    void Close();

private:
    FileIo& io_;
    int handle_ = -1;
    bool open_ = false;
};

}  // namespace corvane
