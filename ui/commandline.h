#pragma once
// What the program's command line asks for, as every front end reads it with its own
// parser (the Qt program with Qt Core, Corvane.exe from the system's arguments): an
// optional folder, or the path of the data file, --no-backup, and --help and --version.
// With no argument the session starts on the current directory.

#include <string>

#include "data/datalocation.h"

namespace corvane::ui {

struct CommandLine {
    enum class Action { Run, Help, Version, Error };
    Action action = Action::Run;
    // For Run: the data folder as the file system names it (empty: the current directory)
    // and the name of the data file in it.
    std::string folder;
    std::string fileName = kDataFileName;
    // For Run: whether the data file is backed up before each session's first Save.
    bool backup = true;
    // For Help and Version the text to show, for Error the reason; UTF-8.
    std::string message;
};

}  // namespace corvane::ui
