/*
 * Splits the text at spaces outside square brackets, then joins the words greedily, line by line.
 */
#include "ui/wrappedtext.h"

#include <vector>

namespace corvane::ui {

std::string Wrapped(const std::string& lead, std::string_view text, std::size_t width) {
    // Starts with one empty word, so back() and front() are valid even for empty text.
    std::vector<std::string> words(1);
    int depth = 0;
    for (const char c : text) {
        if (c == ' ' && depth == 0) {
            words.emplace_back();
            continue;
        }
        depth += c == '[' ? 1 : c == ']' ? -1 : 0;
        words.back() += c;
    }
    std::string wrapped = lead + words.front();
    std::size_t lineStart = 0;
    for (std::size_t k = 1; k < words.size(); ++k) {
        // The 1 is the joining space: at width 10, a 6-byte line takes a 3-byte word, not a 4-byte
        // one.
        if (wrapped.size() - lineStart + 1 + words[k].size() > width) {
            // Skips the line end about to be added, so the indent counts towards the width.
            lineStart = wrapped.size() + 1;
            wrapped += '\n' + std::string(lead.size(), ' ') + words[k];
        } else {
            wrapped += ' ' + words[k];
        }
    }
    return wrapped + '\n';
}

}  // namespace corvane::ui
