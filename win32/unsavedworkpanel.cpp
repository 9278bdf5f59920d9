// Unsaved work in the Windows window (unsavedworkpanel.h).

#include "unsavedworkpanel.h"

namespace corvane {

// Folder changes and window activation both lead to the same presenter call; deactivation does
// nothing.
UnsavedWorkPanel::UnsavedWorkPanel(ui::Presenter& presenter) : presenter_(presenter) {}

void UnsavedWorkPanel::Watch(const std::string& path) {
    if (path.empty()) {
        watch_.Clear();
    } else {
        watch_.Watch(path);
    }
}

void UnsavedWorkPanel::OnFolderChanged() {
    // Rearm before calling the presenter, so a change during that call can still signal.
    watch_.Rearm();
    presenter_.OnDataFileChanged();
}

void UnsavedWorkPanel::ActivationChanged(bool active) {
    if (active) {
        presenter_.OnDataFileChanged();
    }
}

}  // namespace corvane
