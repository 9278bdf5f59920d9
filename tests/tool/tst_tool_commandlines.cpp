// A table of command lines and what each gave: its standard output, its messages, its exit
// status and the files it changed, kept in commandlines.txt beside this test. Every line runs
// on a fresh copy of the same fixture, from the fixture's folder, so the paths it prints are
// the ones given. A change to what any command line does shows as a change of that file.
//
// CORVANE_WRITE_COMMANDLINES=FILE writes what the tool gives now into FILE instead of
// comparing, for a change that is meant.

#include <cstdlib>
#include <filesystem>
#include <map>

#include "toolfixture.h"

using namespace corvane;
using namespace corvane::tooltest;
namespace fs = std::filesystem;

namespace {

// One run of the tool. The arguments leave out the program's name, so the row with none is the
// bare command.
struct CommandLine {
    std::vector<std::string> args;
    std::string input = {};  // standard input
};

// Every command with its options and its errors, the help texts, and the overview.
const std::vector<CommandLine>& CommandLines() {
    // The order here is the order of the entries in the kept table, so adding, removing or moving
    // a row means writing that table again. Paths are relative to the fixture's folder and name
    // what MakeFixture puts there; "nothing/" and "missing.json" are left out of it on purpose,
    // for the errors. Rows cannot build on each other: what a set changes is gone before the next
    // row runs.
    static const std::vector<CommandLine> lines = {
        {{}},
        {{"--help"}},
        {{"-h"}},
        {{"help"}},
        {{"--version", "extra"}},
        {{"frobnicate"}},
        {{"dump", "--help"}},
        {{"dump", "-h"}},
        {{"diff", "--help"}},
        {{"apply", "--help"}},
        {{"get", "--help"}},
        {{"set", "--help"}},
        {{"import", "--help"}},
        {{"find", "--help"}},
        {{"used-by", "--help"}},
        {{"dump", "game", "--scenarios", "0-2"}},
        {{"dump", "game/ATTACK.OUT", "--squads", "0x10"}},
        {{"dump", "game", "--json", "--scenarios", "5", "--squads", "0-1"}},
        {{"dump", "game", "--csv", "scenarios", "--scenarios", "0-3"}},
        {{"dump", "game", "--csv=squads", "--squads", "760-767"}},
        {{"dump", "game", "--csv", "squads", "--squads", "767", "--no-bom"}},
        {{"dump", "game", "--no-bom", "--squads", "767"}},
        {{"dump", "game", "--csv", "squads", "--scenarios", "1"}},
        {{"dump", "game", "--scenarios", "9-3"}},
        {{"dump", "game", "--squads", "768"}},
        {{"dump", "game", "--xml"}},
        {{"dump", "game", "game"}},
        {{"dump", "game", "--json", "--csv", "squads"}},
        {{"dump", "game", "--csv", "maps"}},
        {{"dump", "game", "--csv"}},
        {{"dump", "game", "--json", "--json"}},
        {{"dump", "--scenarios", "0"}},
        {{"dump", "nothing/"}},
        {{"dump", "nothing/ATTACK.OUT"}},
        {{"dump", "short/"}},
        {{"dump", "folder/"}},
        {{"dump", "nolists", "--scenarios", "0"}},
        {{"dump", "case", "--scenarios", "0"}},
        {{"dump", "--", "game", "--scenarios", "0"}},
        {{"get", "game", "scenario", "5", "map"}},
        {{"get", "game", "squad", "3", "formation"}},
        {{"get", "game", "scenario", "0x1F3", "event_script"}},
        {{"get", "game", "scenario", "681", "map"}},
        {{"get", "game", "squad", "1", "colour"}},
        {{"get", "game", "squads", "1", "x"}},
        {{"get", "game", "squad", "-1", "x"}},
        {{"set", "game", "scenario", "5", "map", "-1"}},
        {{"get", "game", "scenario", "5"}},
        {{"get", "short/", "scenario", "5", "map"}},
        {{"set", "game", "scenario", "7", "map", "3"}},
        {{"set", "game", "scenario", "7", "map", "256"}},
        {{"set", "game", "scenario", "7", "map", "0x"}},
        {{"set", "game", "squad", "1", "formation", "00100/01110/11111/00000/00000"}},
        {{"set", "game", "squad", "1", "formation", "1111"}},
        {{"set", "game", "squad", "1", "x"}},
        {{"set", "game", "scenario", "0x10", "event_script", "0x124"}},
        {{"set", "game", "scenario", "0", "map", "1"}},
        {{"set", "short/", "scenario", "0", "map", "1"}},
        {{"set", "nothing/", "scenario", "0", "map", "1"}},
        {{"diff", "game", "mod"}},
        {{"diff", "game", "mod", "--json"}},
        {{"diff", "game", "game"}},
        {{"diff", "game"}},
        {{"diff", "game", "nothing/"}},
        {{"diff", "short/", "game"}},
        {{"apply", "game", "patch.json"}},
        {{"apply", "mod", "patch.json"}},
        {{"apply", "game", "conflict.json"}},
        {{"apply", "game", "broken.json"}},
        {{"apply", "game", "refused.json"}},
        {{"apply", "game", "empty.json"}},
        {{"apply", "game", "missing.json"}},
        {{"apply", "game", "game/lists"}},
        {{"apply", "game", "-"}, "[]"},
        {{"apply", "game", "-"}, "\n"},
        {{"apply", "game", "-"},
         R"([{"table":"scenario","record":"5","field":"map","from":1,"to":2}])"},
        {{"apply", "game"}},
        {{"apply", "nothing/", "patch.json"}},
        {{"apply", "game", "patch.json", "--dry-run"}},
        {{"import", "game", "scenarios.csv"}},
        {{"import", "game", "squads.csv"}},
        {{"import", "game", "scenarios.csv", "--dry-run"}},
        {{"import", "mod", "scenarios.csv"}},
        {{"import", "mod", "scenarios.csv", "--dry-run"}},
        {{"import", "game", "bad.csv"}},
        {{"import", "game", "-"}, "record,map\n3,4\n"},
        {{"import", "game", "-"}, "record,x\n1,5,,,\n"},
        {{"import", "game", "-"}, "Squads\nrecord,x\n1,5\n"},
        {{"import", "game", "-"}, "record,x\n1,5,,7\n"},
        {{"import", "game", "-"},
         "record,x\n1,ten\n2,ten\n3,ten\n4,ten\n5,ten\n6,ten\n7,ten\n8,ten\n9,ten\n10,ten\n11,"
         "ten\n12,ten\n13,ten\n14,ten\n15,ten\n16,ten\n17,ten\n18,ten\n19,ten\n20,ten\n21,ten\n22,"
         "ten\n"},
        {{"import", "game", "patch.json"}},
        {{"import", "game", "-"},
         R"({"scenarios":[{"record":2,"map":9,"map_name":"ignored"}],"squads":[{"record":0,"x":7}]})"},
        {{"import", "game", "-", "--dry-run"}, R"({"scenarios":[{"record":1,"colour":3}]})"},
        {{"import", "game"}},
        {{"import", "nothing/", "scenarios.csv"}},
        {{"find", "game", "first_squad=3"}},
        {{"find", "game", "map=2", "weather=0x0"}},
        {{"find", "game/ATTACK.OUT", "first_squad=1", "second_squad=2"}},
        {{"find", "game", "map=2", "map=3"}},
        {{"find", "game", "map=2", "map=3", "--json"}},
        {{"find", "game", "mapp=1"}},
        {{"find", "game", "map"}},
        {{"find", "game", "map=256"}},
        {{"find", "game", "x=1"}},
        {{"find", "game"}},
        {{"find", "nothing/", "map=1"}},
        {{"used-by", "game", "2"}},
        {{"used-by", "game", "0x2F1", "--json"}},
        {{"used-by", "game", "five"}},
        {{"used-by", "game", "5", "6"}},
        {{"used-by"}},
    };
    return lines;
}

void WriteText(const std::string& path, const std::string& text) {
    WriteBytes(path, Bytes(text.begin(), text.end()));
}

// 64-bit FNV-1a, to name a file's bytes in a line.
std::string Fingerprint(const Bytes& bytes) {
    // The start value and the factor belong to FNV-1a, as does the order of xor before multiply;
    // changing either changes every fingerprint in the kept table. The product wraps at 64 bits,
    // which is well defined for unsigned numbers. An empty file gives the start value itself.
    std::uint64_t hash = 14695981039346656037ULL;
    for (const std::uint8_t byte : bytes) {
        hash = (hash ^ byte) * 1099511628211ULL;
    }
    // Sixteen hex digits, padded with zeros, and the terminator.
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

// Maps each file below folder to its fingerprint. The map is sorted by path, so entries do not
// depend on the order in which the file system lists a folder.
std::map<std::string, std::string> Fingerprints(const std::string& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file()) {
            // Relative and with forward slashes, so a key is the same in the fixture's copy
            // wherever it lies and on every platform.
            files[fs::relative(entry.path(), folder).generic_string()] =
                Fingerprint(ReadBytes(entry.path().string()));
        }
    }
    return files;
}

