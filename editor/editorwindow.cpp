// The window's shell: construction, start-up, Save, the keys, and the front end the
// presenter shows the session through.

#include "editor/editorwindow.h"

#include <QClipboard>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeySequence>
#include <QScreen>
#include <QShortcut>
#include <QShowEvent>
#include <QStringList>
#include <QTimer>
#include <utility>

#include "editor/findpanel.h"
#include "editor/mappreviewpanel.h"
#include "editor/scenariofieldspanel.h"
#include "editor/sessionendpanel.h"
#include "editor/squadeditorpanel.h"
#include "editor/unsavedworkpanel.h"
#include "editor/windowcontrols.h"
#include "ui/errorboxtext.h"
#include "ui/fieldbinding.h"
#include "ui/layout.h"
#include "ui/windowplace.h"
#include "widgets/accessibility.h"
#include "widgets/errorbox.h"
#include "widgets/filesystemname.h"
#include "widgets/questionbox.h"

namespace corvane {
namespace {

// How long a window being shown is waited for before its start-up's error box opens
// anyway: a desktop that does not show it (minimised, on no screen) must not hide the box.
constexpr int kFirstPaintWaitMs = 3000;

QString StandardFolderDialog(QWidget* parent, const QString& caption, const QString& start) {
    return QFileDialog::getExistingDirectory(parent, caption, start);
}

QString text(const std::string& utf8) {
    return QString::fromStdString(utf8);
}

// A key of the window's table as Qt names it.
QKeySequence keySequence(const ui::KeyBinding& key) {
    const Qt::KeyboardModifiers shift = key.shift ? Qt::ShiftModifier : Qt::NoModifier;
    if (key.functionKey != 0) {
        return QKeySequence(QKeyCombination(shift, Qt::Key(Qt::Key_F1 + (key.functionKey - 1))));
    }
    return QKeySequence(
        QKeyCombination(Qt::ControlModifier | shift, Qt::Key(Qt::Key_A + (key.letter - 'A'))));
}

}  // namespace

QPoint placeInside(const QRect& wanted, const QRect& available) {
    const ui::ScreenPoint placed =
        ui::PlaceInside({wanted.left(), wanted.top(), wanted.width(), wanted.height()},
                        {available.left(), available.top(), available.width(), available.height()});
    return {placed.left, placed.top};
}

EditorWindow::EditorWindow(StartOptions options, FileIo& io, QWidget* parent)
    : QWidget(parent), chooseFolder_(StandardFolderDialog) {
    installWidgetAccessibility();
    setUpWindow();
    controls_ = std::make_unique<WindowControls>(this);
    ui::FrontEnd& frontEnd = *this;
    presenter_ = std::make_unique<ui::Presenter>(frontEnd, io, std::move(options));
    scenarioFields_ = std::make_unique<ScenarioFieldsPanel>(*controls_, *presenter_, this);
    squadEditor_ = std::make_unique<SquadEditorPanel>(*controls_, *presenter_, this);
    mapPreview_ = std::make_unique<MapPreviewPanel>(*controls_, *presenter_);
    unsavedWork_ = std::make_unique<UnsavedWorkPanel>(*presenter_, this);
    find_ = std::make_unique<FindPanel>(*controls_, *presenter_, this);
    connect(squadEditor_.get(), &SquadEditorPanel::findSquadAsked, find_.get(),
            &FindPanel::openOnSlotSquad);
    saveButton_ = controls_->get<QPushButton>(ui::kSaveButton);
    // Save is the Save button's shortcut (its one key), so it is off while the button is.
    saveButton_->setShortcut(keySequence(ui::FirstKeyOf(ui::KeyCommand::Save)));
    connect(saveButton_, &QPushButton::clicked, this, [this] { presenter_->OnSave(); });
    sessionEnd_ = new SessionEndPanel(*presenter_, this);
    createShortcuts();
    holdStartUpErrors();
    presenter_->StartUp();
    showHeldErrors();
}

EditorWindow::~EditorWindow() = default;

void EditorWindow::setUpWindow() {
    const ui::WindowLayout& layout = ui::Window();
    setObjectName(text(layout.name));
    setWindowTitle(text(layout.title));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setFont(windowFont());
    setFixedSize(layout.clientWidth, layout.clientHeight);
    placeWindow();
}

// The window stands at the table's place, moved just inside the available area of the
// screen there when it would stick out of it. Its frame counts as soon as the platform
// knows it.
void EditorWindow::placeWindow() {
    const QPoint requested(ui::Window().left, ui::Window().top);
    const QScreen* screen = QGuiApplication::screenAt(requested);
    if (!screen) {
        screen = QGuiApplication::primaryScreen();
    }
    const QRect wanted(requested, frameGeometry().size());
    move(screen ? placeInside(wanted, screen->availableGeometry()) : requested);
}

// Placed again when first shown: only now does the window have its frame.
void EditorWindow::showEvent(QShowEvent* event) {
    if (!shown_ && !event->spontaneous()) {
        shown_ = true;
        placeWindow();
    }
    QWidget::showEvent(event);
}

void EditorWindow::paintEvent(QPaintEvent* event) {
    painted_ = true;
    if (paintWait_ != nullptr) {
        // Once this paint is on the screen: the window is flushed after its controls paint.
        QMetaObject::invokeMethod(paintWait_, &QEventLoop::quit, Qt::QueuedConnection);
    }
    QWidget::paintEvent(event);
}

void EditorWindow::setFolderChooser(FolderChooser chooser) {
    chooseFolder_ = chooser ? std::move(chooser) : FolderChooser(StandardFolderDialog);
}

void EditorWindow::sessionEnding(SessionEnd& end) {
    sessionEnd_->answer(end);
}

// Window-wide keys, from the table every front end reads (ui/texts.h): they work whichever
// control has the focus, and change no layout.
// Save's key is the Save button's (above). Find, the next and the previous match, the
// selected slot's menu, and copy and paste of the record the focus is on: the shown squad
// from the squad editor, else the shown scenario.
void EditorWindow::createShortcuts() {
    const auto add = [this](ui::KeyCommand command, Qt::ShortcutContext context, auto handler) {
        auto* shortcut = new QShortcut(this);
        QList<QKeySequence> keys;
        for (const ui::KeyBinding& key : ui::kKeyBindings) {
            if (key.command == command) {
                keys << keySequence(key);
            }
        }
        shortcut->setKeys(keys);
        shortcut->setContext(context);
        connect(shortcut, &QShortcut::activated, this, handler);
    };
    add(ui::KeyCommand::Undo, Qt::WindowShortcut, [this] { presenter_->OnUndo(); });
    add(ui::KeyCommand::Redo, Qt::WindowShortcut, [this] { presenter_->OnRedo(); });
    add(ui::KeyCommand::OpenFolder, Qt::WindowShortcut, [this] { presenter_->OnOpenFolder(); });
    add(ui::KeyCommand::Find, Qt::WindowShortcut, [this] { find_->open(); });
    // The next and the previous match also from the Find box, a window of its own; a box
    // that blocks the window (a question, an error) blocks them too.
    add(ui::KeyCommand::FindNext, Qt::ApplicationShortcut, [this] { findNext(true); });
    add(ui::KeyCommand::FindPrevious, Qt::ApplicationShortcut, [this] { findNext(false); });
    add(ui::KeyCommand::SlotMenu, Qt::WindowShortcut,
        [this] { squadEditor_->openSelectedSlotMenu(); });
    add(ui::KeyCommand::Copy, Qt::WindowShortcut, [this] { copyRecord(); });
    add(ui::KeyCommand::Paste, Qt::WindowShortcut, [this] { pasteRecord(); });
}

void EditorWindow::findNext(bool forward) {
    presenter_->OnFindNext(forward);
}

void EditorWindow::copyRecord() {
    const std::string copied = presenter_->OnCopy(squadEditor_->holdsFocus());
    if (!copied.empty()) {
        QGuiApplication::clipboard()->setText(text(copied));
    }
}

void EditorWindow::pasteRecord() {
    presenter_->OnPaste(squadEditor_->holdsFocus(),
                        QGuiApplication::clipboard()->text().toStdString());
}

void EditorWindow::ShowPanels(ui::Panels panels) {
    sessionEnd_->forgetAgreement();
    const EditingSession& session = presenter_->Session();
    if (panels & ui::kListItemsPanel) {
        scenarioFields_->fillItems(session);
    }
    if (panels & ui::kScenarioRowPanel) {
        scenarioFields_->showScenarioRow(session);
    }
    if (panels & ui::kScenarioFieldsPanel) {
        scenarioFields_->show(session);
    }
    if (panels & ui::kSquadSlotsPanel) {
        squadEditor_->show(session);
    } else if (panels & ui::kFormationPanel) {
        squadEditor_->showFormation(session);
    }
    if (panels & ui::kMapPreviewPanel) {
        mapPreview_->show(session);
    }
    if (panels & ui::kSquadUsagePanel) {
        squadEditor_->usageChanged();
    }
    if (panels & ui::kFindPanel) {
        find_->show();
    }
    if (panels & ui::kStartUpResultPanel) {
        showStartUpResult();
        showHeldErrors();
    }
}

// After a completed start-up Save is offered; after a failed one the squad editor and
// Save stay disabled and the window offers another folder instead.
void EditorWindow::showStartUpResult() {
    const bool started = presenter_->Session().StartedUp();
    saveButton_->setEnabled(started);
    if (started) {
        mapPreview_->clearSelection();
    } else {
        mapPreview_->selectFirstCell();
        squadEditor_->setEditingEnabled(false);
    }
    offerOpenFolder(!started);
    if (started) {
        controls_->first()->setFocus();
    } else {
        openFolderButton_->setFocus();
    }
}

// The button stands on the empty map preview; it exists only while it is offered, so a
// window that started up has nothing of it.
void EditorWindow::offerOpenFolder(bool offered) {
    if (!offered) {
        if (openFolderButton_) {
            openFolderButton_->hide();
            openFolderButton_->deleteLater();  // it may be the sender of the running event
            openFolderButton_ = nullptr;
        }
        return;
    }
    if (openFolderButton_) {
        return;
    }
    openFolderButton_ = new QPushButton(QString::fromUtf8(ui::kOpenFolderCaption), this);
    openFolderButton_->setObjectName(QStringLiteral("OpenFolder"));
    const ui::Rect& place = ui::Window().openFolderButton;
    openFolderButton_->setGeometry(place.left, place.top, place.width, place.height);
    openFolderButton_->setToolTip(
        text(ui::OpenFolderTooltip(keySequence(ui::FirstKeyOf(ui::KeyCommand::OpenFolder))
                                       .toString(QKeySequence::NativeText)
                                       .toStdString())));
    connect(openFolderButton_, &QPushButton::clicked, this, [this] { presenter_->OnOpenFolder(); });
    // The only way forward stands above every control it meets (the map preview, and the
    // formation grid, which is raised above the others), for the eye and for the mouse.
    openFolderButton_->raise();
    openFolderButton_->show();
}

// The errors of a start-up wait until the window shows what the start-up left: the box
// then opens over a window that shows its way forward, not over an empty frame or an
// earlier folder's values.
void EditorWindow::holdStartUpErrors() {
    holdingErrors_ = true;
}

void EditorWindow::showHeldErrors() {
    holdingErrors_ = false;
    if (heldErrors_.empty()) {
        return;
    }
    showPainted();
    for (const ui::ErrorReport& error : std::exchange(heldErrors_, {})) {
        ShowError(error);
    }
}

// Shows the window as it now stands, painted on the screen: a window not yet shown is
// shown and waited for until its first paint (user input waits meanwhile); one on the
// screen is painted again at once.
void EditorWindow::showPainted() {
    if (isVisible() && painted_) {
        repaint();
        return;
    }
    show();
    if (painted_) {
        return;
    }
    QEventLoop wait;
    paintWait_ = &wait;
    QTimer::singleShot(kFirstPaintWaitMs, &wait, &QEventLoop::quit);
    wait.exec(QEventLoop::ExcludeUserInputEvents);
    paintWait_ = nullptr;
}

int EditorWindow::AskQuestion(const ui::Question& question) {
    if (!sessionEnd_->mayAsk()) {
        return question.escapeAnswer;  // the session manager lets nobody be asked now
    }
    Question asked{text(question.text),
                   text(question.details),
                   {},
                   question.defaultAnswer,
                   question.escapeAnswer};
    for (const std::string& answer : question.answers) {
        asked.answers << text(answer);
    }
    return askQuestion(asked);
}

// The file the failed step worked on stands below the message, so the user knows where
// to look, and below that the error's details when it has any.
void EditorWindow::ShowError(const ui::ErrorReport& error) {
    if (holdingErrors_) {
        heldErrors_.push_back(error);
        return;
    }
    const ui::ErrorBoxText shown = ui::ComposeErrorBox(error, *this);
    showErrorBox({applicationCaption(QCoreApplication::applicationFilePath()), text(shown.message),
                  text(shown.below)});
}

std::optional<std::string> EditorWindow::ChooseFolder(const std::string& caption,
                                                      const std::string& start) {
    const QString from = start.empty() ? QDir::currentPath() : fromFileSystemName(start);
    const QString chosen = chooseFolder_(this, text(caption), from);
    if (chosen.isEmpty()) {
        return std::nullopt;
    }
    // A start-up in the folder chosen follows; its errors wait for what it shows, and for
    // the end of this event at the latest.
    holdStartUpErrors();
    QTimer::singleShot(0, this, [this] { showHeldErrors(); });
    return fileSystemName(chosen);
}

void EditorWindow::WatchFile(const std::string& path) {
    unsavedWork_->watch(path);
}

void EditorWindow::RunLater(std::function<void()> work) {
    QTimer::singleShot(0, this, std::move(work));
}

// A path of the file layer as the user reads it: decoded as the file system names files,
// with the platform's separators.
std::string EditorWindow::ShownPath(const std::string& path) const {
    return QDir::toNativeSeparators(fromFileSystemName(path)).toStdString();
}

std::string EditorWindow::ShownFileName(const std::string& path) const {
    return QFileInfo(fromFileSystemName(path)).fileName().toStdString();
}

// At the session's end the window closes after its end was agreed to: it asks no more.
void EditorWindow::closeEvent(QCloseEvent* event) {
    if (sessionEnd_->endAgreed() || presenter_->OnCloseRequested()) {
        event->accept();
    } else {
        event->ignore();
    }
}

void EditorWindow::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && unsavedWork_) {
        unsavedWork_->activationChanged(isActiveWindow());
    }
}

}  // namespace corvane
