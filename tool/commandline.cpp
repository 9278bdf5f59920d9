#include "tool/commandline.h"

#include <filesystem>
#include <iostream>
#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <string_view>

#include "data/namelist.h"
#include "data/tables.h"
#include "model/editingsession.h"
#include "tool/patchreader.h"
#include "tool/tabledump.h"

#ifndef CORVANE_TABLES_VERSION
#define CORVANE_TABLES_VERSION "unknown"
#endif

namespace corvane::tool {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kProgram = "corvane-tables";
constexpr std::string_view kDataFileName = "ATTACK.OUT";

constexpr std::string_view kToolHelp =
    "Usage: corvane-tables COMMAND [ARGUMENT...]\n"
    "Reads, compares and changes the scenario and squad tables of ATTACK.OUT.\n"
    "\n"
    "Commands:\n"
    "  dump [PATH] [--json | --csv scenarios|squads] [--scenarios A-B] [--squads A-B]\n"
    "                  every record of both tables, field by field\n"
    "  diff A B [--json]\n"
    "                  the fields that differ between two files\n"
    "  apply PATH PATCH.json\n"
    "                  change a file as a patch made by 'diff --json' says\n"
    "  get PATH scenario|squad N FIELD\n"
    "                  one field's value\n"
    "  set PATH scenario|squad N FIELD VALUE\n"
    "                  change one field\n"
    "\n"
    "PATH is a folder that holds ATTACK.OUT, or the file itself; names come from the\n"
    "folder's lists/ when it has one. Only the two table regions of a file are ever\n"
    "written, in place. 'corvane-tables COMMAND --help' tells more about a command.\n"
    "\n"
    "Exit status: 0 done; 1 the tables differ (diff) or the patch does not match the\n"
    "file (apply); 2 a usage error or a patch that does not read (diff: any trouble);\n"
    "3 an I/O error.\n"
    "\n"
    "  --help     show this help\n"
    "  --version  show the version\n";

constexpr std::string_view kDumpHelp =
    "Usage: corvane-tables dump [PATH] [--json | --csv scenarios|squads]\n"
    "                           [--scenarios A-B] [--squads A-B]\n"
    "Prints every record of both tables: all 681 scenarios and 768 squads. With a range\n"
    "only the records of that range are printed, and a table without a range is left\n"
    "out (in JSON its array is empty). A range is A-B or a single record number.\n"
    "\n"
    "  (no option)         one record a line, for people, with names from lists/\n"
    "  --json              one object with the arrays \"scenarios\" and \"squads\"\n"
    "  --csv scenarios     one table as CSV, a header row of the field names first\n"
    "  --csv squads\n"
    "  --scenarios A-B     scenarios A to B (0 to 680)\n"
    "  --squads A-B        squads A to B (0 to 767)\n"
    "\n"
    "Every number is the value the file holds, in decimal. The file is opened for\n"
    "reading only.\n";

constexpr std::string_view kDiffHelp =
    "Usage: corvane-tables diff A B [--json]\n"
    "Prints each field that differs between the tables of A and B, one a line\n"
    "(\"scenario 5 map: 17 -> 18\"). With --json prints the array of\n"
    "{\"table\", \"record\", \"field\", \"from\", \"to\"} that 'apply' takes.\n"
    "Both files are opened for reading only.\n"
    "\n"
    "Exit status: 0 the tables are equal, 1 they differ, 2 trouble.\n";

constexpr std::string_view kApplyHelp =
    "Usage: corvane-tables apply PATH PATCH.json\n"
    "Changes the tables of PATH in place as the patch says (PATCH.json '-' reads it\n"
    "from standard input). Every entry's \"from\" must be what the file holds; if any\n"
    "is not, nothing is written and every conflict is listed. A patch that does not\n"
    "read, names an unknown field, a record outside its table or a value that does not\n"
    "fit the field is refused whole and nothing is written. 'set --help' lists the\n"
    "fields and their values.\n"
    "\n"
    "Exit status: 0 applied, 1 conflicts, 2 a patch that does not read, 3 I/O error.\n";

constexpr std::string_view kGetHelp =
    "Usage: corvane-tables get PATH scenario|squad N FIELD\n"
    "Prints the value of one field of record N. The file is opened for reading only.\n";

constexpr std::string_view kSetHelp =
    "Usage: corvane-tables set PATH scenario|squad N FIELD VALUE\n"
    "Stores VALUE in one field of record N, if it fits the field, and writes the\n"
    "tables back in place; every other bit of the record stays as it is.\n";

// A command line that cannot be carried out; the message says why.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct Arguments {
    std::vector<std::string> positional;
    std::map<std::string, std::string, std::less<>> options;
    bool help = false;

