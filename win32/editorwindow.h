#pragma once
// The editor window on Windows: the system's own controls, made from the layout table of
// ui/, over an editing session. It shows the session after every event and hands it each
// change the user makes as it is made; the rules are the session's and ui/'s. The shell
// here holds start-up, Save, the keys, closing, Open Folder and outside changes; the
// scenario fields (scenariofields.cpp) and the squad editor with the map preview
// (squadpanel.cpp) show the session and take the user's changes.

#include <windows.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "cellgrid.h"
#include "controls.h"
#include "data/datalocation.h"
#include "folderwatch.h"
#include "model/editingsession.h"
#include "ui/typedsearch.h"

namespace corvane {

// Where the window finds its data: the folder (empty: the current directory) and the name
// of the data file in it.
struct StartOptions {
    std::string folder;
    std::string fileName = kDataFileName;
};

// Creates the window, starts the session and runs the message loop until the window is
// closed; returns the program's exit status.
int RunEditorWindow(HINSTANCE instance, int show, const StartOptions& options);

class EditorWindow {
public:
    EditorWindow(HINSTANCE instance, StartOptions options);
    ~EditorWindow();
    EditorWindow(const EditorWindow&) = delete;
    EditorWindow& operator=(const EditorWindow&) = delete;

    // Creates the window (hidden) and starts the session; false when the system refuses.
    bool Create();
    HWND Handle() const { return window_; }
    // Passes a message of the loop to the keys and the dialog navigation; true when taken.
    bool TranslateMessage(MSG& message);
    // The change notification the message loop waits on beside the messages (null: none),
    // and what its signal does.
    HANDLE WatchHandle() const { return watch_.Handle(); }
    void OnFolderChanged();

private:
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM w, LPARAM l);
    LRESULT Handle(UINT message, WPARAM w, LPARAM l);
    void Place();
    HWND MakeGrid(const ui::Control& row, int id, const RECT& rect);

    // The shell (editorwindow.cpp).
    void StartUp(const StartOptions& options);
    void OnCommand(int id, int code, HWND control);
    void OnSave();
    bool Save();
    void OnUndo();
    void OnRedo();
    void OnOpenFolder();
    void OnClose();
    bool MayLeaveUnsavedWork(bool closing);
    void CheckOutsideChanges();
    void ReloadQuietly();
    std::string ShownFileName() const;
    std::string ShownDataPath() const;

    // The scenario fields (scenariofields.cpp).
    void FillLists();
    void ShowFields();
    void OnListChosen(int id, HWND list, bool continuesTypedSearch);
    void OnBoxClicked(int id, HWND box);
    static LRESULT CALLBACK ListKeys(HWND list, UINT message, WPARAM w, LPARAM l, UINT_PTR id,
                                     DWORD_PTR self);
    void OnTypedKey(HWND list, wchar_t key);

    // The squad editor and the map preview (squadpanel.cpp).
    void ShowSquad();
    void PaintFormationCell(HDC dc, int column, int row, const RECT& cell);
    void PaintPreviewCell(HDC dc, int column, int row, const RECT& cell);
    void OnFormationCellChosen();
    void OnArrowButton(int id);
    void OnSlotChosen(int slot);
    HBRUSH SlotLabelColours(HWND label, HDC dc);

    // Shows the whole session: every panel, after every event.
    void ShowSession();

    HINSTANCE instance_;
    StartOptions options_;  // of the latest start-up
    HWND window_ = nullptr;
    int dpi_ = 96;
    std::unique_ptr<EditingSession> session_;
    std::unique_ptr<Controls> controls_;
    std::unique_ptr<CellGrid> formationGrid_;
    std::unique_ptr<CellGrid> previewGrid_;
    HACCEL keys_ = nullptr;
    FolderWatch watch_;
    // The typed search of the list that has the focus.
    HWND searchList_ = nullptr;
    ui::TypedSearch search_;
    std::array<HBRUSH, 2> slotBrushes_{};
    std::uint64_t keptAgainst_ = 0;
    bool checking_ = false;
    bool showing_ = false;
};

}  // namespace corvane
