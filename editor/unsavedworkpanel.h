#pragma once
// Unsaved work in the Qt window: the watch of the data file, and the window becoming
// active again, both of which may tell of another program's change. What is then done
// (reload quietly, or ask) is the presenter's decision.

#include <QObject>
#include <string>

#include "ui/presenter.h"
#include "widgets/filewatch.h"

namespace corvane {

class UnsavedWorkPanel : public QObject {
    Q_OBJECT
public:
    explicit UnsavedWorkPanel(ui::Presenter& presenter, QObject* watchOwner);

    // Watches the data file at path (empty: nothing) and its folder: a file that was
    // removed and written anew is watched again when it appears.
    void watch(const std::string& path);
    // The window became active (or not); the first activation follows the start-up's own
    // reading of the file.
    void activationChanged(bool active);

private:
    void onDataFileChanged();

    ui::Presenter& presenter_;
    QObject* watchOwner_;
    FileWatch* watch_ = nullptr;
    bool firstActivation_ = true;
};

}  // namespace corvane
