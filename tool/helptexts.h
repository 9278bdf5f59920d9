#pragma once
// The tool's help texts: the overview and one for each command.

#include <string>
#include <string_view>

namespace corvane::tool {

extern const std::string_view kToolHelp;
extern const std::string_view kDumpHelp;
extern const std::string_view kDiffHelp;
extern const std::string_view kApplyHelp;
extern const std::string_view kGetHelp;
extern const std::string_view kSetHelp;
extern const std::string_view kImportHelp;

// Every field of both tables with the values it takes, for the help of get and set.
std::string FieldList();

}  // namespace corvane::tool
