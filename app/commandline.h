#pragma once
// The editor's command line: an optional folder, or the path of the data file,
// --no-backup, and the usual --help and --version. It is read before the window exists, so answering --help,
// --version or a bad argument needs no display.

#include <QString>
#include <QStringList>
#include <string>

#include "ui/commandline.h"

namespace corvane {

// The version line that --version prints.
QString VersionText();

// Reads arguments (the program's name first, as QCoreApplication::arguments() gives
// them). A folder becomes the data folder; a file's folder becomes the data folder and its
// name the data file's name. An argument that is neither, more than one argument, or an
// unknown option gives Error. Both paths are made absolute against the current directory.
// The message of Help and Version is printed on standard output, that of Error on
// standard error.
ui::CommandLine ParseCommandLine(const QStringList& arguments);

}  // namespace corvane
