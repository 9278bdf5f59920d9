// The watch of the data file's folder (folderwatch.h).

#include "folderwatch.h"

#include "systemtext.h"

namespace corvane {

FolderWatch::~FolderWatch() {
    Clear();
}

void FolderWatch::Watch(const std::string& file) {
    Clear();
    const std::wstring path = SystemText(file);
    const std::size_t separator = path.find_last_of(L"\\/");
    // The separator stays in the folder: "C:\a.dat" gives "C:\", the root, where "C:" alone would
    // mean the drive's current folder.
    const std::wstring folder =
        separator == std::wstring::npos ? L"." : path.substr(0, separator + 1);
    const HANDLE handle = ::FindFirstChangeNotificationW(
        folder.c_str(), FALSE,
        FILE_NOTIFY_CHANGE_FILE_NAME | FILE_NOTIFY_CHANGE_SIZE | FILE_NOTIFY_CHANGE_LAST_WRITE);
    // Failure comes back as INVALID_HANDLE_VALUE; stored as null, it leaves Clear() and Rearm()
    // one value to test.
    handle_ = handle == INVALID_HANDLE_VALUE ? nullptr : handle;
}

void FolderWatch::Clear() {
    if (handle_ != nullptr) {
        ::FindCloseChangeNotification(handle_);
        handle_ = nullptr;
    }
}

void FolderWatch::Rearm() {
    // A watch that cannot be armed again is closed, and Handle() then returns null.
    if (handle_ != nullptr && !::FindNextChangeNotification(handle_)) {
        Clear();
    }
}

}  // namespace corvane
