#pragma once
// Watches the folder of the data file for changes (written, renamed, replaced), through the
// system's change notification. The message loop waits on Handle() beside the window's
// messages and calls Changed() when it is signalled.

#include <windows.h>

#include <string>

namespace corvane {

class FolderWatch {
public:
    FolderWatch() = default;
    ~FolderWatch();
    FolderWatch(const FolderWatch&) = delete;
    FolderWatch& operator=(const FolderWatch&) = delete;

    // Watches the folder that holds file (UTF-8); an empty path, or a folder that cannot be
    // watched, watches nothing.
    void Watch(const std::string& file);
    void Clear();
    // The handle to wait on, or null while nothing is watched.
    HANDLE Handle() const { return handle_; }
    // Arms the watch for the next change; call after each signal.
    void Rearm();

private:
    HANDLE handle_ = nullptr;
};

}  // namespace corvane
