#pragma once
// What the error box of every front end shows of an error the presenter reports: the
// message, and below it the file the failed step worked on and, after a blank line, the
// error's details, both as the user reads paths.

#include <string>

#include "ui/frontend.h"

namespace corvane::ui {

struct ErrorBoxText {
    std::string message;
    std::string below;  // empty: nothing below the message

    // Both as one text, for a box with a single text: the message, a blank line, below.
    std::string Whole() const;
};

// The paths are shown as frontEnd shows them (FrontEnd::ShownPath).
ErrorBoxText ComposeErrorBox(const ErrorReport& error, const FrontEnd& frontEnd);

}  // namespace corvane::ui
