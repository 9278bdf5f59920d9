// set: one field of one record stored, through the write path of apply and import.

#include "tool/changewriter.h"
#include "tool/command.h"
#include "tool/targets.h"

namespace corvane::tool {
namespace {

// Resolves the target, reads VALUE by the rule of its field and hands WriteChanges a request with
// that single change, returning its status. A value that does not fit ends in a UsageError before
// a request is made.
class Set final : public Command {
public:
    Set()
        : Command({
              .name = "set",
              .summary = "change one field",
              .positional = {"PATH", "scenario|squad", "N", "FIELD", "VALUE"},
              .required = 5,
              .options = {{{"--backup"}}},
              .help = {{"Stores VALUE in one field of record N, if it fits the field, and "
                        "writes the tables back in place; every other bit of the record stays "
                        "as it is. N and a number may be written in hexadecimal after 0x; a "
                        "formation also as its five rows apart by \"/\" "
                        "(00100/01110/11111/00000/00000), as 'dump' writes it."},
                       {"first copy the file beside it as NAME.YYYYMMDD-HHMMSS.bak", "--backup"}},
              .listsFields = true,
          }) {}

    int Run(const CommandContext& context) const override {
        const Arguments& args = context.args;
        const Target target =
            ParseTarget(args.positional[1], args.positional[2], args.positional[3]);
        const std::string& text = args.positional[4];
        // The target must be resolved first, since its field decides which texts are values.
        const std::optional<std::uint32_t> value = ParseValue(*target.field, text);
        // Tests whether there is a value, not whether it is zero, so storing 0 is no failure.
        if (!value) {
            throw UsageError(target.field->name + " takes " + ValueRule(*target.field) + ", not '" +
                             text + "'");
        }
        ChangeRequest request;
        // The 0 is the old value, which is not looked up here.
        request.changes.push_back({target.field, target.record, 0, *value});
        request.countChanged = false;
        request.backup = args.Has("--backup");
        return WriteChanges(context, args.positional[0], request);
    }
};

}  // namespace

const Command& SetCommand() {
    // Later calls return this same object.
    static const Set command;
    return command;
}

}  // namespace corvane::tool
