#pragma once
// The command line of Corvane.exe, as the Linux program reads its own: an optional folder,
// or the path of the data file, and --help and --version. With no argument the session
// starts on the current directory.

#include <string>
#include <vector>

#include "data/datalocation.h"

namespace corvane {

struct CommandLine {
    enum class Action { Run, Help, Version, Error };
    Action action = Action::Run;
    // For Run: the data folder (UTF-8, empty: the current directory) and the data file's
    // name in it.
    std::string folder;
    std::string fileName = kDataFileName;
    // For Help and Version the text to show; for Error the reason.
    std::string message;
};

// Reads the arguments after the program's name (UTF-8). A folder becomes the data folder;
// a file's folder becomes the data folder and its name the data file's name, both made
// absolute against the current directory. An argument that is neither, more than one, or
// an unknown option gives Error.
CommandLine ParseCommandLine(const std::vector<std::string>& arguments);

}  // namespace corvane
