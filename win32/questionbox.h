#pragma once
// A question of ui/texts.h with a button for each answer (a task dialog with the warning
// icon), captioned after the program's file as the error box is.

#include <windows.h>

#include "ui/texts.h"

namespace corvane {

// Asks, owned by owner, and returns the index of the answer chosen.
int AskQuestion(HWND owner, const ui::Question& question);

}  // namespace corvane
