// Paths as the Windows window shows them (shownpath.h).

#include "shownpath.h"

namespace corvane {

std::string ShownPath(std::string path) {
    for (char& c : path) {
        if (c == '/') {
            c = '\\';
        }
    }
    return path;
}

std::string ShownFileName(const std::string& path) {
    const std::string shown = ShownPath(path);
    return shown.substr(shown.find_last_of('\\') + 1);
}

}  // namespace corvane
