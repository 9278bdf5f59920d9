#pragma once
// The error message box: the stop icon and one OK button, captioned after the program's
// file ("Corvane.exe" gives "Corvane"), worded by the rules of ui/messagetext.h.

#include <windows.h>

#include <exception>
#include <string>

namespace corvane {

// The caption: the running program file's name as ui::ApplicationCaption gives it.
std::wstring ApplicationCaption();

// Shows the message (given a full stop where ui::WithFullStop adds one) with below, when
// not empty, under it; owned by owner (may be null). Returns when the user closes it.
void ShowErrorBox(HWND owner, const std::string& message, const std::string& below = {});

// Runs work so that no exception leaves it: any failure is shown in the error box and ends
// that work only. Returns whether work ran to its end.
template <class Work>
bool RunGuarded(HWND owner, Work&& work) {
    try {
        work();
        return true;
    } catch (const std::exception& error) {
        ShowErrorBox(owner, error.what());
    }
    return false;
}

}  // namespace corvane
