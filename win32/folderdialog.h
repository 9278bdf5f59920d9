#pragma once
// The system's folder dialog.

#include <windows.h>

#include <string>

namespace corvane {

// Asks for a folder, starting in start (UTF-8, may be empty); returns the folder chosen
// (UTF-8), or an empty string when the user cancelled.
std::string ChooseFolder(HWND owner, const std::string& caption, const std::string& start);

}  // namespace corvane
