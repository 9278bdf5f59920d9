#pragma once
// How the 8-bit names of the lists are read as text. A name whose bytes are valid UTF-8 (as
// a modder's text editor saves it today) is taken as UTF-8; any other name is taken one byte
// a letter, as Latin-1, so that every byte still shows as a character and none is dropped.
// The bytes themselves and the numbers they stand for are never changed.

#include <string>
#include <string_view>

namespace corvane {

// True when bytes are well-formed UTF-8: no stray continuation byte, no overlong form, no
// surrogate, nothing above U+10FFFF.
bool IsValidUtf8(std::string_view bytes);

// The name as UTF-8 text: bytes unchanged when they are valid UTF-8, each byte converted as
// a Latin-1 letter otherwise.
std::string NameToUtf8(std::string_view bytes);

}  // namespace corvane
