#include "tool/commandline.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <iostream>
#include <optional>
#include <string_view>

#include "data/systemerror.h"
#include "tool/arguments.h"
#include "tool/command.h"
#include "tool/commandhelp.h"
#include "tool/messages.h"
#include "tool/standardoutput.h"
#include "tool/swallowedargument.h"

#ifndef CORVANE_TABLES_VERSION
#define CORVANE_TABLES_VERSION "unknown"
#endif

namespace corvane::tool {
namespace {

const std::array<const Command*, 8>& Commands() {
    static const std::array<const Command*, 8> commands = {
        &DumpCommand(), &DiffCommand(),   &ApplyCommand(), &GetCommand(),
        &SetCommand(),  &ImportCommand(), &FindCommand(),  &UsedByCommand(),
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
               std::ostream& out, std::ostream& err, FileIo& io,
               std::chrono::milliseconds writeWait) {
    const CommandFacts& facts = command.Facts();
    const Arguments parsed = ParseArguments(args, facts.flags, facts.valued);
    if (parsed.help) {
        out << CommandHelp(command);
        return Flushed(out, err, kExitDone, facts.troubleStatus);
    }
    const std::size_t most = facts.lastRepeats ? parsed.positional.size() : facts.positional.size();
    ExpectPositional(parsed, facts.required, std::max(most, facts.required),
                     std::string(facts.expected));
    std::string file;
    try {
        const int status = command.Run({parsed, in, out, err, io, file, writeWait});
        return Flushed(out, err, status, facts.troubleStatus);
    } catch (const IoError& error) {
        ReportIoError(err, error, file);
        if (error.kind() == IoErrorKind::FileLocked) {
            return kExitLocked;
        }
    } catch (const UsageError&) {
        throw;
    } catch (const std::exception& error) {
        // Out of memory for a huge patch, say: a message, never an abort.
        err << kProgram << ": " << error.what() << '\n';
    }
    return facts.troubleStatus;
}

}  // namespace

int RunTool(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
            std::ostream& err, FileIo& io, std::chrono::milliseconds writeWait) {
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
            out << Overview(Commands());
        } else if (args[0] == "--version") {
            out << kProgram << ' ' << CORVANE_TABLES_VERSION << '\n';
        } else if (const Command* command = CommandNamed(args[0])) {
            helpHint = std::string(kProgram) + ' ' + args[0] + " --help";
            return RunCommand(*command, args, in, out, err, io, writeWait);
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
