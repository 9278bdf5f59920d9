#pragma once
// I/O errors of the file layer. Every failed file step ends the operation with an
// IoError that carries the code the user is shown and the message for it:
//
//   kind               code   message
//   FileNotFound          2   "File not found"
//   InvalidFilename       3   "Invalid filename"
//   TooManyOpenFiles      4   "Too many open files"
//   AccessDenied          5   "File access denied"
//   ReadBeyondEnd       100   "Read beyond end of file"
//   DiskFull            101   "Disk full"
//   Other            errno   "I/O error <code>"
//
// The kind, not the number, picks the message, so an unlisted system error whose
// number equals a listed code (EIO is 5 on Linux) still reads "I/O error 5".

#include <exception>
#include <string>

namespace corvane {

enum class IoErrorKind {
    None,
    FileNotFound,
    InvalidFilename,
    TooManyOpenFiles,
    AccessDenied,
    ReadBeyondEnd,
    DiskFull,
    Other,
};

// The outcome of one file step: kind None is success.
struct IoStatus {
    IoErrorKind kind = IoErrorKind::None;
    int code = 0;

    static IoStatus Ok() { return {}; }
    static IoStatus Failed(IoErrorKind kind);    // a listed kind with its fixed code
    static IoStatus OtherError(int systemCode);  // an unlisted system error
    bool ok() const { return kind == IoErrorKind::None; }
};

int IoErrorCode(IoErrorKind kind);
std::string IoErrorMessage(IoErrorKind kind, int code);

class IoError : public std::exception {
public:
    explicit IoError(IoStatus status);
    IoErrorKind kind() const { return status_.kind; }
    int code() const { return status_.code; }
    const std::string& message() const { return message_; }
    const char* what() const noexcept override { return message_.c_str(); }

private:
    IoStatus status_;
    std::string message_;
};

// Throws IoError when status is a failure.
void ThrowIfFailed(IoStatus status);

}  // namespace corvane
