// import: a sheet as 'dump --csv' writes it, edited in a spreadsheet, or the records of
// 'dump --json', edited by a script, written back into a file: every field whose value
// differs, all of them or nothing.

#include "tool/changewriter.h"
#include "tool/command.h"
#include "tool/messages.h"
#include "tool/recordterms.h"
#include "tool/sheetreader.h"

namespace corvane::tool {
namespace {

// Reads the whole input, picks the JSON or the sheet reader by what the text holds, and turns the
// values into one ChangeRequest for WriteChanges. Both readers give a SheetReading, so refusing
// and writing need one path only. A reading with errors returns before any request is made.
class Import final : public Command {
public:
    Import()
        : Command({
              .name = "import",
              .usage = "PATH FILE.csv [--dry-run]",
              .summary = "change a file as a table made by 'dump --csv' and edited says",
              .flags = {"--dry-run"},
              .valued = {},
              .positional = {"PATH", "FILE.csv"},
              .required = 2,
              .expected = "PATH and FILE.csv",
              .help =
                  "Reads a table as 'dump --csv' writes it, edited in a spreadsheet, and stores "
                  "in\n"
                  "the file every field whose value differs (FILE.csv '-' reads it from standard\n"
                  "input). The header row says which table the sheet holds and which fields; a\n"
                  "column left out and a record left out stay as they are, and the name columns\n"
                  "(map_name and the like) are ignored. Cells may be apart by ',', ';' or a tab\n"
                  "(whichever ends the first cell), quoted or not, with \\n, \\r\\n or \\r line\n"
                  "ends. The text may be UTF-8, with or without a byte-order mark, or UTF-16\n"
                  "(little or big endian) with its byte-order mark, as spreadsheets save\n"
                  "\"Unicode\" text. Empty cells past the header's last column are ignored. A "
                  "sheet\n"
                  "with any cell that does not read (an unknown column, a value that does not\n"
                  "fit its field, a record outside the table or given twice) is refused whole,\n"
                  "each bad row and column named (the first 20, then how many more), and\n"
                  "nothing is written.\n"
                  "\n"
                  "A FILE that begins with '{' is read as 'dump --json' writes it: the records\n"
                  "under \"scenarios\" and \"squads\", each field by its name, the name keys\n"
                  "ignored, with the same checks (an unknown field, a value that does not fit, a\n"
                  "record given twice).\n"
                  "\n"
                  "  --dry-run   print what would change, as 'diff' does, and write nothing\n"
                  "\n"
                  "Exit status: 0 done, 2 a sheet that does not read, 3 an I/O error, 4 the "
                  "file\n"
                  "held by another writer for 5 seconds.\n",
          }) {}

    int Run(const CommandContext& context) const override {
        // The 1 is the place of FILE.csv among the positional arguments; place 0 is PATH, the file
        // to change.
        const std::string text = context.ReadInput(1, "sheet");
        // The format is judged from the text and not from a file name, so a JSON dump is also
        // recognised when it comes from standard input.
        const bool json = LooksLikeJsonRecords(text);
        const SheetReading sheet = json ? ReadJsonRecords(text) : ReadSheet(text);
        // This must come before the values are used: ReadSheet empties them when it has errors,
        // and a refused sheet would otherwise pass for one that changes nothing.
        if (!sheet.Sound()) {
            // The reader only counts problems past its list. With 20 listed and 5 unlisted, the
            // report ends with "5 more problems".
            ReportRefused(context.err, context.file, sheet.errors, json ? "JSON dump" : "sheet",
                          sheet.unlisted);
            return kExitUsage;
        }
        ChangeRequest request;
        for (const SheetValue& value : sheet.values) {
            // The third member is the old value. A SheetValue has none, so the 0 says nothing
            // about what the file holds: a 7 for record 3 becomes {field, 3, 0, 7}.
            request.changes.push_back({value.field, value.record, 0, value.value});
        }
        // The flag only marks the request; the changes are gathered alike with or without it.
        request.dryRun = context.args.Has("--dry-run");
        return WriteChanges(context, context.args.positional[0], request);
    }
};

}  // namespace

const Command& ImportCommand() {
    static const Import command;
    return command;
}

}  // namespace corvane::tool
