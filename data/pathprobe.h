#pragma once
// What a path names, asked of the system without opening it (a path in the program's
// encoding, see filesystempath.h). On POSIX systems this is stat(2) itself: the editor
// asks it for every file it looks for at start-up, and the standard library's file system
// code would add its pages to the start-up's memory for this one question.

#include <string>

namespace corvane {

enum class PathKind {
    // Nothing of that name, or a component of the path is no folder.
    Missing,
    Folder,
    RegularFile,
    // Something else: a device, a pipe, a socket.
    Other,
    // The system could not tell (a folder on the way that may not be searched, say).
    Unknown,
};

// Follows symbolic links, as opening the path would.
PathKind ProbePath(const std::string& path);

}  // namespace corvane
