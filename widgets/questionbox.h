#pragma once
// A question before something that cannot be undone, shown through one replaceable sink so
// tests can answer it without a modal loop.

#include <QString>
#include <functional>

namespace corvane {

// Answers true to go on.
using QuestionSink =
    std::function<bool(const QString& caption, const QString& text, const QString& details)>;

// Replaces the sink; an empty one restores the question box.
void setQuestionSink(QuestionSink sink);

// Asks whether to overwrite: a warning box captioned after the running program, with the
// buttons "Overwrite" and "Cancel", Cancel the default. True when the user chose Overwrite.
bool askToOverwrite(const QString& text, const QString& details);

}  // namespace corvane
