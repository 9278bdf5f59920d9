#pragma once
// The process's current folder, where the editor looks for ATTACK.OUT and lists/.

#include <string>

namespace corvane {

// The absolute path of the current folder. Throws IoError when the system cannot give
// it: InvalidFilename when the folder no longer exists (deleted while current, like a
// path that does not lead to a file), otherwise the mapped system error (AccessDenied
// when a folder on the way may not be read).
std::string CurrentFolder();

}  // namespace corvane