    bool Has(std::string_view option) const { return options.find(option) != options.end(); }
    std::optional<std::string> Value(std::string_view option) const {
        const auto found = options.find(option);
        return found == options.end() ? std::nullopt : std::optional(found->second);
    }
};

// Splits the arguments after the command into positional ones and the options allowed:
// flags and options that take a value ("--csv squads" or "--csv=squads").
Arguments ParseArguments(const std::vector<std::string>& args, const std::set<std::string>& flags,
                         const std::set<std::string>& valued) {
    Arguments parsed;
    bool optionsEnd = false;
    for (std::size_t k = 1; k < args.size(); ++k) {
        const std::string& arg = args[k];
        if (optionsEnd || arg == "-" || !arg.starts_with("-")) {
            parsed.positional.push_back(arg);
            continue;
        }
        if (arg == "--") {
            optionsEnd = true;
            continue;
        }
        if (arg == "--help" || arg == "-h") {
            parsed.help = true;
            continue;
        }
        const auto equals = arg.find('=');
        const std::string name = arg.substr(0, equals);
        std::string value;
        if (flags.contains(name) && equals == std::string::npos) {
        } else if (valued.contains(name)) {
            if (equals != std::string::npos) {
                value = arg.substr(equals + 1);
            } else if (k + 1 < args.size()) {
                value = args[++k];
            } else {
                throw UsageError(name + " needs a value");
            }
        } else {
            throw UsageError("unknown option " + arg);
        }
        if (!parsed.options.emplace(name, value).second) {
            throw UsageError(name + " is given twice");
        }
    }
    return parsed;
}

std::string WithFullStop(const std::string& message) {
    if (!message.empty() && static_cast<unsigned char>(message.back()) > '.') {
        return message + '.';
    }
    return message;
}

void ReportIoError(std::ostream& err, const IoError& error, const std::string& path) {
    err << kProgram << ": " << (error.path().empty() ? path : error.path()) << ": "
        << WithFullStop(error.message()) << '\n';
}

// The data file PATH stands for: ATTACK.OUT in it when it is a folder, otherwise PATH.
std::string DataFile(const std::string& path) {
    if (path.empty()) {
        return std::string(kDataFileName);
    }
    std::error_code error;
    if (fs::is_directory(path, error)) {
        return (fs::path(path) / kDataFileName).string();
    }
    return path;
}

TableSet LoadTableSet(const std::string& path, OpenMode mode, FileIo& io) {
    TableSet tables;
    LoadTables(path, tables.squads, tables.scenarios, io, mode);
    return tables;
}

// The lists beside the data file, read-only. A folder without lists/ has no names; a list
// that cannot be read is reported and left without names, as names only decorate a dump.
NameLists LoadNamesBeside(const std::string& dataFile, FileIo& io, std::ostream& err) {
    NameLists names;
    const fs::path folder = fs::path(dataFile).parent_path() / "lists";
    std::error_code error;
    if (!fs::is_directory(folder, error)) {
        return names;
    }
    const struct {
        const char* file;
        std::size_t count;
        std::vector<std::string> NameLists::*list;
    } lists[] = {
        {"music.lst", kMusicNameCount, &NameLists::music},
        {"entd.lst", kEntdNameCount, &NameLists::entd},
        {"maps.lst", kMapNameCount, &NameLists::maps},
    };
    for (const auto& list : lists) {
        const std::string path = (folder / list.file).string();
        try {
            names.*list.list = LoadNameList(path, list.count, io, OpenMode::ReadOnly);
        } catch (const IoError& failure) {
            err << kProgram << ": warning: " << (failure.path().empty() ? path : failure.path())
                << ": " << WithFullStop(failure.message()) << " Its names are left out.\n";
        }
    }
    return names;
}

