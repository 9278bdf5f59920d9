#pragma once
// A question with a few answers, each a button of its own (a task dialog with the warning
// icon), captioned after the program's file as the error box is.

#include <windows.h>

#include <string>
#include <vector>

namespace corvane {

struct QuestionText {
    std::string text;
    // Shown below the text (the file it is about); may be empty.
    std::string details;
    std::vector<std::string> answers;
    int defaultAnswer = 0;
    // What Escape, or closing the box, answers.
    int escapeAnswer = 0;
};

// Asks, owned by owner, and returns the index of the answer chosen.
int AskQuestion(HWND owner, const QuestionText& question);

}  // namespace corvane
