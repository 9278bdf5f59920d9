#pragma once
// What find and used-by print: the scenario records that pass a test, as the plain dump
// writes them, one a line, or with --json as 'dump --json' does.

#include <functional>
#include <string>

#include "tool/command.h"

namespace corvane::tool {

using ScenarioTest = std::function<bool(const TableSet& tables, int scenario)>;

// Every scenario of the file PATH stands for (opened for reading only) that passes the test,
// in record order; nothing (or, with --json, empty arrays) when none does. Returns the exit
// status. Throws IoError.
int ListScenarios(const CommandContext& context, const std::string& path, const ScenarioTest& test);

}  // namespace corvane::tool
