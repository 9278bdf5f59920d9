#include "tool/commandline.h"

#include <array>
#include <cerrno>
#include <iostream>
#include <optional>
#include <string_view>

#include "data/systemerror.h"
#include "tool/arguments.h"
#include "tool/command.h"
#include "tool/messages.h"
#include "tool/standardoutput.h"
#include "tool/swallowedargument.h"

#ifndef CORVANE_TABLES_VERSION
#define CORVANE_TABLES_VERSION "unknown"
#endif

namespace corvane::tool {
namespace {

const std::array<const Command*, 6>& Commands() {
    static const std::array<const Command*, 6> commands = {
        &DumpCommand(), &DiffCommand(), &ApplyCommand(),
        &GetCommand(),  &SetCommand(),  &ImportCommand(),
    };
    return commands;
}

const Command* CommandNamed(std::string_view name) {
    for (const Command* command : Commands()) {
        if (command->Facts().name == name) {
            return command;
        }
    }
    return nullptr;
}

constexpr std::size_t kHelpWidth = 80;

constexpr std::string_view kOverviewStart =
    "Usage: corvane-tables COMMAND [ARGUMENT...]\n"
    "Reads, compares and changes the scenario and squad tables of ATTACK.OUT.\n"
    "\n"
    "Commands:\n";

constexpr std::string_view kOverviewEnd =
    "\n"
    "PATH is a folder that holds ATTACK.OUT, or the file itself; names come from the\n"
    "folder's lists/ when it has one. Only the two table regions of a file are ever\n"
    "written, in place. 'corvane-tables COMMAND --help' tells more about a command.\n"
    "\n"
    "A record or a value may be given in decimal or, as the window shows numbers, in\n"
    "hexadecimal after 0x: scenario 0x1F3 is scenario 499. Output for people names\n"
    "each record both ways: \"scenario 16 (010)\".\n"
    "\n"
    "Exit status: 0 done; 1 the tables differ (diff) or the patch does not match the\n"
    "file (apply); 2 a usage error or a patch or sheet that does not read (diff: any\n"
    "trouble); 3 an I/O error.\n"
    "\n"
    "  --help     show this help\n"
    "  --version  show the version\n";

// The lead and then the text's words (a group in brackets is one word), on as many lines as
// the help's width needs, each line after the first indented as far as the lead.
std::string Wrapped(const std::string& lead, std::string_view text) {
    std::vector<std::string> words(1);
    int depth = 0;
    for (const char c : text) {
        if (c == ' ' && depth == 0) {
            words.emplace_back();
            continue;
        }
        depth += c == '[' ? 1 : c == ']' ? -1 : 0;
        words.back() += c;
    }
    std::string wrapped = lead + words.front();
    std::size_t lineStart = 0;
    for (std::size_t k = 1; k < words.size(); ++k) {
        if (wrapped.size() - lineStart + 1 + words[k].size() > kHelpWidth) {
            lineStart = wrapped.size() + 1;
            wrapped += '\n' + std::string(lead.size(), ' ') + words[k];
        } else {
            wrapped += ' ' + words[k];
        }
    }
    return wrapped + '\n';
}

// Every field of both tables with the values it takes, for the help of get and set.
std::string FieldList() {
    std::string text;
    for (const Table table : {Table::Scenario, Table::Squad}) {
        text += "\n";
        text += TableName(table);
        text += " fields (records 0 to " + std::to_string(RecordCount(table) - 1) + "):\n";
        for (const ToolField& field : FieldsOf(table)) {
            const std::size_t pad = field.name.size() < 17 ? 18 - field.name.size() : 1;
            text += Wrapped("  " + field.name + std::string(pad, ' '), ValueRule(field));
        }
    }
    return text;
}

std::string HelpOf(const Command& command) {
    const CommandFacts& facts = command.Facts();
    std::string text = Wrapped(
        "Usage: " + std::string(kProgram) + ' ' + std::string(facts.name) + ' ', facts.usage);
    text += facts.help;
    if (facts.listsFields) {
        text += FieldList();
    }
    return text;
}

// What was printed reached its destination, or the trouble is reported: a pipe that nobody
// reads any more ends the tool quietly, any other failed write is an I/O error.
int Flushed(std::ostream& out, std::ostream& err, int status, int troubleStatus) {
    out.flush();
    if (out) {
        return status;
    }
    const int failure = OutputFailure(out.rdbuf());
    if (failure == EPIPE) {
        return kExitBrokenPipe;
    }
    if (failure != 0) {
        ReportIoError(err, IoError(StatusFromErrno(failure)), "standard output");
    } else {
        err << kProgram << ": the output could not be written\n";
    }
    return troubleStatus;
}

// Parses the command's arguments by its facts and runs it, or prints its help; a wrong count
// of positional arguments, an I/O error or any other failure is reported here for every
// command.
int RunCommand(const Command& command, const std::vector<std::string>& args, std::istream& in,
               std::ostream& out, std::ostream& err, FileIo& io) {
    const CommandFacts& facts = command.Facts();
    const Arguments parsed = ParseArguments(args, facts.flags, facts.valued);
    if (parsed.help) {
        out << HelpOf(command);
        return Flushed(out, err, kExitDone, facts.troubleStatus);
    }
    ExpectPositional(parsed, facts.required, facts.positional.size(), std::string(facts.expected));
    std::string file;
    try {
        const int status = command.Run({parsed, in, out, err, io, file});
        return Flushed(out, err, status, facts.troubleStatus);
    } catch (const IoError& error) {
        ReportIoError(err, error, file);
    } catch (const UsageError&) {
        throw;
    } catch (const std::exception& error) {
        // Out of memory for a huge patch, say: a message, never an abort.
        err << kProgram << ": " << error.what() << '\n';
    }
    return facts.troubleStatus;
}

// The overview, built from every command's usage and summary.
std::string ToolHelp() {
    std::string text(kOverviewStart);
    for (const Command* command : Commands()) {
        const CommandFacts& facts = command->Facts();
        text += "  " + std::string(facts.name) + ' ' + std::string(facts.usage) + '\n';
        text += std::string(18, ' ') + std::string(facts.summary) + '\n';
    }
    return text + std::string(kOverviewEnd);
}

}  // namespace

int RunTool(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
            std::ostream& err, FileIo& io) {
    std::string helpHint = std::string(kProgram) + " --help";
    try {
        if (args.empty()) {
            throw UsageError("no command given");
        }
#ifdef _WIN32
        if (const std::optional<std::string> problem = SwallowedArgument(args)) {
            throw UsageError(*problem);
        }
#endif
        if (args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
            out << ToolHelp();
        } else if (args[0] == "--version") {
            out << kProgram << ' ' << CORVANE_TABLES_VERSION << '\n';
        } else if (const Command* command = CommandNamed(args[0])) {
            helpHint = std::string(kProgram) + ' ' + args[0] + " --help";
            return RunCommand(*command, args, in, out, err, io);
        } else {
            throw UsageError("unknown command '" + args[0] + "'");
        }
    } catch (const UsageError& error) {
        err << kProgram << ": " << error.what() << "\nTry '" << helpHint << "'.\n";
        return kExitUsage;
    }
    return Flushed(out, err, kExitDone, kExitIo);
}

}  // namespace corvane::tool
