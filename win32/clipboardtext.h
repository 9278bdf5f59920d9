#pragma once
// The system's clipboard as text: the program's UTF-8 put there and read back as
// CF_UNICODETEXT, the form every Windows program (and the Linux window through Wine) reads.

#include <windows.h>

#include <optional>
#include <string>

namespace corvane {

// Replaces what the clipboard holds by text; false when the clipboard could not be taken
// (another program holds it open).
bool PutClipboardText(HWND owner, const std::string& text);
// The clipboard's text, without the ending null; nothing when it holds no text or could not
// be opened.
std::optional<std::string> ClipboardText(HWND owner);

}  // namespace corvane
