#pragma once
// How an error is worded wherever it is shown: the error box of every front end and the
// tool's messages on standard error.

#include <string>
#include <string_view>

namespace corvane::ui {

// The message, with a full stop added when its last character comes after the full stop
// in character order (every letter and digit does; '.', '-', ',', ')' and a space do not).
// A last character beyond ASCII always comes after it.
std::string WithFullStop(std::string message);

// The error box's caption: the program file's name (without its folder) up to its first
// full stop, every character after the first in small letters ("EDITOR.EXE": "Editor").
std::string ApplicationCaption(std::string_view programFileName);

}  // namespace corvane::ui
