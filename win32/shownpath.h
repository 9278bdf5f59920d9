#pragma once
// Paths as the Windows window shows them: with the system's backslashes.

#include <string>

namespace corvane {

std::string ShownPath(std::string path);
// The last part of the shown path.
std::string ShownFileName(const std::string& path);

}  // namespace corvane