// The sample, a modded copy and the patch and sheets between them, a short file, a folder
// without lists, one whose names are in another case, and inputs that do not read.
void MakeFixture(const std::string& root) {
    // Runs the tool to build the fixture and gives its standard output. Status 1 is let through as
    // well as 0; a higher one throws, so no table is made from a half-built fixture.
    const auto tool = [](const std::vector<std::string>& args) {
        const ToolRun run = RunTables(args);
        if (run.status > 1) {
            throw std::runtime_error("fixture: " + run.err);
        }
        return run.out;
    };
    const std::string game = root + "/game";
    sample::WriteSampleFolder(game);
    // Names as a spreadsheet would read formulas, on the first scenarios' maps.
    std::vector<std::string> maps = sample::MakeMapNames();
    maps[1] = "=1+1";
    // The comma also makes this name one that a CSV field must quote.
    maps[2] = "-sea, north";
    maps[3] = "@home";
    WriteBytes(game + "/lists/maps.lst", sample::NameListBytes(maps));
    // Scenario n gets map n, so scenarios 1 to 3 show the three names above and scenario 0 an
    // ordinary one. The row that dumps scenarios 0-3 as CSV prints all four.
    for (int record = 0; record < 4; ++record) {
        tool({"set", game, "scenario", std::to_string(record), "map", std::to_string(record)});
    }
    // Copied after the edits to game and before those to mod, so the two folders differ by the
    // four edits below and nothing else.
    fs::copy(game, root + "/mod", fs::copy_options::recursive);
    // Two edits in each table. The 25 digits of the formation are five rows of five without
    // separators, 10000 01000 00100 00010 00001, a diagonal; the set rows above also try the form
    // with slashes.
    for (const std::vector<std::string>& edit :
         {std::vector<std::string>{"scenario", "5", "map", "17"},
          std::vector<std::string>{"scenario", "480", "entd", "300"},
          std::vector<std::string>{"squad", "3", "formation", "1000001000001000001000001"},
          std::vector<std::string>{"squad", "700", "facing", "9"}}) {
        std::vector<std::string> args = {"set", root + "/mod"};
        // The first edit becomes "set", the mod folder, "scenario", "5", "map", "17".
        args.insert(args.end(), edit.begin(), edit.end());
        tool(args);
    }
    // Must follow the edits, since the patch is what the tool itself finds between the two
    // folders. Applied to game it makes those edits; mod already has them.
    WriteText(root + "/patch.json", tool({"diff", game, root + "/mod", "--json"}));
    WriteText(root + "/conflict.json",
              R"([{"table":"scenario","record":5,"field":"map","from":99,"to":17}])");
    // Ends inside an object, so it is not complete JSON.
    WriteText(root + "/broken.json", "[{\"table\": \"scenario\",\n");
    // Well-formed JSON, but the change has no "from", which the one in conflict.json has.
    WriteText(root + "/refused.json", R"([{"table":"squad","record":1,"field":"x","to":2}])");
    WriteText(root + "/empty.json", "[]");
    WriteText(root + "/scenarios.csv", tool({"dump", root + "/mod", "--csv", "scenarios"}));
    WriteText(root + "/squads.csv", tool({"dump", root + "/mod", "--csv", "squads"}));
    // Both rows are for record 1, and the header has a column named sky.
    WriteText(root + "/bad.csv", "record,map,sky\n1,999,1\n1,2,3\n");
    fs::create_directories(root + "/short");
    WriteBytes(root + "/short/ATTACK.OUT", RandomBytes(50000, 9));
    // A folder that bears the data file's name: the path exists but cannot be read as a file.
    fs::create_directories(root + "/folder/ATTACK.OUT");
    fs::create_directories(root + "/folder/lists");
    fs::create_directories(root + "/nolists");
    fs::copy_file(game + "/ATTACK.OUT", root + "/nolists/ATTACK.OUT");
    fs::create_directories(root + "/case");
    // On a file system that tells case apart, attack.out and LISTS are found only by a search that
    // ignores case.
    fs::copy_file(game + "/ATTACK.OUT", root + "/case/attack.out");
    fs::copy(game + "/lists", root + "/case/LISTS", fs::copy_options::recursive);
}

