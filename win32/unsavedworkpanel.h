#pragma once
// Unsaved work in the Windows window: the watch of the data file's folder, and the window
// becoming active again, both of which may tell of another program's change. What is then
// done (reload quietly, or ask) is the presenter's decision.

#include <windows.h>

#include <string>

#include "folderwatch.h"
#include "ui/presenter.h"

namespace corvane {

class UnsavedWorkPanel {
public:
    explicit UnsavedWorkPanel(ui::Presenter& presenter);

    // Watches the folder of the data file at path (empty: nothing).
    void Watch(const std::string& path);
    // The change notification the message loop waits on beside the messages (null: none),
    // and what its signal does.
    HANDLE WatchHandle() const { return watch_.Handle(); }
    void OnFolderChanged();
    // The window became active (or not): becoming active again checks the data file.
    void ActivationChanged(bool active);

private:
    ui::Presenter& presenter_;
    FolderWatch watch_;
};

}  // namespace corvane
