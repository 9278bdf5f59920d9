#pragma once
// How the 8-bit names of the lists are read as text. A name whose bytes are valid UTF-8 (as
// a modder's text editor saves it today) is taken as UTF-8; any other name is taken one byte
// a letter in an 8-bit code page: Windows-1252, or on Windows the system's own. A byte that
// code page leaves without a character reads as U+FFFD, so no byte is dropped. The bytes
// themselves and the numbers they stand for are never changed.

#include <string>
#include <string_view>

namespace corvane {

// True when bytes are well-formed UTF-8: no stray continuation byte, no overlong form, no
// surrogate, nothing above U+10FFFF.
bool IsValidUtf8(std::string_view bytes);

// The name as UTF-8 text: bytes unchanged when they are valid UTF-8, each byte read as a
// Windows-1252 letter otherwise (0x81, 0x8D, 0x8F, 0x90 and 0x9D as U+FFFD). Control
// characters stay, for outputs that escape them themselves.
std::string NameToUtf8(std::string_view bytes);

// The same with the system's 8-bit code page in place of Windows-1252 where the system has
// one (Windows: the ANSI code page); elsewhere NameToUtf8.
std::string NameToUtf8InSystemCodePage(std::string_view bytes);

// UTF-8 text made safe to show on one row of a list or a terminal: each C0 control and DEL
// as its Unicode control picture (CR as U+240D, LF as U+240A, ESC as U+241B, DEL as U+2421),
// each C1 control as U+FFFD.
std::string OnOneRow(std::string_view utf8);

}  // namespace corvane