std::optional<int> Decimal(std::string_view text, int last) {
    if (text.empty() || text.size() > 9 ||
        text.find_first_not_of("0123456789") != std::string_view::npos) {
        return std::nullopt;
    }
    const int value = std::stoi(std::string(text));
    return value <= last ? std::optional(value) : std::nullopt;
}

RecordRange ParseRange(const std::string& option, const std::string& text, Table table) {
    const int last = RecordCount(table) - 1;
    const auto dash = text.find('-');
    const std::optional<int> first = Decimal(text.substr(0, dash), last);
    const std::optional<int> end =
        dash == std::string::npos ? first : Decimal(std::string_view(text).substr(dash + 1), last);
    if (!first || !end || *first > *end) {
        throw UsageError(option + " takes A-B or N, records from 0 to " + std::to_string(last) +
                         ", not '" + text + "'");
    }
    return {*first, *end};
}

struct Target {
    const ToolField* field;
    int record;
};

// "scenario|squad N FIELD" of get and set.
Target ParseTarget(const std::string& tableName, const std::string& recordText,
                   const std::string& fieldName) {
    const std::optional<Table> table = TableNamed(tableName);
    if (!table) {
        throw UsageError("the table is 'scenario' or 'squad', not '" + tableName + "'");
    }
    const int last = RecordCount(*table) - 1;
    const std::optional<int> record = Decimal(recordText, last);
    if (!record) {
        throw UsageError("a " + tableName + " is a record from 0 to " + std::to_string(last) +
                         ", not '" + recordText + "'");
    }
    const ToolField* field = FieldNamed(*table, fieldName);
    if (field == nullptr) {
        throw UsageError("a " + tableName + " has no field '" + fieldName + "'");
    }
    return {field, *record};
}

std::string FieldList() {
    std::string text;
    for (const Table table : {Table::Scenario, Table::Squad}) {
        text += "\n";
        text += TableName(table);
        text += " fields (records 0 to " + std::to_string(RecordCount(table) - 1) + "):\n";
        for (const ToolField& field : FieldsOf(table)) {
            const std::size_t pad = field.name.size() < 17 ? 18 - field.name.size() : 1;
            text += "  " + field.name + std::string(pad, ' ') + ValueRule(field) + "\n";
        }
    }
    return text;
}

void ExpectPositional(const Arguments& args, std::size_t least, std::size_t most,
                      const std::string& what) {
    if (args.positional.size() < least || args.positional.size() > most) {
        throw UsageError("expected " + what);
    }
}

int Dump(const Arguments& args, std::ostream& out, std::ostream& err, FileIo& io) {
    ExpectPositional(args, 0, 1, "at most one PATH");
    if (args.Has("--json") && args.Has("--csv")) {
        throw UsageError("--json and --csv exclude each other");
    }
    std::optional<RecordRange> scenarios;
    std::optional<RecordRange> squads;
    if (const auto range = args.Value("--scenarios")) {
        scenarios = ParseRange("--scenarios", *range, Table::Scenario);
    }
    if (const auto range = args.Value("--squads")) {
        squads = ParseRange("--squads", *range, Table::Squad);
    }
    std::optional<Table> csvTable;
    if (const auto table = args.Value("--csv")) {
        if (*table == "scenarios") {
            csvTable = Table::Scenario;
        } else if (*table == "squads") {
            csvTable = Table::Squad;
        } else {
            throw UsageError("--csv takes 'scenarios' or 'squads', not '" + *table + "'");
        }
        if ((*csvTable == Table::Scenario && squads) || (*csvTable == Table::Squad && scenarios)) {
            throw UsageError("--csv " + *table + " dumps one table: the other's range is no use");
        }
    }
    if (!scenarios && !squads) {
        scenarios = RecordRange::All(Table::Scenario);
        squads = RecordRange::All(Table::Squad);
    }

    const std::string path = DataFile(args.positional.empty() ? "" : args.positional[0]);
    TableSet tables;
    try {
        tables = LoadTableSet(path, OpenMode::ReadOnly, io);
    } catch (const IoError& error) {
        ReportIoError(err, error, path);
        return kExitIo;
    }
    const NameLists names = LoadNamesBeside(path, io, err);
    const RecordRange none;
    if (csvTable) {
        const std::optional<RecordRange>& range = *csvTable == Table::Scenario ? scenarios : squads;
        DumpCsv(tables, names, *csvTable, range.value_or(RecordRange::All(*csvTable)), out);
    } else if (args.Has("--json")) {
        DumpJson(tables, names, scenarios.value_or(none), squads.value_or(none), out);
    } else {
        DumpText(tables, names, scenarios.value_or(none), squads.value_or(none), out);
    }
    return kExitDone;
}

