/*
 * Finds the first argument with a double quote in it and builds a message that suggests the folder
 * to give instead.
 */
#include "tool/swallowedargument.h"

namespace corvane::tool {

std::optional<std::string> SwallowedArgument(const std::vector<std::string>& args) {
    for (const std::string& arg : args) {
        const auto quote = arg.find('"');
        if (quote == std::string::npos) {
            continue;
        }
        std::string folder = arg.substr(0, quote);
        // Stops at one character, so a lone backslash is kept and the suggested folder does not
        // become empty.
        while (folder.size() > 1 && folder.back() == '\\') {
            folder.pop_back();
        }
        return "the argument '" + arg +
               "' holds a quote: the command line read \\\" as a quote inside the argument, "
               "which took in what followed it. Give a folder without its last backslash: \"" +
               folder + "\"";
    }
    return std::nullopt;
}

}  // namespace corvane::tool
