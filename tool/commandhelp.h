#pragma once
// The help texts, built from the commands' facts (tool/command.h): the overview, and each
// command's usage line wrapped to 80 columns, its help and, for get and set, every field.

#include <span>
#include <string>

#include "tool/command.h"

namespace corvane::tool {

std::string Overview(std::span<const Command* const> commands);
std::string CommandHelp(const Command& command);

}  // namespace corvane::tool
