#pragma once
// How errno values map onto the error table of ioerror.h: the POSIX calls' on Linux, and the
// C library's on every system (the tool reads a patch and writes its output through it).
// The Win32 calls of the Windows build map their own codes (win32system.h). Every file step
// of the program goes through one such mapping, so the same condition gives the same
// message whichever step met it.

#include <string>

#include "data/ioerror.h"

namespace corvane {

// The status for errno value error. path, when given, is the file a failed open was
// for: a missing file (FileNotFound) is told apart from a missing folder on the way
// to it (InvalidFilename) by looking at the file's folder.
IoStatus StatusFromErrno(int error, const std::string& path = {});

// The text the system gives for the code of an unlisted error, on one line and without a
// closing full stop; empty when the origin is unknown or the system has no text for it.
std::string SystemErrorText(ErrorCodeOrigin origin, int code);

// text on one line: each run of line breaks a space, no white space or full stop at its end.
std::string OneLineSystemText(std::string text);

}  // namespace corvane
