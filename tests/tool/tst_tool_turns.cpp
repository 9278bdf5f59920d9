// Writers at once: four scripts of 'set' on the same records, and the editor's Save beside a
// script, each value stored; a writer that does not get its turn in time writes nothing and
// says so, while readers go on.

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <map>

#include "data/writeturn.h"
#include "model/editingsession.h"
#include "tool/recordterms.h"
#include "toolfixture.h"

extern char** environ;

using namespace corvane;
using namespace corvane::tooltest;

namespace {

constexpr int kSetsPerScript = 100;

// One 'set' of a script: the field's value in a record.
struct Set {
    const tool::ToolField* field;
    int record;
    std::uint32_t value;
};

TableSet Load(const std::string& folder) {
    TableSet tables;
    LoadTables(folder + "/ATTACK.OUT", tables.squads, tables.scenarios);
    return tables;
}

// A value of the field other than the one the record holds.
std::uint32_t OtherValue(const TableSet& tables, const tool::ToolField& field, int record) {
    return (tool::ReadValue(tables, field, record) + 1) % (field.maximum + 1);
}

// The sets of a script on field: records 0 to 99, each to a value it does not hold.
std::vector<Set> ScriptOn(const TableSet& tables, const char* field) {
    const tool::ToolField* found = tool::FieldNamed(TableKind::Scenarios, field);
    std::vector<Set> sets;
    for (int record = 0; record < kSetsPerScript; ++record) {
        sets.push_back({found, record, OtherValue(tables, *found, record)});
    }
    return sets;
}

// Starts a process that runs the program once for each set, one after the other, as a shell
// loop does; it exits with the number of runs that did not exit 0.
pid_t StartScript(const std::string& folder, const std::vector<Set>& sets) {
    const pid_t pid = ::fork();
    if (pid != 0) {
        return pid;
    }
    int failed = 0;
    for (const Set& set : sets) {
        std::vector<std::string> args = {CORVANE_TABLES_PATH,
                                         "set",
                                         folder,
                                         "scenario",
                                         std::to_string(set.record),
                                         set.field->name,
                                         std::to_string(set.value)};
        std::vector<char*> argv;
        for (std::string& arg : args) {
            argv.push_back(arg.data());
        }
        argv.push_back(nullptr);
        pid_t child = -1;
        int status = -1;
        if (::posix_spawn(&child, argv[0], nullptr, nullptr, argv.data(), environ) != 0 ||
            ::waitpid(child, &status, 0) != child || !WIFEXITED(status) ||
            WEXITSTATUS(status) != 0) {
            ++failed;
        }
    }
    ::_exit(failed);
}

// Waits for a script; "exit 0" when every run of it succeeded.
std::string WaitFor(pid_t script) {
    int status = -1;
    if (::waitpid(script, &status, 0) != script) {
        return "not waited for";
    }
    return WIFEXITED(status) ? "exit " + std::to_string(WEXITSTATUS(status)) : "killed";
}

}  // namespace

class ToolTurnsTest : public ToolTestBase {
    Q_OBJECT

private slots:
    void fourScriptsAtOnce();
    void saveBesideAScript();
    void aWriterKeptWaiting_data();
    void aWriterKeptWaiting();
};

void ToolTurnsTest::fourScriptsAtOnce() {
    const std::string folder = SampleFolder("game");
    const TableSet original = Load(folder);
    TableSet expected = original;
    std::vector<pid_t> scripts;
    for (const char* field : {"portrait", "unit_id", "event_script", "next_scenario"}) {
        const std::vector<Set> sets = ScriptOn(original, field);
        for (const Set& set : sets) {
            tool::WriteValue(expected, *set.field, set.record, set.value);
        }
        scripts.push_back(StartScript(folder, sets));
    }
    for (const pid_t script : scripts) {
        QCOMPARE(WaitFor(script), std::string("exit 0"));
    }
    const TableSet stored = Load(folder);
    QVERIFY2(stored == expected,
             filebytes::Differences(Bytes(expected.scenarios.begin(), expected.scenarios.end()),
                                    Bytes(stored.scenarios.begin(), stored.scenarios.end()), 5)
                 .c_str());
}

