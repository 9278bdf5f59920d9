#pragma once
// What find and used-by print: the scenario records that pass a test, one line each as the
// plain dump writes it.

#include <functional>
#include <string>

#include "tool/command.h"

namespace corvane::tool {

using ScenarioTest = std::function<bool(const TableSet& tables, int scenario)>;

// Every scenario of the file PATH stands for (opened for reading only) that passes the test,
// in record order; nothing when none does. Returns the exit status. Throws IoError.
int ListScenarios(const CommandContext& context, const std::string& path, const ScenarioTest& test);

}  // namespace corvane::tool