// One command line's entry in the table.
std::string Entry(const CommandLine& line, const std::string& fixture, const std::string& run) {
    // The previous line's copy goes first, along with anything that command wrote.
    fs::remove_all(run);
    fs::copy(fixture, run, fs::copy_options::recursive);
    // Taken before the run, as the state that the list of changes is measured against.
    const std::map<std::string, std::string> before = Fingerprints(run);
    const fs::path home = fs::current_path();
    // The current folder belongs to the whole process, so it is set just for the run and put back
    // straight after. Otherwise the next entry would remove the folder the process stands in,
    // which Windows refuses.
    fs::current_path(run);
    const ToolRun result = RunTables(line.args, line.input);
    fs::current_path(home);
    // Entries splits the table at lines that start with this mark, so each entry has to begin with
    // it.
    std::string entry = "==";
    for (const std::string& arg : line.args) {
        entry += ' ' + arg;
    }
    if (!line.input.empty()) {
        // Only the length goes into the heading: the input "[]" shows as "<<< 2 bytes".
        entry += " <<< " + std::to_string(line.input.size()) + " bytes";
    }
    // Nothing is added between the output and the next mark, so output that lacks its last line
    // end runs into "--- err" and the lack shows in the table.
    entry += "\nstatus " + std::to_string(result.status) + "\n--- out\n" + result.out +
             "--- err\n" + result.err + "--- changed\n";
    for (const auto& [path, fingerprint] : Fingerprints(run)) {
        const auto was = before.find(path);
        // Lists files that are new or whose bytes differ, each with its new fingerprint; a command
        // that changes nothing leaves the section empty.
        if (was == before.end() || was->second != fingerprint) {
            entry += path + ' ' + fingerprint + '\n';
        }
    }
    return entry;
}

