// Undo and redo, and keeping unsaved work: the question before closing or opening another
// folder, and another program's changes to the data file.

#include <QCloseEvent>
#include <QEvent>
#include <QFileInfo>
#include <QKeySequence>
#include <QShortcut>
#include <QTimer>

#include "editor/editorwindow.h"
#include "editor/guard.h"
#include "widgets/filesystemname.h"
#include "widgets/questionbox.h"

namespace corvane {

// Window-wide keys: they work whichever control has the focus, and change no layout. Redo
// is Ctrl+Y as well as the platform's keys (Ctrl+Shift+Z).
void EditorWindow::createShortcuts() {
    const auto add = [this](QList<QKeySequence> keys, auto handler) {
        auto* shortcut = new QShortcut(this);
        shortcut->setKeys(keys);
        shortcut->setContext(Qt::WindowShortcut);
        connect(shortcut, &QShortcut::activated, this, [this, handler] {
            const HeldChecks held(*this);
            runGuarded(handler);
        });
    };
    add(QKeySequence::keyBindings(QKeySequence::Undo), [this] { onUndo(); });
    QList<QKeySequence> redo = QKeySequence::keyBindings(QKeySequence::Redo);
    const QKeySequence ctrlY(Qt::CTRL | Qt::Key_Y);
    if (!redo.contains(ctrlY)) {
        redo << ctrlY;
    }
    add(redo, [this] { onRedo(); });
    add(QKeySequence::keyBindings(QKeySequence::Open), [this] { onOpenFolder(); });
}

void EditorWindow::onUndo() {
    if (session_->Undo()) {
        showWorkingCopy();
    }
}

void EditorWindow::onRedo() {
    if (session_->Redo()) {
        showWorkingCopy();
    }
}

QString EditorWindow::shownFileName() const {
    return QFileInfo(fromFileSystemName(session_->DataPath())).fileName();
}

bool EditorWindow::mayLeaveUnsavedWork(const QString& question) {
    if (!session_->StartedUp() || !session_->Unsaved()) {
        return true;
    }
    enum Answer { Save, Discard, Cancel };
    const int answer = askQuestion({question,
                                    shownPath(session_->DataPath()),
                                    {tr("Save"), tr("Discard"), tr("Cancel")},
                                    Save,
                                    Cancel});
    if (answer == Discard) {
        return true;
    }
    if (answer != Save) {
        return false;
    }
    // A Save that fails has shown its error box; the work stays.
    bool saved = false;
    runGuarded([this, &saved] { saved = save(); });
    return saved;
}

void EditorWindow::closeEvent(QCloseEvent* event) {
    const HeldChecks held(*this);
    if (mayLeaveUnsavedWork(tr("Save the changes to %1 before closing?").arg(shownFileName()))) {
        event->accept();
    } else {
        event->ignore();
    }
}

void EditorWindow::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // The first activation follows the start-up's own reading of the file.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && !firstActivation_) {
        runGuarded([this] { checkOutsideChanges(); });
    }
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
        firstActivation_ = false;
    }
}

// Watches the data file of the session that started up, and that one only, and its folder:
// a file that was removed and written anew is watched again when it appears.
void EditorWindow::watchDataFile() {
    if (!watch_) {
        watch_ = new FileWatch(this);
        connect(watch_, &FileWatch::changed, this,
                [this] { runGuarded([this] { onDataFileChanged(); }); });
    }
    const QFileInfo file(fromFileSystemName(session_->DataPath()));
    if (session_->StartedUp() && file.exists()) {
        watch_->watch(file.absoluteFilePath());
    } else {
        watch_->clear();
    }
}

// A file replaced by another (written beside it and renamed over it) drops out of the
// watch: it is watched again under its name.
void EditorWindow::onDataFileChanged() {
    if (session_->StartedUp()) {
        watch_->rewatchFile();
    }
    checkOutsideChanges();
}

EditorWindow::HeldChecks::HeldChecks(EditorWindow& window) : window_(window) {
    ++window_.checksHeld_;
}

// The last hold gone, a check that waited runs once, after the work that held it has
// returned to the event loop.
EditorWindow::HeldChecks::~HeldChecks() {
    EditorWindow& window = window_;
    if (--window.checksHeld_ == 0 && window.checkWaiting_) {
        window.checkWaiting_ = false;
        QTimer::singleShot(0, &window,
                           [&window] { runGuarded([&window] { window.checkOutsideChanges(); }); });
    }
}

// Another program changed the regions: with nothing unsaved the window takes its fields in
// quietly, keeping the history; with unsaved work it asks, once for each change, and
// keeping the work is the default. A file that cannot be read says nothing here: Save
// reports it. While a box is open or a Save runs, the check waits (HeldChecks).
void EditorWindow::checkOutsideChanges() {
    if (!session_->StartedUp()) {
        return;
    }
    if (checksHeld_ > 0) {
        checkWaiting_ = true;
        return;
    }
    const HeldChecks held(*this);
    std::uint64_t digest = 0;
    const FileState state = session_->CheckFile(&digest);
    if (state == FileState::Changed && !session_->Unsaved()) {
        takeInQuietly();
    } else if (state == FileState::Changed && digest != keptAgainst_) {
        enum Answer { Reload, Keep };
        const int answer = askQuestion(
            {tr("%1 was changed by another program. Reload it and lose your unsaved changes?")
                 .arg(shownFileName()),
             shownPath(session_->DataPath()),
             {tr("Reload"), tr("Keep my changes")},
             Keep,
             Keep});
        if (answer == Reload) {
            reloadQuietly();
        } else {
            // The answer holds for the file as it is now, with what came while it was asked.
            session_->CheckFile(&keptAgainst_);
        }
    }
}

void EditorWindow::takeInQuietly() {
    try {
        session_->TakeInOutsideChanges();
    } catch (const IoError&) {
        return;  // gone again meanwhile: the next check or Save tries again
    }
    showWorkingCopy();
}

void EditorWindow::reloadQuietly() {
    try {
        session_->Reload();
    } catch (const IoError&) {
        return;  // gone again meanwhile: Save will tell
    }
    keptAgainst_ = 0;
    showWorkingCopy();
}

}  // namespace corvane
