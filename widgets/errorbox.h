#pragma once
// The error message box, shown through one replaceable sink so tests can read the
// caption and text without a modal loop.

#include <QString>
#include <functional>

namespace corvane {

using MessageSink = std::function<void(const QString& caption, const QString& text)>;

// Replaces the sink; an empty one restores the critical message box with one OK.
void setMessageSink(MessageSink sink);

// The caption: the program file's name without its folder and without everything
// from its first full stop on, every character after the first in lower case.
QString applicationCaption(const QString& programPath);

// The text: the message, with a full stop added when its last character comes after
// the full stop in character order (every letter and digit does).
QString messageText(const QString& message);

// Shows message in the error box, captioned after the running program.
void showErrorMessage(const QString& message);

}  // namespace corvane
