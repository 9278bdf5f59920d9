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
//   FileTooShort        100   "Read beyond end of file"
//   FileLocked           33   "File is being written by another program"
//   FileExists           80   "File exists"
//   BackupMismatch      102   "Backup copy differs from the file"
//   Other            errno   "I/O error <code>: <the system's text>" (on Windows the
//                            system's code, such as 32 for a file another program holds
//                            open without sharing, and its text from FormatMessage)
//
// An unlisted error carries the text its system gives for the code (strerror of an errno
// value, the system message of a Windows code), so the user reads what went wrong:
// "I/O error 40: Too many levels of symbolic links". A code with no known origin (a
// test's injected failure) reads "I/O error <code>" alone.
//
// The kind, not the number, picks the message, so an unlisted system error whose
// number equals a listed code (EIO is 5 on Linux) still reads "I/O error 5", and
// FileTooShort shares code 100 and the message with ReadBeyondEnd: both say the file ends
// before the tables do, so a short file reads the same at start-up, in the tool and at
// Save. FileTooShort is Save's refusal to write into a file that
// has shrunk since it was loaded; ReadBeyondEnd is a load that ran out of bytes.
// FileLocked is a writer that did not get its turn (data/writeturn.h): another program
// held the file's write lock for the whole wait. Its code is the one Windows gives a
// locked range, which no file step of this program meets otherwise.
// FileExists is a new file or a new name that something already holds (Windows' own code
// for it): a backup never replaces a file. BackupMismatch is a backup copy that, read
// back, does not hold the bytes of the file it copies (data/backup.h).
//
// An IoError also names the file whose step failed (path(), empty when unknown);
// the message never includes it, so a front end shows it apart from the message. Some
// errors say more in details() (empty for most): the entries a missing name could mean.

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
    FileTooShort,
    FileLocked,
    FileExists,
    BackupMismatch,
    Other,
};

// Whose numbering the code of an unlisted error is in, which says whose text describes it.
enum class ErrorCodeOrigin {
    Unknown,        // a number only
    CLibrary,       // an errno value (POSIX calls, and the C library on every system)
    WindowsSystem,  // a code of GetLastError
};

// The outcome of one file step: kind None is success.
struct IoStatus {
    IoErrorKind kind = IoErrorKind::None;
    int code = 0;
    ErrorCodeOrigin origin = ErrorCodeOrigin::Unknown;

    static IoStatus Ok() { return {}; }
    static IoStatus Failed(IoErrorKind kind);  // a listed kind with its fixed code
    // An unlisted system error.
    static IoStatus OtherError(int systemCode, ErrorCodeOrigin origin = ErrorCodeOrigin::Unknown);
    bool ok() const { return kind == IoErrorKind::None; }
};

int IoErrorCode(IoErrorKind kind);
std::string IoErrorMessage(IoStatus status);

class IoError : public std::exception {
public:
    explicit IoError(IoStatus status, std::string path = {}, std::string details = {});
    IoErrorKind kind() const { return status_.kind; }
    int code() const { return status_.code; }
    const std::string& message() const { return message_; }
    // The file the failed step worked on; empty when not known.
    const std::string& path() const { return path_; }
    // More about the failure, shown below the path; empty when there is nothing more.
    const std::string& details() const { return details_; }
    const char* what() const noexcept override { return message_.c_str(); }

private:
    IoStatus status_;
    std::string message_;
    std::string path_;
    std::string details_;
};

// Throws IoError, naming path, when status is a failure.
void ThrowIfFailed(IoStatus status, const std::string& path = {});

}  // namespace corvane
