#pragma once
// How the system's error numbers map onto the error table of ioerror.h (POSIX; the
// Windows build maps its codes in win32system.h). Every file step of the program goes
// through this one mapping, so the same condition gives the same message whichever step
// met it.

#include <string>

#include "data/ioerror.h"

namespace corvane {

// The status for errno value error. path, when given, is the file a failed open was
// for: a missing file (FileNotFound) is told apart from a missing folder on the way
// to it (InvalidFilename) by looking at the file's folder.
IoStatus StatusFromErrno(int error, const std::string& path = {});

}  // namespace corvane
