#pragma once
// The editor window: a shell of panels over the presenter (ui/presenter.h). The shell
// makes the controls from the layout table, holds Save, the keys and start-up, and is the
// presenter's front end: it shows the panels it is told to, asks the questions and shows
// the errors. Each panel shows its part of the session and hands the user's actions to
// the presenter; no rule is decided here.

#include <QEventLoop>
#include <QPoint>
#include <QPushButton>
#include <QRect>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/fileio.h"
#include "ui/frontend.h"
#include "ui/presenter.h"

namespace corvane {

class WindowControls;
class ScenarioFieldsPanel;
class SquadEditorPanel;
class MapPreviewPanel;
class UnsavedWorkPanel;
class SessionEndPanel;
class SessionEnd;
class FindPanel;

using StartOptions = ui::StartOptions;

// Where the window stands: at wanted's top-left when all of wanted lies inside available,
// otherwise moved just far enough to lie inside it (to its top-left corner where it is
// larger than available).
QPoint placeInside(const QRect& wanted, const QRect& available);

// Asks the user for a folder: gets the dialog's parent, caption and the folder to start
// in; returns the folder chosen, or an empty string when the user cancelled.
using FolderChooser =
    std::function<QString(QWidget* parent, const QString& caption, const QString& start)>;

class EditorWindow : public QWidget, private ui::FrontEnd {
    Q_OBJECT
public:
    // Builds the window and starts the session; a failed start-up still leaves a window,
    // with Save disabled and nothing committed, that offers to start again in another
    // folder ("Open Folder...", Ctrl+O): it shows that window and, once it is painted, the
    // error box over it.
    explicit EditorWindow(StartOptions options = {}, FileIo& io = SystemFileIo(),
                          QWidget* parent = nullptr);
    ~EditorWindow() override;
    EditorWindow(const EditorWindow&) = delete;
    EditorWindow& operator=(const EditorWindow&) = delete;

    // The session of the latest start-up; a new start-up replaces it.
    const EditingSession& session() const { return presenter_->Session(); }
    // Replaces the folder dialog of "Open Folder..."; an empty one restores the standard one.
    void setFolderChooser(FolderChooser chooser);
    // The desktop's session is ending (the session manager asks, which the window answers
    // by itself): asks the close question when there is unsaved work and the session
    // manager lets it ask; Cancel, or a Save that fails, refuses the end.
    void sessionEnding(SessionEnd& end);

protected:
    void showEvent(QShowEvent* event) override;
    // Closing with unsaved changes asks first, and stays open unless they are saved or
    // given up.
    void closeEvent(QCloseEvent* event) override;
    // Becoming active again checks the data file for another program's changes.
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void setUpWindow();
    void placeWindow();
    void createShortcuts();
    void findNext(bool forward);
    void copyRecord();
    void pasteRecord();
    void showStartUpResult();
    void offerOpenFolder(bool offered);
    void holdStartUpErrors();
    void showHeldErrors();
    void showPainted();

    // The presenter's front end.
    void ShowPanels(ui::Panels panels) override;
    int AskQuestion(const ui::Question& question) override;
    void ShowError(const ui::ErrorReport& error) override;
    std::optional<std::string> ChooseFolder(const std::string& caption,
                                            const std::string& start) override;
    void WatchFile(const std::string& path) override;
    void RunLater(std::function<void()> work) override;
    std::string ShownPath(const std::string& path) const override;
    std::string ShownFileName(const std::string& path) const override;

    FolderChooser chooseFolder_;
    std::unique_ptr<WindowControls> controls_;
    std::unique_ptr<ui::Presenter> presenter_;
    // The panels go before the presenter, whose session they show.
    std::unique_ptr<ScenarioFieldsPanel> scenarioFields_;
    std::unique_ptr<SquadEditorPanel> squadEditor_;
    std::unique_ptr<MapPreviewPanel> mapPreview_;
    std::unique_ptr<UnsavedWorkPanel> unsavedWork_;
    std::unique_ptr<FindPanel> find_;
    SessionEndPanel* sessionEnd_ = nullptr;  // a child of the window
    QPushButton* saveButton_ = nullptr;
    QPushButton* openFolderButton_ = nullptr;  // only while no start-up has completed
    bool shown_ = false;
    bool painted_ = false;
    QEventLoop* paintWait_ = nullptr;  // while showPainted waits for the first paint
    // The errors of a start-up, shown once the window shows what the start-up left.
    bool holdingErrors_ = false;
    std::vector<ui::ErrorReport> heldErrors_;
};

}  // namespace corvane
