#pragma once
// A UTF-8 text as a JSON string, for the small test programs that print what they read as
// JSON for the Python tests: quotes and backslashes escaped, control bytes as \u00XX.

#include <cstdio>
#include <string>

namespace corvane {

inline std::string JsonString(const std::string& text) {
    std::string quoted = "\"";
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            quoted += '\\';
            quoted += c;
        } else if (byte < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
            quoted += escaped;
        } else {
            quoted += c;
        }
    }
    return quoted + '"';
}

}  // namespace corvane