int DiffFiles(const Arguments& args, std::ostream& out, std::ostream& err, FileIo& io) {
    ExpectPositional(args, 2, 2, "two paths, A and B");
    TableSet tables[2];
    for (std::size_t k = 0; k < 2; ++k) {
        const std::string path = DataFile(args.positional[k]);
        try {
            tables[k] = LoadTableSet(path, OpenMode::ReadOnly, io);
        } catch (const IoError& error) {
            ReportIoError(err, error, path);
            return kExitUsage;
        }
    }
    const std::vector<Change> changes = Diff(tables[0], tables[1]);
    if (args.Has("--json")) {
        out << ChangesJson(changes).dump(2) << '\n';
    } else {
        for (const Change& change : changes) {
            out << ChangeLine(change) << '\n';
        }
    }
    return changes.empty() ? kExitDone : kExitDiffer;
}

// The patch's text: the file at path, or standard input for "-".
std::string ReadPatchText(const std::string& path, std::istream& in, FileIo& io) {
    if (path == "-") {
        std::string text;
        char chunk[65536];
        while (in.read(chunk, sizeof chunk) || in.gcount() > 0) {
            text.append(chunk, static_cast<std::size_t>(in.gcount()));
        }
        return text;
    }
    CheckedFile file(io, path, OpenMode::ReadOnly);
    std::string text(static_cast<std::size_t>(file.Size()), '\0');
    text.resize(file.ReadUpTo(reinterpret_cast<std::uint8_t*>(text.data()), text.size()));
    file.Close();
    return text;
}

// Loads the file as the editor does, so a file nobody may write is refused before any
// change; applies the changes, then writes both regions back when anything changed.
int WriteChanges(const std::string& path, const std::vector<Change>& changes, std::ostream& out,
                 std::ostream& err, FileIo& io) {
    try {
        const TableSet loaded = LoadTableSet(path, OpenMode::ReadWrite, io);
        const std::vector<std::string> conflicts = Conflicts(changes, loaded);
        if (!conflicts.empty()) {
            for (const std::string& conflict : conflicts) {
                err << kProgram << ": " << path << ": " << conflict << '\n';
            }
            err << kProgram << ": " << path << ": the patch does not match the file; nothing "
                << "written\n";
            return kExitConflict;
        }
        TableSet changed = loaded;
        ApplyChanges(changes, changed);
        if (changed != loaded) {
            SaveTables(path, changed.squads, changed.scenarios, io);
        }
        const std::size_t count = Diff(loaded, changed).size();
        out << path << ": " << count << (count == 1 ? " field" : " fields") << " changed\n";
    } catch (const IoError& error) {
        ReportIoError(err, error, path);
        return kExitIo;
    }
    return kExitDone;
}

int Apply(const Arguments& args, std::istream& in, std::ostream& out, std::ostream& err,
          FileIo& io) {
    ExpectPositional(args, 2, 2, "PATH and PATCH.json");
    const std::string& patchPath = args.positional[1];
    std::string text;
    try {
        text = ReadPatchText(patchPath, in, io);
    } catch (const IoError& error) {
        ReportIoError(err, error, patchPath);
        return kExitIo;
    }
    const PatchReading patch = ReadPatch(text);
    if (!patch.Sound()) {
        const std::string name = patchPath == "-" ? "standard input" : patchPath;
        for (const std::string& error : patch.errors) {
            err << kProgram << ": " << name << ": " << error << '\n';
        }
        err << kProgram << ": " << name << ": the patch is refused; nothing written\n";
        return kExitUsage;
    }
    return WriteChanges(DataFile(args.positional[0]), patch.changes, out, err, io);
}

