// diff: the fields that differ between the tables of two files.

#include <ostream>

#include "tool/command.h"
#include "tool/tablediff.h"

namespace corvane::tool {
namespace {

// Compares the tables of two files and prints the changes that lead from the first to the second,
// as lines or as JSON. Both files are loaded before anything is printed, and the exit status tells
// whether a difference was found, whichever form was asked for.
class DiffTables final : public Command {
public:
    // Trouble gets status 2, since a script reads 1 as "the tables differ".
    DiffTables()
        : Command({
              .name = "diff",
              .summary = "the fields that differ between two files",
              .positional = {"A", "B"},
              .required = 2,
              .options = {{{"--json"}}},
              .help =
                  {
                      {"Prints each field that differs between the tables of A and B, one a "
                       "line (\"scenario 5 (005) map: 17 -> 18\"). With --json prints the "
                       "array of {\"table\", \"record\", \"field\", \"from\", \"to\"} that "
                       "'apply' takes. Both files are opened for reading only."},
                      {"Exit status: 0 the tables are equal, 1 they differ, 2 trouble."},
                  },
              .troubleStatus = kExitUsage,
          }) {}

    int Run(const CommandContext& context) const override {
        TableSet tables[2];
        for (std::size_t k = 0; k < 2; ++k) {
            // One file after the other, so that the name noted in the context is that of the file
            // that failed.
            tables[k] = context.OpenTables(context.args.positional[k], OpenMode::ReadOnly);
        }
        const std::vector<Change> changes = Diff(tables[0], tables[1]);
        if (context.args.Has("--json")) {
            context.out << ChangesJson(changes).dump(2) << '\n';
        } else {
            for (const Change& change : changes) {
                context.out << ChangeLine(change) << '\n';
            }
        }
        // Kept apart from the printing, so both output forms give the same status.
        return changes.empty() ? kExitDone : kExitDiffer;
    }
};

}  // namespace

const Command& DiffCommand() {
    static const DiffTables command;
    return command;
}

}  // namespace corvane::tool
