// dump: every record of both tables, or the ranges asked for, as text, JSON or CSV.

#include <optional>

#include "tool/commandline.h"
#include "tool/commands.h"
#include "tool/tabledump.h"
#include "tool/targets.h"
#include "tool/toolfiles.h"

namespace corvane::tool {

int RunDump(const CommandContext& context) {
    const Arguments& args = context.args;
    ExpectPositional(args, 0, 1, "at most one PATH");
    if (args.Has("--json") && args.Has("--csv")) {
        throw UsageError("--json and --csv exclude each other");
    }
    std::optional<RecordRange> scenarios;
    std::optional<RecordRange> squads;
    if (const auto range = args.Value("--scenarios")) {
        scenarios = ParseRange("--scenarios", *range, Table::Scenario);
    }
    if (const auto range = args.Value("--squads")) {
        squads = ParseRange("--squads", *range, Table::Squad);
    }
    std::optional<Table> csvTable;
    if (const auto table = args.Value("--csv")) {
        if (*table == "scenarios") {
            csvTable = Table::Scenario;
        } else if (*table == "squads") {
            csvTable = Table::Squad;
        } else {
            throw UsageError("--csv takes 'scenarios' or 'squads', not '" + *table + "'");
        }
        if ((*csvTable == Table::Scenario && squads) || (*csvTable == Table::Squad && scenarios)) {
            throw UsageError("--csv " + *table + " dumps one table: the other's range is no use");
        }
    }
    if (!scenarios && !squads) {
        scenarios = RecordRange::All(Table::Scenario);
        squads = RecordRange::All(Table::Squad);
    }

    context.file = DataFile(args.PositionalOr(0, ""));
    const TableSet tables = LoadTableSet(context.file, OpenMode::ReadOnly, context.io);
    const NameLists names = LoadNamesBeside(context.file, context.io, context.err);
    const RecordRange none;
    if (csvTable) {
        const std::optional<RecordRange>& range = *csvTable == Table::Scenario ? scenarios : squads;
        DumpCsv(tables, names, *csvTable, range.value_or(RecordRange::All(*csvTable)), context.out);
    } else if (args.Has("--json")) {
        DumpJson(tables, names, scenarios.value_or(none), squads.value_or(none), context.out);
    } else {
        DumpText(tables, names, scenarios.value_or(none), squads.value_or(none), context.out);
    }
    return kExitDone;
}

}  // namespace corvane::tool
