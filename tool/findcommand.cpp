// find: the scenarios whose fields hold the values given.

#include <vector>

#include "tool/command.h"
#include "tool/scenariolist.h"

namespace corvane::tool {
namespace {

// Finds the scenarios that meet every FIELD=VALUE condition on the command line. Run splits off an
// optional path, has ParseCondition turn the remaining arguments into pairs of field and number,
// and passes ListScenarios a test that checks one scenario against all of them.
struct Condition {
    const ToolField* field;
    std::uint32_t value;
};

// "FIELD=VALUE": a field of a scenario and a value it takes, as set takes it.
Condition ParseCondition(const std::string& text) {
    // The first "=" divides the text, so any later one belongs to the value and is judged by
    // ParseValue.
    const std::size_t equals = text.find('=');
    if (equals == std::string::npos) {
        throw UsageError("expected FIELD=VALUE, not '" + text + "'");
    }
    const std::string name = text.substr(0, equals);
    const ToolField* field = FieldNamed(TableKind::Scenarios, name);
    if (field == nullptr) {
        throw UsageError("a scenario has no field '" + name + "'");
    }
    const std::string valueText = text.substr(equals + 1);
    // A missing result means the text is no value of this field; zero is a value like any other.
    const std::optional<std::uint32_t> value = ParseValue(*field, valueText);
    if (!value) {
        throw UsageError(name + " takes " + ValueRule(*field) + ", not '" + valueText + "'");
    }
    return {field, *value};
}

class Find final : public Command {
public:
    Find()
        : Command({
              .name = "find",
              .usage = "[PATH] FIELD=VALUE... [--json]",
              .summary = "the scenarios whose fields hold the values",
              .flags = {"--json"},
              .valued = {},
              .positional = {"PATH", "FIELD=VALUE"},
              .required = 1,
              .lastRepeats = true,
              .expected = "[PATH] FIELD=VALUE...",
              .help =
                  "Prints each scenario record whose fields hold every value given, one a line\n"
                  "as 'dump' prints it, in record order; nothing when none does. FIELD is a\n"
                  "scenario field by the name get and set use, VALUE a value as set takes it\n"
                  "(map=17, entd=0x0FB). Without PATH (the first argument holds no \"=\") the\n"
                  "current directory is read. The file is opened for reading only. 'get --help'\n"
                  "lists the fields and the values they take. With --json the records are\n"
                  "printed as 'dump --json' prints them, which 'import' reads back.\n",
          }) {}

    int Run(const CommandContext& context) const override {
        // A copy, because the parsed arguments are const and the path is taken off the front.
        std::vector<std::string> args = context.args.positional;
        std::string path;
        // There is a first argument, as the facts require one and the runner checks the count
        // before Run. A path that itself holds "=" is read as a condition.
        if (args.front().find('=') == std::string::npos) {
            path = args.front();
            args.erase(args.begin());
        }
        // The required count is met by a path alone, so the missing condition has to be noticed
        // here.
        if (args.empty()) {
            throw UsageError("expected FIELD=VALUE after PATH");
        }
        std::vector<Condition> conditions;
        for (const std::string& arg : args) {
            // All conditions are parsed before the listing starts, so a bad one is reported with
            // nothing printed.
            conditions.push_back(ParseCondition(arg));
        }
        return ListScenarios(context, path, [&](const TableSet& tables, int scenario) {
            // The first mismatch settles it. The same field given twice with different values,
            // map=17 map=18, therefore matches no scenario.
            for (const Condition& condition : conditions) {
                if (ReadValue(tables, *condition.field, scenario) != condition.value) {
                    return false;
                }
            }
            return true;
        });
    }
};

}  // namespace

const Command& FindCommand() {
    static const Find command;
    return command;
}

}  // namespace corvane::tool
