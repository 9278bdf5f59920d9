#pragma once
// A question before something that cannot be undone, shown through one replaceable sink so
// tests can answer it without a modal loop.

#include <QString>
#include <QStringList>
#include <functional>

namespace corvane {

// A question with a few answers, each a button in this order.
struct Question {
    QString text;
    QString details;
    QStringList answers;
    int defaultAnswer = 0;
    int escapeAnswer = 0;  // what Escape, or closing the box, answers
};

// Answers with the index of the answer chosen.
using ChoiceSink = std::function<int(const QString& caption, const Question& question)>;

// Replaces the sink of askQuestion; an empty one restores the question box.
void setChoiceSink(ChoiceSink sink);

// Asks in a warning box captioned after the running program; returns the answer's index.
int askQuestion(const Question& question);

}  // namespace corvane
