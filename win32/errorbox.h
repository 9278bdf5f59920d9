#pragma once
// The error message box: the stop icon and one OK button, captioned after the program's
// file ("Corvane.exe" gives "Corvane"). Its text is the error's message, and below it the
// file the failed step worked on and the error's details, as the Qt window shows them.

#include <windows.h>

#include <string>

#include "data/ioerror.h"

namespace corvane {

// The caption: the running program file's name without its folder and without everything
// from its first full stop on, every character after the first in lower case.
std::wstring ApplicationCaption();

// Shows the box, owned by owner (may be null), and returns when the user closes it.
void ShowErrorBox(HWND owner, const std::string& message, const std::string& below = {});
void ShowErrorBox(HWND owner, const IoError& error);

// Runs work so that no exception leaves it: an I/O error, or any other failure, is shown
// in the error box and ends that work only. Returns whether work ran to its end.
template <class Work>
bool RunGuarded(HWND owner, Work&& work) {
    try {
        work();
        return true;
    } catch (const IoError& error) {
        ShowErrorBox(owner, error);
    } catch (const std::exception& error) {
        ShowErrorBox(owner, error.what());
    }
    return false;
}

}  // namespace corvane
