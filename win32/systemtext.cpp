// Text between the program's UTF-8 and the system's UTF-16 (systemtext.h).

#include "systemtext.h"

#include "data/nametext.h"
#include "data/win32system.h"

namespace corvane {

std::wstring SystemText(const std::string& text) {
    std::wstring wide;
    if (!WideFromUtf8(text, wide)) {
        WideFromUtf8(NameToUtf8InSystemCodePage(text), wide);
    }
    return wide;
}

std::string ProgramText(const std::wstring& text) {
    return Utf8FromWide(text);
}

}  // namespace corvane
