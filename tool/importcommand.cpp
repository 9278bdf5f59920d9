// import: a sheet as 'dump --csv' writes it, edited in a spreadsheet, written back into a
// file: every field whose value differs, all of them or nothing.

#include <ostream>

#include "tool/changewriter.h"
#include "tool/commandline.h"
#include "tool/commands.h"
#include "tool/messages.h"
#include "tool/sheetreader.h"
#include "tool/toolfiles.h"

namespace corvane::tool {

int RunImport(const CommandContext& context) {
    ExpectPositional(context.args, 2, 2, "PATH and FILE.csv");
    const std::string& sheetPath = context.args.positional[1];
    context.file = sheetPath;
    const std::string text = ReadInputText(sheetPath, "sheet", context.in);
    const SheetReading sheet = ReadSheet(text);
    if (!sheet.Sound()) {
        ReportRefused(context.err, sheetPath, sheet.errors, "sheet");
        return kExitUsage;
    }
    const bool dryRun = context.args.Has("--dry-run");
    context.file = DataFile(context.args.positional[0]);
    // Loaded for writing as the editor does, so a file nobody may write is refused.
    const TableSet loaded =
        LoadTableSet(context.file, dryRun ? OpenMode::ReadOnly : OpenMode::ReadWrite, context.io);
    TableSet edited = loaded;
    for (const SheetValue& value : sheet.values) {
        WriteValue(edited, *value.field, value.record, value.value);
    }
    const std::vector<Change> changes = Diff(loaded, edited);
    if (dryRun) {
        for (const Change& change : changes) {
            context.out << ChangeLine(change) << '\n';
        }
        return kExitDone;
    }
    StoreChanges(context.file, loaded, changes, context.out, context.io);
    return kExitDone;
}

}  // namespace corvane::tool
