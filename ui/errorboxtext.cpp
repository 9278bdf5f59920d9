/*
 * Builds the error box text, showing path and details through ShownPath and leaving out a blank
 * line that nothing would follow.
 */
#include "ui/errorboxtext.h"

namespace corvane::ui {

std::string ErrorBoxText::Whole() const {
    return below.empty() ? message : message + "\n\n" + below;
}

ErrorBoxText ComposeErrorBox(const ErrorReport& error, const FrontEnd& frontEnd) {
    std::string below = frontEnd.ShownPath(error.path);
    if (!error.details.empty()) {
        below += "\n\n" + frontEnd.ShownPath(error.details);
    }
    return {error.text, below};
}

}  // namespace corvane::ui
