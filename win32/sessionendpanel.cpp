// The end of the desktop's session in the Windows window (sessionendpanel.h).

#include "sessionendpanel.h"

#include "shownpath.h"
#include "systemtext.h"

namespace corvane {

SessionEndPanel::SessionEndPanel(HWND window, ui::Presenter& presenter)
    : window_(window), presenter_(presenter) {}

BOOL SessionEndPanel::Answer() {
    const EditingSession& session = presenter_.Session();
    if (!session.Unsaved() || (openBoxes_ == 0 && presenter_.OnCloseRequested())) {
        ::ShutdownBlockReasonDestroy(window_);
        return TRUE;
    }
    const std::string reason = "Unsaved changes to " + ShownFileName(session.DataPath());
    ::ShutdownBlockReasonCreate(window_, SystemText(reason).c_str());
    return FALSE;
}

void SessionEndPanel::Ended(bool ending) {
    ::ShutdownBlockReasonDestroy(window_);
    if (ending) {
        // The process may be ended as soon as this returns: nothing is left to do after.
        ::DestroyWindow(window_);
    }
}

}  // namespace corvane
