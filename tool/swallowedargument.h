#pragma once
// A command line that the Windows C runtime split otherwise than its writer meant: it reads
// \" as a quote inside the argument, so a folder given as "Z:\My Game\" keeps its quote
// open and takes in the rest of the line ("Z:\My Game\" scenario 0 map" is one argument).
// No Windows path and no word the tool reads holds a quote, so such an argument is named.

#include <optional>
#include <string>
#include <vector>

namespace corvane::tool {

// The message for the first argument that holds a quote, with the hint to give the folder
// without its last backslash; nothing when no argument holds one.
std::optional<std::string> SwallowedArgument(const std::vector<std::string>& args);

}  // namespace corvane::tool
