// apply: a patch made by 'diff --json' written into a file, all of it or nothing.

#include "tool/changewriter.h"
#include "tool/command.h"
#include "tool/messages.h"
#include "tool/patchreader.h"

namespace corvane::tool {
namespace {

// Reads the whole patch before the data file is touched, then leaves conflict checks, backup and
// writing to WriteChanges.
class Apply final : public Command {
public:
    Apply()
        : Command({
              .name = "apply",
              .summary = "change a file as a patch made by 'diff --json' says",
              .positional = {"PATH", "PATCH.json"},
              .required = 2,
              .options = {{{"--dry-run"}}, {{"--backup"}}},
              .help =
                  {
                      {"Changes the tables of PATH in place as the patch says (PATCH.json '-' "
                       "reads it from standard input). Every entry's \"from\" must be what the "
                       "file holds; if any is not, nothing is written and every conflict is "
                       "listed. A patch that does not read, names an unknown field, a record "
                       "outside its table or a value that does not fit the field is refused "
                       "whole and nothing is written. 'set --help' lists the fields and their "
                       "values."},
                      {"print what would change, as 'diff' does, and write nothing", "--dry-run"},
                      {"first copy the file beside it as NAME.YYYYMMDD-HHMMSS.bak", "--backup"},
                      {"Exit status: 0 applied, 1 conflicts, 2 a patch that does not read, 3 "
                       "I/O error, 4 the file held by another writer for 5 seconds."},
                  },
          }) {}

    int Run(const CommandContext& context) const override {
        // ReadInput also sets context.file to the patch's name, so a refusal below names the
        // patch. WriteChanges later replaces it with the data file, so conflicts are reported
        // against that one.
        const PatchReading patch = ReadPatch(context.ReadInput(1, "patch"));
        if (!patch.Sound()) {
            ReportRefused(context.err, context.file, patch.errors, "patch");
            return kExitUsage;
        }
        ChangeRequest request;
        request.changes = patch.changes;
        // Makes each entry's "from" count: an entry whose field holds neither "from" nor "to"
        // stops the whole write, and one that holds "to" already is counted as held.
        request.patch = true;
        // With both options given the dry run wins, as WriteChanges returns from it before any
        // backup is made.
        request.dryRun = context.args.Has("--dry-run");
        request.backup = context.args.Has("--backup");
        return WriteChanges(context, context.args.positional[0], request);
    }
};

}  // namespace

const Command& ApplyCommand() {
    // Built on the first call and kept until the program ends, so the reference stays valid for
    // callers.
    static const Apply command;
    return command;
}

}  // namespace corvane::tool
