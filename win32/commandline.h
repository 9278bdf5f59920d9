#pragma once
// The command line of Corvane.exe (ui/commandline.h), read as the Linux program reads its
// own; the message of Help, Version and Error is shown in a box.

#include <string>
#include <vector>

#include "ui/commandline.h"

namespace corvane {

// Reads the arguments after the program's name (UTF-8). A folder becomes the data folder;
// a file's folder becomes the data folder and its name the data file's name, both made
// absolute against the current directory. An argument that is neither, more than one, or
// an unknown option gives Error.
ui::CommandLine ParseCommandLine(const std::vector<std::string>& arguments);

}  // namespace corvane
