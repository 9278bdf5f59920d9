#pragma once
// The end of the desktop's session in the Qt window: the session manager's request is
// answered as closing the window is (the presenter's decision about unsaved work), with
// the close question asked only when the manager lets the window ask. Cancel, or a Save
// that fails, refuses the end; Save or Discard lets it go on, and the close of the window
// that follows at the session's end asks nothing more.

#include <QObject>

#include "ui/presenter.h"
#include "widgets/sessionend.h"

namespace corvane {

class SessionEndPanel : public QObject {
    Q_OBJECT
public:
    // Answers every request of the session manager while owner lives.
    SessionEndPanel(ui::Presenter& presenter, QObject* owner);

    // Answers one request: nothing unsaved lets the session end at once, without asking
    // the manager for a turn to ask.
    void answer(SessionEnd& end);
    // Whether a question may be shown now: always, but while a request is answered only
    // once the session manager allows it.
    bool mayAsk();
    // Whether the window may close without asking: the session's end was agreed to and
    // the window has shown nothing new since.
    bool endAgreed() const { return endAgreed_; }
    // The window shows something new (an edit, another program's change): closing asks
    // again, as the session went on.
    void forgetAgreement() { endAgreed_ = false; }

private:
    ui::Presenter& presenter_;
    SessionEnd* answering_ = nullptr;
    bool interactionAsked_ = false;
    bool interactionAllowed_ = false;
    bool endAgreed_ = false;
};

}  // namespace corvane
