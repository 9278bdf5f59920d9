#pragma once
// Text at the system's W functions: the program's UTF-8 as UTF-16 and back, through the
// conversion of the Windows file layer (data/win32system.h).

#include <string>

namespace corvane {

// UTF-8 as UTF-16; text that is not valid UTF-8 is read in the system's 8-bit code page
// (data/nametext.h), so no byte is dropped.
std::wstring SystemText(const std::string& text);
std::string ProgramText(const std::wstring& text);

}  // namespace corvane