int Get(const Arguments& args, std::ostream& out, std::ostream& err, FileIo& io) {
    ExpectPositional(args, 4, 4, "PATH scenario|squad N FIELD");
    const Target target = ParseTarget(args.positional[1], args.positional[2], args.positional[3]);
    const std::string path = DataFile(args.positional[0]);
    try {
        const TableSet tables = LoadTableSet(path, OpenMode::ReadOnly, io);
        out << FormatValue(*target.field, ReadValue(tables, *target.field, target.record)) << '\n';
    } catch (const IoError& error) {
        ReportIoError(err, error, path);
        return kExitIo;
    }
    return kExitDone;
}

int Set(const Arguments& args, std::ostream& err, FileIo& io) {
    ExpectPositional(args, 5, 5, "PATH scenario|squad N FIELD VALUE");
    const Target target = ParseTarget(args.positional[1], args.positional[2], args.positional[3]);
    const std::string& text = args.positional[4];
    const std::optional<std::uint32_t> value = ParseValue(*target.field, text);
    if (!value) {
        throw UsageError(target.field->name + " takes " + ValueRule(*target.field) + ", not '" +
                         text + "'");
    }
    const std::string path = DataFile(args.positional[0]);
    try {
        // Loaded as the editor does, so a file nobody may write is refused.
        TableSet tables = LoadTableSet(path, OpenMode::ReadWrite, io);
        if (ReadValue(tables, *target.field, target.record) != *value) {
            WriteValue(tables, *target.field, target.record, *value);
            SaveTables(path, tables.squads, tables.scenarios, io);
        }
    } catch (const IoError& error) {
        ReportIoError(err, error, path);
        return kExitIo;
    }
    return kExitDone;
}

struct Command {
    std::string_view name;
    std::string_view help;
    std::set<std::string> flags;
    std::set<std::string> valued;
};

const Command* CommandNamed(std::string_view name) {
    static const Command commands[] = {
        {"dump", kDumpHelp, {"--json"}, {"--csv", "--scenarios", "--squads"}},
        {"diff", kDiffHelp, {"--json"}, {}},
        {"apply", kApplyHelp, {}, {}},
        {"get", kGetHelp, {}, {}},
        {"set", kSetHelp, {}, {}},
    };
    for (const Command& command : commands) {
        if (command.name == name) {
            return &command;
        }
    }
    return nullptr;
}

int RunCommand(const Command& command, const std::vector<std::string>& args, std::istream& in,
               std::ostream& out, std::ostream& err, FileIo& io) {
    const Arguments parsed = ParseArguments(args, command.flags, command.valued);
    if (parsed.help) {
        out << command.help;
        if (command.name == "get" || command.name == "set") {
            out << FieldList();
        }
        return kExitDone;
    }
    if (command.name == "dump") {
        return Dump(parsed, out, err, io);
    }
    if (command.name == "diff") {
        return DiffFiles(parsed, out, err, io);
    }
    if (command.name == "apply") {
        return Apply(parsed, in, out, err, io);
    }
    if (command.name == "get") {
        return Get(parsed, out, err, io);
    }
    return Set(parsed, err, io);
}

}  // namespace

int RunTool(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
            std::ostream& err, FileIo& io) {
    int status = kExitDone;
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
            status = RunCommand(*command, args, in, out, err, io);
        } else {
            throw UsageError("unknown command '" + args[0] + "'");
        }
    } catch (const UsageError& error) {
        err << kProgram << ": " << error.what() << "\nTry '" << helpHint << "'.\n";
        return kExitUsage;
    } catch (const std::exception& error) {
        // Out of memory for a huge patch, say: a message, never an abort.
        err << kProgram << ": " << error.what() << '\n';
        return args[0] == "diff" ? kExitUsage : kExitIo;
    }
    out.flush();
    if (!out) {
        err << kProgram << ": the output could not be written\n";
        return args[0] == "diff" ? kExitUsage : kExitIo;
    }
    return status;
}

}  // namespace corvane::tool
