#include "editor/unsavedworkpanel.h"

#include <QFileInfo>

#include "widgets/filesystemname.h"

namespace corvane {

UnsavedWorkPanel::UnsavedWorkPanel(ui::Presenter& presenter, QObject* watchOwner)
    : presenter_(presenter), watchOwner_(watchOwner) {}

void UnsavedWorkPanel::watch(const std::string& path) {
    if (!watch_) {
        if (path.empty()) {
            return;
        }
        watch_ = new FileWatch(watchOwner_);
        connect(watch_, &FileWatch::changed, this, &UnsavedWorkPanel::onDataFileChanged);
    }
    const QFileInfo file(fromFileSystemName(path));
    if (!path.empty() && file.exists()) {
        watch_->watch(file.absoluteFilePath());
    } else {
        watch_->clear();
    }
}

// A file replaced by another (written beside it and renamed over it) drops out of the
// watch: it is watched again under its name.
void UnsavedWorkPanel::onDataFileChanged() {
    if (presenter_.Session().StartedUp()) {
        watch_->rewatchFile();
    }
    presenter_.OnDataFileChanged();
}

void UnsavedWorkPanel::activationChanged(bool active) {
    if (!active) {
        return;
    }
    if (!firstActivation_) {
        presenter_.OnDataFileChanged();
    }
    firstActivation_ = false;
}

}  // namespace corvane
