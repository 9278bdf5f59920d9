#pragma once
// The end of the desktop's session (logging off, shutting down) in the Windows window:
// unsaved work is asked about as when the window closes (the presenter's decision), and
// Cancel refuses the end, saying why where the system lists the programs that hold it up.
// With nothing unsaved the session ends at once. While a box or dialog of the window is
// open the user is in the middle of an answer: unsaved work then refuses the end without a
// second question over the first.

#include <windows.h>

#include "ui/presenter.h"

namespace corvane {

class SessionEndPanel {
public:
    SessionEndPanel(HWND window, ui::Presenter& presenter);

    // Counts a box or dialog of the window as open while it lives.
    class OpenBox {
    public:
        explicit OpenBox(SessionEndPanel& panel) : open_(panel.openBoxes_) { ++open_; }
        ~OpenBox() { --open_; }
        OpenBox(const OpenBox&) = delete;
        OpenBox& operator=(const OpenBox&) = delete;

    private:
        int& open_;
    };

    // The answer to WM_QUERYENDSESSION: whether the session may end.
    BOOL Answer();
    // The answer of every program is in (WM_ENDSESSION): the session ends now, or goes on.
    void Ended(bool ending);

private:
    HWND window_;
    ui::Presenter& presenter_;
    int openBoxes_ = 0;  // one inside another
};

}  // namespace corvane
