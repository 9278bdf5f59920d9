/*
 * Puts the help texts together from the facts each command carries, so that a changed fact shows
 * in the help without a second copy to edit. The overview and the help of one command share
 * HelpText, which lays out paragraphs and option rows, and filled text goes through Wrapped to one
 * common width. The field list is added for a command only when its facts ask for it.
 */
#include "tool/commandhelp.h"

#include <algorithm>
#include <vector>

#include "tool/messages.h"
#include "ui/wrappedtext.h"

namespace corvane::tool {
namespace {

constexpr std::size_t kHelpWidth = 80;

constexpr std::string_view kOverviewStart =
    "Usage: corvane-tables COMMAND [ARGUMENT...]\n"
    "Reads, compares and changes the scenario and squad tables of ATTACK.OUT.\n"
    "\n"
    "Commands:\n";

// The overview after the commands.
const std::vector<HelpPart>& OverviewEnd() {
    static const std::vector<HelpPart> parts = {
        {"PATH is a folder that holds ATTACK.OUT, or the file itself; names come from the "
         "folder's lists/ when it has one. Only the two table regions of a file are ever "
         "written, in place. 'corvane-tables COMMAND --help' tells more about a command."},
        {"A record or a value may be given in decimal or, as the window shows numbers, in "
         "hexadecimal after 0x: scenario 0x1F3 is scenario 499. Output for people names each "
         "record both ways: \"scenario 16 (010)\"."},
        {"Exit status: 0 done; 1 the tables differ (diff) or the patch does not match the file "
         "(apply); 2 a usage error or a patch or sheet that does not read (diff: any trouble); 3 "
         "an I/O error; 4 another program was writing the file and did not finish within 5 "
         "seconds (apply, import, set: nothing written)."},
        {"show this help", "--help"},
        {"show the version", "--version"},
    };
    return parts;
}
// The longest option here decides the column: two spaces, the nine characters of "--version" and a
// gap of two make 13.
constexpr std::size_t kOverviewOptionColumn = 13;

std::string Wrapped(const std::string& lead, std::string_view text) {
    return ui::Wrapped(lead, text, kHelpWidth);
}

// Every field of both tables with the values it takes, for the help of get and set.
std::string FieldList() {
    std::string text;
    for (const TableKind table : {TableKind::Scenarios, TableKind::Squads}) {
        text += "\n";
        text += TableName(table);
        text += " fields (records 0 to " + std::to_string(RecordCount(table) - 1) + "):\n";
        for (const ToolField& field : FieldsOf(table)) {
            // Value rules line up at column 20: a name of 5 characters gets 13 spaces, one of 16
            // gets 2. From 17 on a single space is left, and the test also keeps the unsigned
            // subtraction from wrapping round.
            const std::size_t pad = field.name.size() < 17 ? 18 - field.name.size() : 1;
            text += Wrapped("  " + field.name + std::string(pad, ' '), ValueRule(field));
        }
    }
    return text;
}

// Paragraphs and rows of options, a blank line between a paragraph and what is next to
// it; the text of a row begins at optionColumn.
std::string HelpText(std::span<const HelpPart> parts, std::size_t optionColumn) {
    std::string text;
    bool lastWasRow = false;
    for (std::size_t k = 0; k < parts.size(); ++k) {
        const HelpPart& part = parts[k];
        const bool row = !part.option.empty();
        // Only two rows in succession stand without a blank line between them, and the text never
        // begins with one.
        if (k > 0 && !(row && lastWasRow)) {
            text += '\n';
        }
        if (!row) {
            text += Wrapped("", part.text);
        } else if (part.text.empty()) {
            // A row without text ends at its option, so no padding trails behind it.
            text += "  " + std::string(part.option) + '\n';
        } else {
            std::string lead = "  " + std::string(part.option);
            // The lead only ever grows: an option too long for the column pushes its own text to
            // the right and still keeps two spaces before it.
            lead.resize(std::max(optionColumn, lead.size() + 2), ' ');
            text += Wrapped(lead, part.text);
        }
        lastWasRow = row;
    }
    return text;
}

}  // namespace

std::string CommandHelp(const Command& command) {
    const CommandFacts& facts = command.Facts();
    std::string text = Wrapped(
        "Usage: " + std::string(kProgram) + ' ' + std::string(facts.name) + ' ', UsageOf(facts));
    text += HelpText(facts.help, facts.optionColumn);
    if (facts.listsFields) {
        text += FieldList();
    }
    return text;
}

std::string Overview(std::span<const Command* const> commands) {
    std::string text(kOverviewStart);
    for (const Command* command : commands) {
        const CommandFacts& facts = command->Facts();
        text += "  " + std::string(facts.name) + ' ' + UsageOf(facts) + '\n';
        // The summary has a line of its own, so a usage of any length cannot disturb its column.
        text += std::string(18, ' ') + std::string(facts.summary) + '\n';
    }
    return text + '\n' + HelpText(OverviewEnd(), kOverviewOptionColumn);
}

}  // namespace corvane::tool
