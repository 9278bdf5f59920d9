// apply: a patch made by 'diff --json' written into a file, all of it or nothing.

#include "tool/changewriter.h"
#include "tool/command.h"
#include "tool/messages.h"
#include "tool/patchreader.h"

namespace corvane::tool {
namespace {

class Apply final : public Command {
public:
    Apply()
        : Command({
              .name = "apply",
              .usage = "PATH PATCH.json [--dry-run] [--backup]",
              .summary = "change a file as a patch made by 'diff --json' says",
              .flags = {"--dry-run", "--backup"},
              .valued = {},
              .positional = {"PATH", "PATCH.json"},
              .required = 2,
              .expected = "PATH and PATCH.json",
              .help =
                  "Changes the tables of PATH in place as the patch says (PATCH.json '-' reads\n"
                  "it from standard input). Every entry's \"from\" must be what the file holds;\n"
                  "if any is not, nothing is written and every conflict is listed. A patch that\n"
                  "does not read, names an unknown field, a record outside its table or a value\n"
                  "that does not fit the field is refused whole and nothing is written.\n"
                  "'set --help' lists the fields and their values.\n"
                  "\n"
                  "  --dry-run   print what would change, as 'diff' does, and write nothing\n"
                  "  --backup    first copy the file beside it as NAME.YYYYMMDD-HHMMSS.bak\n"
                  "\n"
                  "Exit status: 0 applied, 1 conflicts, 2 a patch that does not read, 3 I/O "
                  "error,\n"
                  "4 the file held by another writer for 5 seconds.\n",
          }) {}

    int Run(const CommandContext& context) const override {
        const PatchReading patch = ReadPatch(context.ReadInput(1, "patch"));
        if (!patch.Sound()) {
            ReportRefused(context.err, context.file, patch.errors, "patch");
            return kExitUsage;
        }
        ChangeRequest request;
        request.changes = patch.changes;
        request.patch = true;
        request.dryRun = context.args.Has("--dry-run");
        request.backup = context.args.Has("--backup");
        return WriteChanges(context, context.args.positional[0], request);
    }
};

}  // namespace

const Command& ApplyCommand() {
    static const Apply command;
    return command;
}

}  // namespace corvane::tool
