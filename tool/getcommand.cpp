// get: one field of one record.

#include <ostream>

#include "tool/command.h"
#include "tool/targets.h"

namespace corvane::tool {
namespace {

// Resolves the table, record and field words to a target, opens the file's tables read-only and
// prints that one value as FormatValue words it, with a line end.
class Get final : public Command {
public:
    Get()
        : Command({
              .name = "get",
              .summary = "one field's value",
              .positional = {"PATH", "scenario|squad", "N", "FIELD"},
              .required = 4,
              .options = {},
              .help = {{"Prints the value of one field of record N. The file is opened for "
                        "reading only."}},
              .listsFields = true,
          }) {}

    int Run(const CommandContext& context) const override {
        const Arguments& args = context.args;
        // Positions 0 to 3 are read here without a check, so Run counts on the four required
        // arguments being there.
        const Target target =
            ParseTarget(args.positional[1], args.positional[2], args.positional[3]);
        const TableSet tables = context.OpenTables(args.positional[0], OpenMode::ReadOnly);
        context.out << FormatValue(*target.field, ReadValue(tables, *target.field, target.record))
                    << '\n';
        return kExitDone;
    }
};

}  // namespace

const Command& GetCommand() {
    // Built on the first call and kept until the program ends, so the reference stays valid.
    static const Get command;
    return command;
}

}  // namespace corvane::tool
