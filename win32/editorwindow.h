#pragma once
// The editor window on Windows: the system's own controls, made from the layout table of
// ui/, as a front end of ui/'s presenter. Each user action goes to the presenter, which
// asks the session and then names the panels to show again; the window holds no rule of
// its own. The shell here holds the window, its keys, the boxes and dialogs the presenter
// asks for and the data folder's watch; the scenario fields (scenariofields.cpp) and the
// squad editor with the map preview (squadpanel.cpp) show the session.

#include <windows.h>

#include <array>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "accessible.h"
#include "cellgrid.h"
#include "controls.h"
#include "folderwatch.h"
#include "ui/frontend.h"
#include "ui/presenter.h"
#include "ui/typedsearch.h"

namespace corvane {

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
    HWND Handle() const { return window_; }
    // Passes a message of the loop to the keys and the dialog navigation; true when taken.
    bool TranslateMessage(MSG& message);
    // The change notification the message loop waits on beside the messages (null: none),
    // and what its signal does.
    HANDLE WatchHandle() const { return watch_.Handle(); }
    void OnFolderChanged();

private:
    // What the presenter asks of the window.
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
    // The controls' procedure in front of their own: typed keys of the lists, and the
    // answer to a screen reader's WM_GETOBJECT.
    static LRESULT CALLBACK ControlProcedure(HWND control, UINT message, WPARAM w, LPARAM l);
    void PutProcedureInFront(HWND control, bool searchesTyping);
    LRESULT Handle(UINT message, WPARAM w, LPARAM l);
    void Place();
    HWND MakeGrid(const ui::Control& row, int id, const RECT& rect);
    void OnCommand(int id, int code, HWND control);
    void ShowStartUpResult();
    BOOL OnSessionEnding();
    void OnSessionEnded(bool ending);
    const EditingSession& Session() const { return presenter_->Session(); }

    // The scenario fields (scenariofields.cpp).
    void FillLists();
    void ShowScenarioRow();
    void ShowScenarioFields();
    void OnListChosen(int id, HWND list, bool continuesTypedSearch);
    void OnBoxClicked(int id, HWND box);
    void OnTypedKey(HWND list, wchar_t key);

    // The squad editor and the map preview (squadpanel.cpp).
    void ShowSquadEditor();
    void ShowMapPreview();
    void SetSquadEditingEnabled(bool enabled);
    void PaintFormationCell(HDC dc, int column, int row, const RECT& cell);
    void PaintPreviewCell(HDC dc, int column, int row, const RECT& cell);
    void OnArrowButton(int id);
    HBRUSH SlotLabelColours(HWND label, HDC dc);

    // What screen readers learn of the controls (controlaccess.cpp).
    void ServeAccessibleObjects();
    std::wstring FormationCellText() const;

    HINSTANCE instance_;
    ui::StartOptions options_;
    HWND window_ = nullptr;
    int dpi_ = 96;
    int show_ = SW_SHOWNORMAL;
    std::unique_ptr<Controls> controls_;
    std::unique_ptr<CellGrid> formationGrid_;
    std::unique_ptr<CellGrid> previewGrid_;
    std::unique_ptr<ui::Presenter> presenter_;
    HWND openFolderButton_ = nullptr;  // only while no start-up has completed
    HACCEL keys_ = nullptr;
    FolderWatch watch_;
    // Work the presenter left for after the event being handled (RunLater).
    std::deque<std::function<void()>> later_;
    // The controls' own window procedures, which ControlProcedure passes their messages
    // on to. It is put in front by replacing the procedure rather than by SetWindowSubclass,
    // which looks up a window property for every message: under Wine a call to the window
    // server, about 0.1 ms each time.
    struct OwnProcedure {
        WNDPROC procedure;
        bool searchesTyping;
    };
    std::map<HWND, OwnProcedure> ownProcedures_;
    std::map<HWND, AccessibleControl> accessible_;
    // The typed search of the list that has the focus.
    HWND searchList_ = nullptr;
    ui::TypedSearch search_;
    HBRUSH selectedSlotBrush_ = nullptr;
    // The boxes and dialogs of the window open now, one inside another.
    int modalBoxes_ = 0;
    struct ModalBox {
        explicit ModalBox(int& open) : open_(open) { ++open_; }
        ~ModalBox() { --open_; }
        ModalBox(const ModalBox&) = delete;
        ModalBox& operator=(const ModalBox&) = delete;
        int& open_;
    };
    // Set while the window shows the session: the controls' notifications then are not the
    // user's.
    bool showing_ = false;
};

}  // namespace corvane