// The entries of a table, by their first line.
std::vector<std::string> Entries(const std::string& text) {
    std::vector<std::string> entries;
    std::size_t at = 0;
    while (at < text.size()) {
        // The search needs a line end before the mark, so it passes over the mark at the very
        // start of the entry. The line end stays with the entry before: "== a\n== b\n" is cut at 5
        // into "== a\n" and "== b\n".
        std::size_t next = text.find("\n==", at);
        next = next == std::string::npos ? text.size() : next + 1;
        entries.push_back(text.substr(at, next - at));
        at = next;
    }
    return entries;
}

}  // namespace

// Builds the fixture once, runs every command line on its own copy and gathers the entries into
// one text, then either writes that text out or compares it entry by entry with the kept table.
class TestToolCommandLines : public ToolTestBase {
    Q_OBJECT

private slots:
    void everyCommandLineGivesWhatItGave() {
        const std::string fixture = Folder("fixture");
        MakeFixture(fixture);
        std::string table;
        for (const CommandLine& line : CommandLines()) {
            // The same folder for every line; Entry empties and refills it.
            table += Entry(line, fixture, Folder("run"));
        }
        // Entry has put the current folder back by now, so a relative path counts from where the
        // test was started.
        if (const char* path = std::getenv("CORVANE_WRITE_COMMANDLINES")) {
            WriteText(path, table);
            // QSKIP leaves the test here and reports it as skipped, so a run that only writes does
            // not count as a pass.
            QSKIP("the table was written, not compared");
        }
        const std::vector<std::string> expected = Entries(TextOf(CORVANE_COMMANDLINES));
        const std::vector<std::string> actual = Entries(table);
        // Checked first because the loop uses the same index for both lists, and an added or
        // missing row would set every later pair against the wrong entry.
        QCOMPARE(actual.size(), expected.size());
        for (std::size_t k = 0; k < actual.size(); ++k) {
            // Stops at the first entry that differs and prints both whole, so the heading shows
            // which command line it was.
            QVERIFY2(actual[k] == expected[k],
                     ("now:\n" + actual[k] + "was:\n" + expected[k]).c_str());
        }
    }
};

QTEST_GUILESS_MAIN(TestToolCommandLines)
#include "tst_tool_commandlines.moc"