void ToolTurnsTest::saveBesideAScript() {
    const std::string folder = SampleFolder("game");
    const TableSet original = Load(folder);
    const std::vector<Set> sets = ScriptOn(original, "portrait");
    TableSet expected = original;
    for (const Set& set : sets) {
        tool::WriteValue(expected, *set.field, set.record, set.value);
    }

    EditingSession session;
    session.Start(folder);
    const pid_t script = StartScript(folder, sets);
    // The window edits the map of the same records and saves after each edit, until the
    // script is done: at least once for every record.
    std::map<int, std::uint32_t> maps;
    bool asked = false;
    const auto never = [&asked](const std::vector<FieldPlace>&) {
        asked = true;
        return false;
    };
    int status = -1;
    pid_t ended = 0;
    for (int edit = 0; edit < kSetsPerScript || ended == 0; ++edit) {
        const int record = edit % kSetsPerScript;
        session.ChooseScenario(record);
        const auto map =
            static_cast<std::uint32_t>((session.Shown(ScenarioField::Map) + 1) % kMapNameCount);
        session.Choose(ScenarioField::Map, map);
        maps[record] = map;
        QVERIFY(session.Save(never));
        if (ended == 0) {
            ended = ::waitpid(script, &status, WNOHANG);
        }
    }
    QCOMPARE(ended, script);
    QVERIFY2(!asked, "fields apart were asked about");
    QVERIFY(WIFEXITED(status));
    QCOMPARE(WEXITSTATUS(status), 0);
    for (const auto& [record, map] : maps) {
        WriteField(expected.scenarios, record, ScenarioField::Map, map);
    }
    // The squads the window showed went back with their stray mask bits clear, as every
    // commit writes them: the session's own squads are what the file holds.
    const TableSet stored = Load(folder);
    QVERIFY2(stored.scenarios == expected.scenarios,
             filebytes::Differences(Bytes(expected.scenarios.begin(), expected.scenarios.end()),
                                    Bytes(stored.scenarios.begin(), stored.scenarios.end()), 5)
                 .c_str());
    QVERIFY(session.Squads() == stored.squads);
    QVERIFY(session.Scenarios() == stored.scenarios);
}

void ToolTurnsTest::aWriterKeptWaiting_data() {
    QTest::addColumn<std::vector<std::string>>("args");  // after the folder
    QTest::addColumn<std::string>("input");
    QTest::addColumn<bool>("writes");

    const std::string patch =
        R"([{"table": "scenario", "record": 3, "field": "portrait", "from": 0, "to": 1}])";
    QTest::newRow("set") << std::vector<std::string>{"set", "scenario", "3", "portrait", "1"}
                         << std::string() << true;
    QTest::newRow("apply") << std::vector<std::string>{"apply", "-"} << patch << true;
    QTest::newRow("import") << std::vector<std::string>{"import", "-"}
                            << std::string("record,portrait\n3,1\n") << true;
    // Readers take no turn.
    QTest::newRow("apply --dry-run")
        << std::vector<std::string>{"apply", "-", "--dry-run"} << patch << false;
    QTest::newRow("import --dry-run") << std::vector<std::string>{"import", "-", "--dry-run"}
                                      << std::string("record,portrait\n3,1\n") << false;
    QTest::newRow("get") << std::vector<std::string>{"get", "scenario", "3", "portrait"}
                         << std::string() << false;
    QTest::newRow("dump") << std::vector<std::string>{"dump", "--scenarios", "3-3"} << std::string()
                          << false;
}

void ToolTurnsTest::aWriterKeptWaiting() {
    QFETCH(std::vector<std::string>, args);
    QFETCH(std::string, input);
    QFETCH(bool, writes);
    const std::string folder = SampleFolder("game");
    const std::string file = DataFile(folder);
    // The patch's "from" is what the record holds.
    QCOMPARE(RunTables({"set", folder, "scenario", "3", "portrait", "0"}).status, 0);
    const Bytes before = ReadBytes(file);

    args.insert(args.begin() + 1, folder);
    std::istringstream in(input);
    std::ostringstream out;
    std::ostringstream err;
    int status = -1;
    {
        WriteTurn other(file, SystemFileIo());
        status = tool::RunTool(args, in, out, err, SystemFileIo(), std::chrono::milliseconds(20));
    }
    QVERIFY(ReadBytes(file) == before);
    if (writes) {
        QCOMPARE(status, 4);
        QCOMPARE(out.str(), std::string());
        QCOMPARE(err.str(), "corvane-tables: " + file +
                                ": File is being written by another program.\n"
                                "Nothing was written. Try again when the other program is done.\n");
    } else {
        QCOMPARE(err.str(), std::string());
        QCOMPARE(status, 0);
        QVERIFY(!out.str().empty());
    }
    // Once the other writer is done, the same command goes through.
    std::istringstream again(input);
    QCOMPARE(tool::RunTool(args, again, out, err), 0);
    QCOMPARE(ReadBytes(file) != before, writes);
}

QTEST_GUILESS_MAIN(ToolTurnsTest)
#include "tst_tool_turns.moc"
