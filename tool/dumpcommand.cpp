// dump: every record of both tables, or the ranges asked for, as text, JSON or CSV.

#include <optional>

#include "tool/command.h"
#include "tool/csvtext.h"
#include "tool/tabledump.h"
#include "tool/targets.h"
#include "tool/toolfiles.h"

namespace corvane::tool {
namespace {

// Prints the records of one or both tables as text, JSON or CSV. Run first settles the options and
// ranges, which may end in a UsageError, then loads the tables and the names, and last hands
// everything to the one writer for the chosen form. The ranges are shared by all of these steps:
// an empty one means at first that none was given, and later that its table is left out.
class Dump final : public Command {
public:
    Dump()
        : Command({
              .name = "dump",
              .summary = "every record of both tables, field by field",
              .positional = {"PATH"},
              .required = 0,
              .options = {{{"--json"}, {"--csv", "TABLE", "--no-bom"}},
                          {{"--scenarios", "A-B"}},
                          {{"--squads", "A-B"}}},
              .help =
                  {
                      {"Prints every record of both tables: all 681 scenarios and 768 squads. "
                       "With a range only the records of that range are printed, and a table "
                       "without a range is left out (in JSON its array is empty). A range is "
                       "A-B or a single record number."},
                      {"one record a line, for people, with names from lists/", "(no option)"},
                      {"one object with the arrays \"scenarios\" and \"squads\", each field by "
                       "the name get, set and patches use, which 'import' reads back",
                       "--json"},
                      {"one table as CSV, a header row of the field names first; a formation "
                       "as its rows apart by \"/\" (00100/01110/...)",
                       "--csv scenarios"},
                      {"", "--csv squads"},
                      {"CSV without the byte-order mark it begins with, which tells a "
                       "spreadsheet the names are UTF-8",
                       "--no-bom"},
                      {"scenarios A to B (0 to 680)", "--scenarios A-B"},
                      {"squads A to B (0 to 767)", "--squads A-B"},
                      {"Every number is the value the file holds, in decimal; the plain dump "
                       "names each record with the window's hexadecimal number beside it "
                       "(\"scenario 16 (010)\"). A range's numbers may be given in hexadecimal "
                       "after 0x (0x10-0x1F). The file is opened for reading only."},
                  },
              .optionColumn = 22,
          }) {}

    int Run(const CommandContext& context) const override {
        const Arguments& args = context.args;
        if (args.Has("--json") && args.Has("--csv")) {
            throw UsageError("--json and --csv exclude each other");
        }
        // Stay empty unless the option is given; CsvTable and the default below both depend on
        // telling "not given" from "all records".
        std::optional<RecordRange> scenarios;
        std::optional<RecordRange> squads;
        if (const auto range = args.Value("--scenarios")) {
            scenarios = ParseRange("--scenarios", *range, TableKind::Scenarios);
        }
        if (const auto range = args.Value("--squads")) {
            squads = ParseRange("--squads", *range, TableKind::Squads);
        }
        // Has to come before the default ranges are filled in: afterwards both would be set, and
        // CsvTable would refuse every --csv as having a range of the other table.
        const std::optional<TableKind> csvTable = CsvTable(args, scenarios, squads);
        if (args.Has("--no-bom") && !csvTable) {
            throw UsageError("--no-bom is an option of --csv");
        }
        // Only when neither range is given are both tables meant. With --squads 5 alone, scenarios
        // stays empty and that table is left out.
        if (!scenarios && !squads) {
            scenarios = RecordRange::All(TableKind::Scenarios);
            squads = RecordRange::All(TableKind::Squads);
        }

        // No file is opened until the options have passed, so a usage error is reported even when
        // PATH does not exist. PATH may be missing, as no positional argument is required; the
        // empty string then goes to OpenTables.
        const TableSet tables = context.OpenTables(args.PositionalOr(0, ""), OpenMode::ReadOnly);
        // Must follow OpenTables, which notes in context.file the data file beside which the names
        // are looked for.
        const NameLists names = LoadNamesBeside(context.file, context.io, context.err);
        // Stands for no records at all, for the table whose range was not given.
        const RecordRange none;
        if (csvTable) {
            const std::optional<RecordRange>& range =
                *csvTable == TableKind::Scenarios ? scenarios : squads;
            if (!args.Has("--no-bom")) {
                // Without the mark a spreadsheet opened by double-click reads the names in
                // the local 8-bit code page; import takes the mark either way.
                context.out << kUtf8ByteOrderMark;
            }
            // The table's own range is set by now: either it was given, or neither was and both
            // were filled in above, since CsvTable has refused a range of the other table.
            DumpCsv(tables, names, *csvTable, range.value_or(RecordRange::All(*csvTable)),
                    context.out);
        } else if (args.Has("--json")) {
            DumpJson(tables, names, scenarios.value_or(none), squads.value_or(none), context.out);
        } else {
            DumpText(tables, names, scenarios.value_or(none), squads.value_or(none), context.out);
        }
        return kExitDone;
    }

private:
    // The table of --csv, if it is given; a range of the other table is refused.
    static std::optional<TableKind> CsvTable(const Arguments& args,
                                             const std::optional<RecordRange>& scenarios,
                                             const std::optional<RecordRange>& squads) {
        const auto table = args.Value("--csv");
        if (!table) {
            return std::nullopt;
        }
        // Compared exactly, so any other spelling or case is refused, and the choice below needs
        // to test one name only.
        if (*table != "scenarios" && *table != "squads") {
            throw UsageError("--csv takes 'scenarios' or 'squads', not '" + *table + "'");
        }
        const TableKind csv = *table == "scenarios" ? TableKind::Scenarios : TableKind::Squads;
        // For example, --csv squads --scenarios 3-5 ends here instead of dropping the range
        // silently.
        if ((csv == TableKind::Scenarios && squads) || (csv == TableKind::Squads && scenarios)) {
            throw UsageError("--csv " + *table + " dumps one table: the other's range is no use");
        }
        return csv;
    }
};

}  // namespace

const Command& DumpCommand() {
    // Built on the first call and the same object ever after, so the runner may keep its address.
    static const Dump command;
    return command;
}

}  // namespace corvane::tool
