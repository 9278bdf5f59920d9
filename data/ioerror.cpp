#include "data/ioerror.h"

#include <utility>

#include "data/systemerror.h"

namespace corvane {

IoStatus IoStatus::Failed(IoErrorKind kind) {
    return {kind, IoErrorCode(kind)};
}

IoStatus IoStatus::OtherError(int systemCode, ErrorCodeOrigin origin) {
    return {IoErrorKind::Other, systemCode, origin};
}

int IoErrorCode(IoErrorKind kind) {
    switch (kind) {
        case IoErrorKind::None:
            return 0;
        case IoErrorKind::FileNotFound:
            return 2;
        case IoErrorKind::InvalidFilename:
            return 3;
        case IoErrorKind::TooManyOpenFiles:
            return 4;
        case IoErrorKind::AccessDenied:
            return 5;
        case IoErrorKind::ReadBeyondEnd:
            return 100;
        case IoErrorKind::DiskFull:
            return 101;
        case IoErrorKind::FileTooShort:
            return 100;
        case IoErrorKind::FileLocked:
            return 33;
        case IoErrorKind::FileExists:
            return 80;
        case IoErrorKind::BackupMismatch:
            return 102;
        case IoErrorKind::Other:
            break;
    }
    return -1;
}

std::string IoErrorMessage(IoStatus status) {
    switch (status.kind) {
        case IoErrorKind::FileNotFound:
            return "File not found";
        case IoErrorKind::InvalidFilename:
            return "Invalid filename";
        case IoErrorKind::TooManyOpenFiles:
            return "Too many open files";
        case IoErrorKind::AccessDenied:
            return "File access denied";
        case IoErrorKind::ReadBeyondEnd:
            return "Read beyond end of file";
        case IoErrorKind::DiskFull:
            return "Disk full";
        case IoErrorKind::FileTooShort:
            return "Read beyond end of file";
        case IoErrorKind::FileLocked:
            return "File is being written by another program";
        case IoErrorKind::FileExists:
            return "File exists";
        case IoErrorKind::BackupMismatch:
            return "Backup copy differs from the file";
        case IoErrorKind::None:
        case IoErrorKind::Other:
            break;
    }
    std::string message = "I/O error " + std::to_string(status.code);
    const std::string systemText = SystemErrorText(status.origin, status.code);
    if (!systemText.empty()) {
        message += ": " + systemText;
    }
    return message;
}

IoError::IoError(IoStatus status, std::string path, std::string details)
    : status_(status),
      message_(IoErrorMessage(status)),
      path_(std::move(path)),
      details_(std::move(details)) {}

void ThrowIfFailed(IoStatus status, const std::string& path) {
    if (!status.ok()) {
        throw IoError(status, path);
    }
}

}  // namespace corvane
