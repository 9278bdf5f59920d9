#pragma once
// The editor window on Windows: a shell of panels over the presenter (ui/presenter.h), made
// of the system's own controls from the layout table of ui/. The shell makes the window and
// its controls, holds Save, the keys and start-up, and is the presenter's front end: it
// shows the panels it is told to, asks the questions and shows the errors. Each panel
// (scenario fields, squad editor, map preview, unsaved work, session end, the Find box) owns its
// controls, registers what they do where it takes them, shows its part of the session and hands the
// user's actions to the presenter; no rule is decided here.

#include <windows.h>

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "commandhandlers.h"
#include "controlprocedures.h"
#include "controls.h"
#include "typedlistsearch.h"
#include "ui/frontend.h"
#include "ui/presenter.h"

namespace corvane {

class ScenarioFieldsPanel;
class SquadEditorPanel;
class MapPreviewPanel;
class UnsavedWorkPanel;
class SessionEndPanel;
class FindPanel;

// Creates the window, starts the session and runs the message loop until the window is
// closed; returns the program's exit status.
int RunEditorWindow(HINSTANCE instance, int show, const ui::StartOptions& options);

class EditorWindow : private ui::FrontEnd {
public:
    EditorWindow(HINSTANCE instance, ui::StartOptions options);
    ~EditorWindow() override;
    EditorWindow(const EditorWindow&) = delete;
    EditorWindow& operator=(const EditorWindow&) = delete;

    // Creates the window and starts the session; false when the system refuses. The window
    // is shown as show says once it holds the session, or before an error box of start-up,
    // which then comes over the painted window.
    bool Create(int show);
    void Show();
    // Gives a message of the loop to the window's keys and the dialog navigation (Tab, the
    // arrow keys); true when one of them took it.
    bool TakeKeyOrNavigation(MSG& message);
    // The change notification the message loop waits on beside the messages (null: none),
    // and what its signal does.
    HANDLE WatchHandle() const;
    void OnFolderChanged();

private:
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

    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM w, LPARAM l);
    LRESULT HandleMessage(UINT message, WPARAM w, LPARAM l);
    void CreateControlsAndPanels();
    void CreateKeys();
    void Place();
    void ShowStartUpResult();
    void OfferOpenFolder(bool offered);
    void OnHelperKeys();
    void FindNext(bool forward);
    void CopyRecord();
    void PasteRecord();

    HINSTANCE instance_;
    ui::StartOptions options_;
    HWND window_ = nullptr;
    int dpi_ = 96;
    int show_ = SW_SHOWNORMAL;
    HACCEL keys_ = nullptr;
    CommandHandlers commands_;
    ControlProcedures procedures_;
    std::unique_ptr<Controls> controls_;
    std::unique_ptr<TypedListSearch> typedSearch_;
    std::unique_ptr<ui::Presenter> presenter_;
    std::unique_ptr<ScenarioFieldsPanel> scenarioFields_;
    std::unique_ptr<SquadEditorPanel> squadEditor_;
    std::unique_ptr<MapPreviewPanel> mapPreview_;
    std::unique_ptr<UnsavedWorkPanel> unsavedWork_;
    std::unique_ptr<SessionEndPanel> sessionEnd_;
    std::unique_ptr<FindPanel> find_;
    HWND openFolderButton_ = nullptr;  // only while no start-up has completed
    // Work the presenter left for after the event being handled (RunLater).
    std::deque<std::function<void()>> later_;
    // Set while the window shows the session: the controls' notifications then are not the
    // user's.
    bool showing_ = false;
};

}  // namespace corvane
