// get and set: one field of one record.

#include <ostream>

#include "data/tables.h"
#include "tool/commandline.h"
#include "tool/commands.h"
#include "tool/targets.h"
#include "tool/toolfiles.h"

namespace corvane::tool {

int RunGet(const CommandContext& context) {
    const Arguments& args = context.args;
    ExpectPositional(args, 4, 4, "PATH scenario|squad N FIELD");
    // The target is parsed before the tables are loaded, so a target that ParseTarget rejects by
    // throwing costs no load.
    const Target target = ParseTarget(args.positional[1], args.positional[2], args.positional[3]);
    context.file = DataFile(args.positional[0]);
    const TableSet tables = LoadTableSet(context.file, OpenMode::ReadOnly, context.io);
    context.out << FormatValue(*target.field, ReadValue(tables, *target.field, target.record))
                << '\n';
    return kExitDone;
}

int RunSet(const CommandContext& context) {
    const Arguments& args = context.args;
    ExpectPositional(args, 5, 5, "PATH scenario|squad N FIELD VALUE");
    const Target target = ParseTarget(args.positional[1], args.positional[2], args.positional[3]);
    const std::string& text = args.positional[4];
    // Parsed against the field's own rule before the load: a text that does not fit ends the
    // command here, with the tables neither read nor written.
    const std::optional<std::uint32_t> value = ParseValue(*target.field, text);
    if (!value) {
        throw UsageError(target.field->name + " takes " + ValueRule(*target.field) + ", not '" +
                         text + "'");
    }
    context.file = DataFile(args.positional[0]);
    // Loaded as the editor does, so a file nobody may write is refused.
    TableSet tables = LoadTableSet(context.file, OpenMode::ReadWrite, context.io);
    // A value the record already holds causes no save, so setting 17 where 17 stands leaves the
    // file unwritten.
    if (ReadValue(tables, *target.field, target.record) != *value) {
        WriteValue(tables, *target.field, target.record, *value);
        // Both tables are handed over, though only one field of one of them has changed.
        SaveTables(context.file, tables.squads, tables.scenarios, context.io);
    }
    return kExitDone;
}

}  // namespace corvane::tool
