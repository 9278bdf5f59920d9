// used-by: the scenarios that name a squad in either slot.

#include "tool/command.h"
#include "tool/scenariolist.h"

namespace corvane::tool {
namespace {

// Parses SQUAD by the rule of the first_squad field and hands ListScenarios a test that says
// whether a scenario names that squad.
class UsedBy final : public Command {
public:
    UsedBy()
        : Command({
              .name = "used-by",
              .usage = "[PATH] SQUAD [--json]",
              .summary = "the scenarios that use a squad",
              .flags = {"--json"},
              .valued = {},
              .positional = {"PATH", "SQUAD"},
              .required = 1,
              .expected = "[PATH] SQUAD",
              .help =
                  "Prints each scenario record whose first_squad or second_squad is SQUAD, one a\n"
                  "line as 'dump' prints it, in record order; nothing when none does. With\n"
                  "--json the records are printed as 'dump --json' prints them. Without PATH\n"
                  "the current directory is read. The file is opened for reading only.\n",
          }) {}

    int Run(const CommandContext& context) const override {
        const Arguments& args = context.args;
        // One word is SQUAD alone and two are PATH and SQUAD, so the squad is the last word in
        // both cases. Index 0 relies on required = 1.
        const bool withPath = args.positional.size() == 2;
        const std::string& squadText = args.positional[withPath ? 1 : 0];
        // Both names must match the catalog's spelling, since FieldNamed gives null for an unknown
        // name and the result is dereferenced here.
        const ToolField& first = *FieldNamed(TableKind::Scenarios, "first_squad");
        const ToolField& second = *FieldNamed(TableKind::Scenarios, "second_squad");
        // The limit is what the field can hold, not the number of squad records; "0x1F4" and "500"
        // both give 500.
        const std::optional<std::uint32_t> squad = ParseValue(first, squadText);
        if (!squad) {
            throw UsageError("SQUAD is " + ValueRule(first) + ", not '" + squadText + "'");
        }
        return ListScenarios(context, withPath ? args.positional[0] : std::string(),
                             [&](const TableSet& tables, int scenario) {
                                 // One test covers both slots, so a scenario with the squad in
                                 // both still matches once.
                                 return ReadValue(tables, first, scenario) == *squad ||
                                        ReadValue(tables, second, scenario) == *squad;
                             });
    }
};

}  // namespace

const Command& UsedByCommand() {
    static const UsedBy command;
    return command;
}

}  // namespace corvane::tool
