#pragma once
// The error message box, shown through one replaceable sink so tests can read the
// caption, text and informative text without a modal loop.

#include <QString>
#include <functional>

namespace corvane {

// What one error box shows: the caption, the message, and below it an informative
// text such as the file the failed step worked on (empty: none).
struct ErrorMessage {
    QString caption;
    QString text;
    QString informativeText;
};

using ErrorMessageSink = std::function<void(const ErrorMessage& message)>;
using MessageSink = std::function<void(const QString& caption, const QString& text)>;

// Replaces the sink; an empty one restores the critical message box with one OK.
void setErrorMessageSink(ErrorMessageSink sink);
// The same for a sink that only needs the caption and the text.
void setMessageSink(MessageSink sink);

// The caption and the text by the rules of every front end (ui/messagetext.h): the
// program file's name without its folder and without everything from its first full stop
// on, every character after the first in lower case.
QString applicationCaption(const QString& programPath);

// The message, with a full stop added when its last character comes after the full stop
// in character order.
QString messageText(const QString& message);

// Shows the caption, text and informative text as they stand.
void showErrorBox(const ErrorMessage& message);

// Shows message in the error box, captioned after the running program, with
// informativeText (when not empty) below it.
void showErrorMessage(const QString& message, const QString& informativeText = QString());

}  // namespace corvane
