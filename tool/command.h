#pragma once
// One command of the tool as an object that says what it is: its name, its usage, its
// options, its positional arguments and its help. The runner (tool/commandline.h) parses the
// command line by these facts, checks the count of positional arguments, prints the help and
// the overview from them and reports every failure; the command only does its work.

#include <chrono>
#include <cstddef>
#include <iosfwd>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "data/fileio.h"
#include "data/writeturn.h"
#include "tool/arguments.h"
#include "tool/exitstatus.h"
#include "tool/recordterms.h"

namespace corvane::tool {

struct CommandContext {
    const Arguments& args;
    std::istream& in;
    std::ostream& out;
    std::ostream& err;
    FileIo& io;
    // The file the command is working on, named when an IoError does not say which.
    std::string& file;
    // How long a writer waits for its turn.
    std::chrono::milliseconds writeWait = kWriteTurnWait;

    // The one way a command reaches a data file: the file PATH stands for (DataFile in
    // tool/toolfiles.h), noted as the file worked on, and both its tables loaded for mode.
    // Throws IoError.
    TableSet OpenTables(const std::string& path, OpenMode mode) const;
    // The one way a command writes a data file: the file PATH stands for, noted as the file
    // worked on, opened for writing with its write lock taken within writeWait. Throws
    // IoError.
    WriteTurn TakeWriteTurn(const std::string& path) const;

    // The whole text of the patch or sheet (kind) that positional argument index names,
    // noted as the file worked on; "-" reads standard input (ReadInputText in
    // tool/toolfiles.h). Throws UsageError and IoError.
    std::string ReadInput(std::size_t index, std::string_view kind) const;
};

struct CommandFacts {
    std::string_view name;
    // The arguments as the usage line shows them, after the name.
    std::string_view usage;
    // What the command does, in the overview's few words.
    std::string_view summary;
    // Options without a value, and options that take one ("--csv squads").
    std::set<std::string> flags;
    std::set<std::string> valued;
    // The positional arguments by name; the first `required` of them must be given.
    std::vector<std::string_view> positional;
    std::size_t required = 0;
    // The last positional argument may be given any number of times ("FIELD=VALUE...").
    bool lastRepeats = false;
    // What a wrong count of positional arguments is told: "expected " and this.
    std::string_view expected;
    // The help after the usage line.
    std::string_view help;
    // The help ends with every field and the values it takes.
    bool listsFields = false;
    // The status of an I/O error or any other trouble: diff keeps 1 for "the tables differ".
    int troubleStatus = kExitIo;
};

class Command {
public:
    explicit Command(CommandFacts facts) : facts_(std::move(facts)) {}
    virtual ~Command() = default;
    Command(const Command&) = delete;
    Command& operator=(const Command&) = delete;

    const CommandFacts& Facts() const { return facts_; }

    // Does the command's work on arguments that match its facts; returns its exit status.
    // Throws UsageError for a command line it cannot carry out and IoError for a failed file
    // step; the runner reports both.
    virtual int Run(const CommandContext& context) const = 0;

private:
    CommandFacts facts_;
};

// The commands in the order the overview shows them, one file each.
const Command& DumpCommand();
const Command& DiffCommand();
const Command& ApplyCommand();
const Command& GetCommand();
const Command& SetCommand();
const Command& ImportCommand();
const Command& FindCommand();
const Command& UsedByCommand();

}  // namespace corvane::tool
