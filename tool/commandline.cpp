#include "tool/commandline.h"

#include <cerrno>
#include <iostream>
#include <set>
#include <string_view>

#include "data/systemerror.h"
#include "tool/arguments.h"
#include "tool/commands.h"
#include "tool/helptexts.h"
#include "tool/messages.h"
#include "tool/standardoutput.h"

#ifndef CORVANE_TABLES_VERSION
#define CORVANE_TABLES_VERSION "unknown"
#endif

namespace corvane::tool {
namespace {

struct Command {
    std::string_view name;
    std::string_view help;
    int (*handler)(const CommandContext&);
    std::set<std::string> flags;
    std::set<std::string> valued;
    // The help ends with the list of fields.
    bool listsFields = false;
    // The status of an I/O error or any other trouble: diff keeps 1 for "the tables differ".
    int troubleStatus = kExitIo;
};

const Command* CommandNamed(std::string_view name) {
    static const Command commands[] = {
        {"dump", kDumpHelp, RunDump, {"--json"}, {"--csv", "--scenarios", "--squads"}},
        {"diff", kDiffHelp, RunDiff, {"--json"}, {}, false, kExitUsage},
        {"apply", kApplyHelp, RunApply, {}, {}},
        {"get", kGetHelp, RunGet, {}, {}, true},
        {"set", kSetHelp, RunSet, {}, {}, true},
        {"import", kImportHelp, RunImport, {"--dry-run"}, {}},
    };
    for (const Command& command : commands) {
        if (command.name == name) {
            return &command;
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

// Runs the command with its arguments parsed, or prints its help; an I/O error or any
// other failure is reported here for every command.
int RunCommand(const Command& command, const std::vector<std::string>& args, std::istream& in,
               std::ostream& out, std::ostream& err, FileIo& io) {
    const Arguments parsed = ParseArguments(args, command.flags, command.valued);
    if (parsed.help) {
        out << command.help;
        if (command.listsFields) {
            out << FieldList();
        }
        return Flushed(out, err, kExitDone, command.troubleStatus);
    }
    std::string file;
    try {
        const int status = command.handler({parsed, in, out, err, io, file});
        return Flushed(out, err, status, command.troubleStatus);
    } catch (const IoError& error) {
        ReportIoError(err, error, file);
    } catch (const UsageError&) {
        throw;
    } catch (const std::exception& error) {
        // Out of memory for a huge patch, say: a message, never an abort.
        err << kProgram << ": " << error.what() << '\n';
    }
    return command.troubleStatus;
}

}  // namespace

int RunTool(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
            std::ostream& err, FileIo& io) {
    std::string helpHint = std::string(kProgram) + " --help";
    try {
        if (args.empty()) {
            throw UsageError("no command given");
        }
        if (args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
            out << kToolHelp;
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
