#include "tool/scenariolist.h"

#include "tool/tabledump.h"
#include "tool/toolfiles.h"

namespace corvane::tool {

int ListScenarios(const CommandContext& context, const std::string& path,
                  const ScenarioTest& test) {
    const TableSet tables = context.OpenTables(path, OpenMode::ReadOnly);
    const NameLists names = LoadNamesBeside(context.file, context.io, context.err);
    for (int scenario = 0; scenario < RecordCount(TableKind::Scenarios); ++scenario) {
        if (test(tables, scenario)) {
            DumpTextRecord(tables, names, TableKind::Scenarios, scenario, context.out);
        }
    }
    return kExitDone;
}

}  // namespace corvane::tool
