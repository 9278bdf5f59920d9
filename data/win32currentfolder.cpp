// The current folder on Windows. A folder that is some process's current folder cannot be
// removed there, so the case of a vanished current folder that POSIX has does not arise.

#include <windows.h>

#include "data/currentfolder.h"
#include "data/ioerror.h"
#include "data/win32system.h"

namespace corvane {

std::string CurrentFolder() {
    std::wstring buffer(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length =
            ::GetCurrentDirectoryW(static_cast<DWORD>(buffer.size()), buffer.data());
        if (length == 0) {
            throw IoError(StatusFromSystemError(::GetLastError()));
        }
        // A buffer too small gives the size needed, its terminating NUL included.
        if (length < buffer.size()) {
            buffer.resize(length);
            return Utf8FromWide(buffer);
        }
        buffer.resize(length);
    }
}

}  // namespace corvane
