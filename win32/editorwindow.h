#pragma once
// The editor window on Windows: the system's own controls over an editing session. It
// shows the session and hands it each change the user makes; it holds no rule of its own.

#include <windows.h>

#include <memory>
#include <string>

#include "data/datalocation.h"
#include "model/editingsession.h"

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

    // Creates the window (hidden); false when the system refuses.
    bool Create();
    HWND Handle() const { return window_; }
    // Passes a message of the loop to the keys and the dialog navigation; true when it was
    // taken.
    bool TranslateMessage(MSG& message);

private:
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM w, LPARAM l);
    LRESULT Handle(UINT message, WPARAM w, LPARAM l);
    // Layout pixels at 96 DPI in the screen's pixels.
    int Scaled(int pixels) const;
    void Place();
    void StartUp();

    HINSTANCE instance_;
    StartOptions options_;
    HWND window_ = nullptr;
    int dpi_ = 96;
    std::unique_ptr<EditingSession> session_;
};

}  // namespace corvane
