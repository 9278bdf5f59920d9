/*
 * Runs the caller's test on the scenario records of one file and prints those that pass, as text
 * or as JSON.
 */
#include "tool/scenariolist.h"

#include <vector>

#include "tool/tabledump.h"
#include "tool/toolfiles.h"

namespace corvane::tool {

int ListScenarios(const CommandContext& context, const std::string& path,
                  const ScenarioTest& test) {
    const TableSet tables = context.OpenTables(path, OpenMode::ReadOnly);
    const NameLists names = LoadNamesBeside(context.file, context.io, context.err);
    // Gathered before printing because DumpJsonScenarios takes the whole list at once; the text
    // form walks the same list, so both show the same records.
    std::vector<int> found;
    for (int scenario = 0; scenario < RecordCount(TableKind::Scenarios); ++scenario) {
        if (test(tables, scenario)) {
            found.push_back(scenario);
        }
    }
    if (context.args.Has("--json")) {
        DumpJsonScenarios(tables, names, found, context.out);
        return kExitDone;
    }
    for (const int scenario : found) {
        DumpTextRecord(tables, names, TableKind::Scenarios, scenario, context.out);
    }
    return kExitDone;
}

}  // namespace corvane::tool
