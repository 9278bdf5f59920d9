#pragma once
// The editor's command line: an optional folder, or the path of the data file, and the
// usual --help and --version. It is read before the window exists, so answering --help,
// --version or a bad argument needs no display.

#include <QString>
#include <QStringList>
#include <string>

#include "data/datalocation.h"

namespace corvane {

struct CommandLine {
    enum class Action { Run, Help, Version, Error };
    Action action = Action::Run;
    // For Run: the data folder as the file system names it (empty: the current
    // directory) and the name of the data file in it.
    std::string folder;
    std::string fileName = kDataFileName;
    // For Help and Version the text to print on standard output; for Error the reason,
    // for standard error.
    QString message;
};

// The version line that --version prints.
QString VersionText();

// Reads arguments (the program's name first, as QCoreApplication::arguments() gives
// them). A folder becomes the data folder; a file's folder becomes the data folder and its
// name the data file's name. An argument that is neither, more than one argument, or an
// unknown option gives Error. Both paths are made absolute against the current directory.
CommandLine ParseCommandLine(const QStringList& arguments);

}  // namespace corvane
