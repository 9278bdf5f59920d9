#include "editor/sessionendpanel.h"

namespace corvane {

SessionEndPanel::SessionEndPanel(ui::Presenter& presenter, QObject* owner)
    : QObject(owner), presenter_(presenter) {
    onSessionEnding(this, [this](SessionEnd& end) { answer(end); });
}

void SessionEndPanel::answer(SessionEnd& end) {
    answering_ = &end;
    interactionAsked_ = false;
    interactionAllowed_ = false;
    const bool mayEnd = presenter_.OnCloseRequested();
    answering_ = nullptr;
    // A Save that failed showed its error, and the work is still unsaved: as Cancel.
    if (!mayEnd && interactionAllowed_) {
        end.cancel();
    }
    endAgreed_ = mayEnd;
}

bool SessionEndPanel::mayAsk() {
    if (answering_ == nullptr) {
        return true;
    }
    if (!interactionAsked_) {
        interactionAsked_ = true;
        interactionAllowed_ = answering_->allowsInteraction();
    }
    return interactionAllowed_;
}

}  // namespace corvane
