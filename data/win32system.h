#pragma once
// What the Windows build shares between its file steps: the mapping of the system's error
// codes onto the error table of ioerror.h, and the change between the program's UTF-8
// paths and the UTF-16 the system takes.

#include <string>
#include <string_view>

#include "data/ioerror.h"

namespace corvane {

// The status for a code of GetLastError. The codes of the error table are the system's
// own (2 file not found, 3 path not found, 4 too many open files, 5 access denied); any
// other code is "I/O error N: " with its number and the system's text (a sharing
// violation: 32).
IoStatus StatusFromSystemError(unsigned long error);

// The system's message for a code of GetLastError, as FormatMessage gives it (line breaks
// and all); empty when the system has none.
std::string SystemMessageText(unsigned long error);

// UTF-8 to UTF-16 and back. Text that is not valid UTF-8 gives false: no path of the
// program can name such a file on Windows.
bool WideFromUtf8(const std::string& text, std::wstring& wide);
std::string Utf8FromWide(const std::wstring& wide);

// Bytes in the system's 8-bit code page (GetACP) as UTF-8. A byte that code page leaves
// without a character, which the system gives as the C1 control of its number, is U+FFFD.
std::string Utf8FromSystemCodePage(std::string_view bytes);

}  // namespace corvane
