// get and set on every kind of field, reading files nobody may write, the I/O errors as the
// editor reports them, usage errors and the help.

#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <filesystem>

#include "childprocess.h"

#include "tool/recordterms.h"
#include "tool/swallowedargument.h"
#include "toolfixture.h"

using namespace corvane;
using namespace corvane::tooltest;
namespace fs = std::filesystem;

namespace {

// Replaces the whole permission set rather than removing bits: read stays for owner, group and
// others, while write and execute go. Meant for files, since a folder without its execute bits
// could not be entered.
void MakeReadOnly(const std::string& path) {
    fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
}

// Reads one field through the program's own get command, so the other tests compare what a user
// would see. It throws instead of using QVERIFY, because the QtTest macros return without a value
// and cannot stand in a function that returns a string.
std::string Get(const std::string& folder, const std::string& table, int record,
                const std::string& field) {
    const ToolRun run = RunTables({"get", folder, table, std::to_string(record), field});
    if (run.status != 0 || !run.out.ends_with('\n')) {
        throw std::runtime_error("get failed: " + run.err);
    }
    // Exactly one newline is cut off, the one the check above made sure of; an empty value would
    // come back as an empty string.
    return run.out.substr(0, run.out.size() - 1);
}

// The system's files, except that every write stores nothing.
class FullDisk final : public FileIo {
public:
    IoStatus Open(const std::string& path, OpenMode mode, int& handle) override {
        return system_.Open(path, mode, handle);
    }
    IoStatus Size(int handle, std::uint64_t& size) override { return system_.Size(handle, size); }
    IoStatus Seek(int handle, std::uint64_t offset) override {
        return system_.Seek(handle, offset);
    }
    IoStatus Read(int handle, std::uint8_t* buffer, std::size_t size, std::size_t& done) override {
        return system_.Read(handle, buffer, size, done);
    }
    // Reports success with a count of 0, which is how a short write looks: no error status, yet
    // fewer bytes stored than asked for. The caller has to compare done with the size to notice,
    // and failedWriteIsReported expects that to end as "Disk full."
    IoStatus Write(int, const std::uint8_t*, std::size_t, std::size_t& done) override {
        done = 0;
        return IoStatus::Ok();
    }
    IoStatus Sync(int handle) override { return system_.Sync(handle); }
    IoStatus Close(int handle) override { return system_.Close(handle); }
    IoStatus TryLockForWriting(int handle) override { return system_.TryLockForWriting(handle); }

private:
    // A reference to the shared system object, not owned here. The other overrides pass straight
    // through to it, so opening, locking and reading act on the real file and only storing bytes
    // fails.
    FileIo& system_ = SystemFileIo();
};

// The byte range of a record in the file.
std::pair<std::size_t, std::size_t> RecordBytes(TableKind table, int record) {
    // Returns the start offset and the size, counting records from 0, so record 5 starts five
    // record sizes after the table's offset. The range is not checked: a negative record would
    // wrap around in this cast.
    const auto n = static_cast<std::size_t>(record);
    return table == TableKind::Scenarios
               ? std::pair{kScenarioTableOffset + n * kScenarioRecordSize, kScenarioRecordSize}
               : std::pair{kSquadTableOffset + n * kSquadRecordSize, kSquadRecordSize};
}

// Where the program's standard output goes in a signal case.
enum class Output { File, ClosedPipe };

// Runs the program in a child process with its output sent as asked, its messages to
// errPath and, when limit is not 0, a file-size limit of limit bytes.
ChildEnd RunProgram(const std::vector<std::string>& args, Output output, rlim_t limit,
                    const std::string& outPath, const std::string& errPath) {
    // The lambda runs in the child, so its redirections and limits never touch the test process. A
    // successful execv does not return, which leaves 124 for a failed setup; no row of
    // writeSignals expects that status, so such a failure shows up there. The two signals are put
    // back to their defaults before execv because a signal that is ignored stays ignored in the
    // program it starts.
    return RunInChild([&] {
        const int err = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        int out = -1;
        if (output == Output::File) {
            out = ::open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        } else {
            // The read end is closed at once, so the pipe has no reader left and the first write
            // to it raises SIGPIPE. If the child kept that end open, the program would fill the
            // pipe and then block. When pipe fails, out stays -1 and the check below gives up.
            int ends[2];
            if (::pipe(ends) == 0) {
                ::close(ends[0]);
                out = ends[1];
            }
        }
        // Descriptors 1 and 2 are replaced before execv, which keeps them open for the new
        // program. The tests are joined with ||, so dup2 is not reached with a descriptor that
        // failed to open.
        if (err < 0 || out < 0 || ::dup2(out, 1) < 0 || ::dup2(err, 2) < 0) {
            return 124;
        }
        if (limit != 0) {
            // The current limits are read first so that just the soft limit changes and the hard
            // one keeps its value. Were the read to fail, rlim_max would stay 0 and setrlimit
            // would refuse a soft limit above it.
            rlimit size{};
            ::getrlimit(RLIMIT_FSIZE, &size);
            size.rlim_cur = limit;
            if (::setrlimit(RLIMIT_FSIZE, &size) != 0) {
                return 124;
            }
        }
        // The signals as a shell leaves them for the programs it starts.
        ::signal(SIGPIPE, SIG_DFL);
        ::signal(SIGXFSZ, SIG_DFL);
        // The first entry is the program's own path, as argv[0] is by custom. execv takes pointers
        // to non-const char but does not change the text, hence the casts.
        std::vector<char*> argv = {const_cast<char*>(CORVANE_TABLES_PATH)};
        for (const std::string& arg : args) {
            // These pointers lead into the caller's strings, which must stay alive and unchanged
            // until execv has copied them.
            argv.push_back(const_cast<char*>(arg.c_str()));
        }
        // execv finds the end of the list by this null pointer.
        argv.push_back(nullptr);
        ::execv(argv[0], argv.data());
        return 124;
    });
}

}  // namespace

// QtTest runs each private slot as a test, except those ending in _data, which fill the table of
// rows for the slot of the same name before it. Most tests prepare a folder with SampleFolder or
// Folder, start the program through RunTables and check its status, standard output and standard
// error. Two go another way: failedWriteIsReported calls tool::RunTool directly to put in its own
// FileIo, and writeSignals needs RunProgram for a real child with limits and redirected output.
class TestToolCommands : public ToolTestBase {
    Q_OBJECT

private slots:
    // Pins the names and their order for both tables. They are what a user types after get and set
    // and what patches and CSV headers hold, so a renamed, added, dropped or moved field fails
    // here.
    void everyFieldHasAName() {
        std::vector<std::string> scenario;
        for (const auto& field : tool::FieldsOf(TableKind::Scenarios)) {
            scenario.push_back(field.name);
        }
        const std::vector<std::string> expected = {"map",
                                                   "weather",
                                                   "remove_object_1",
                                                   "remove_object_2",
                                                   "remove_object_3",
                                                   "remove_object_4",
                                                   "day_time",
                                                   "first_song",
                                                   "second_song",
                                                   "entd",
                                                   "first_squad",
                                                   "second_squad",
                                                   "portrait",
                                                   "unit_id",
                                                   "unknown_1",
                                                   "unknown_2",
                                                   "next_scenario",
                                                   "after_event",
                                                   "event_script",
                                                   "preserved_0",
                                                   "preserved_1",
                                                   "preserved_17",
                                                   "preserved_21"};
        QCOMPARE(scenario, expected);
        std::vector<std::string> squad;
        for (const auto& field : tool::FieldsOf(TableKind::Squads)) {
            squad.push_back(field.name);
        }
        // The extra parentheses are needed: without them the preprocessor would take the commas
        // inside the braces as further arguments of QCOMPARE.
        QCOMPARE(squad, (std::vector<std::string>{"formation", "x", "y", "rotation", "facing",
                                                  "units", "mask_high_bits", "preserved_6",
                                                  "preserved_9", "preserved_10", "preserved_11"}));
    }

    // Each field of both tables, in the first and the last record, set to its largest value
    // and to one in between: get reads it back, no other field of the record moves and no
    // byte outside the record changes.
    void setThenGetEveryField() {
        // One folder serves the whole run, so the changes pile up and each set starts from
        // whatever the earlier ones left. That is why the expected state is read anew before each
        // set instead of once at the start.
        const std::string folder = SampleFolder("sample");
        for (const TableKind table : {TableKind::Scenarios, TableKind::Squads}) {
            const std::string tableName(tool::TableName(table));
            // The two ends of a table are where a wrong offset or count would reach outside it:
            // records 0 and 680 for scenarios, 0 and 767 for squads.
            for (const int record : {0, tool::RecordCount(table) - 1}) {
                for (const tool::ToolField& field : tool::FieldsOf(table)) {
                    // A formation is written as 25 characters of 0 and 1, the other kinds as a
                    // decimal number. The largest value comes first and fills the field; a third
                    // of it then has to clear bits again. For map that is 255 and then 85, for a
                    // flag with maximum 1 it is 1 and then 0.
                    const std::string values[] = {
                        field.kind == tool::ValueKind::Formation ? "1111111111111111111111111"
                                                                 : std::to_string(field.maximum),
                        field.kind == tool::ValueKind::Formation
                            ? "0110010100100011010000011"
                            : std::to_string(field.maximum / 3),
                    };
                    for (const std::string& value : values) {
                        // Holds the whole record as get shows it before the change, the field
                        // under test included; its entry is replaced by the new value further
                        // down, so a single loop can check the full record.
                        std::map<std::string, std::string> others;
                        for (const tool::ToolField& other : tool::FieldsOf(table)) {
                            others[other.name] = Get(folder, tableName, record, other.name);
                        }
                        const Bytes before = ReadBytes(DataFile(folder));
                        const ToolRun set = RunTables(
                            {"set", folder, tableName, std::to_string(record), field.name, value});
                        QVERIFY2(set.status == 0, set.err.c_str());
                        // A set that works is silent on both streams.
                        QVERIFY(set.out.empty() && set.err.empty());
                        QCOMPARE(Get(folder, tableName, record, field.name), value);
                        others[field.name] = value;
                        // This catches a write that spills into a neighbour sharing the same byte,
                        // which the comparison of bytes below cannot see because it leaves the
                        // record out.
                        for (const auto& [name, held] : others) {
                            QCOMPARE(Get(folder, tableName, record, name), held);
                        }
                        Bytes after = ReadBytes(DataFile(folder));
                        const auto [start, size] = RecordBytes(table, record);
                        // The record's old bytes are laid over the new ones, so the comparison
                        // that follows is blind to the record itself and fails on a change
                        // elsewhere in the file, its length included.
                        std::copy_n(before.begin() + static_cast<std::ptrdiff_t>(start), size,
                                    after.begin() + static_cast<std::ptrdiff_t>(start));
                        QVERIFY(after == before);
                    }
                }
            }
        }
    }

    // Where the values land in the file, for the kinds of field that share or span bytes.
    void setStoresTheRecordLayout() {
        // The round trip above would pass even if set and get agreed on a wrong place, so here the
        // bytes are looked up in the file itself.
        const std::string folder = SampleFolder("sample");
        // Reads the file again on each call, so a check sees the result of the set just before it.
        const auto byteAt = [&](std::size_t offset) { return ReadBytes(DataFile(folder))[offset]; };
        const std::size_t scenario5 = kScenarioTableOffset + 5 * kScenarioRecordSize;
        const std::size_t squad9 = kSquadTableOffset + 9 * kSquadRecordSize;

        // 499 is 0x1F3, a value too large for one byte: the low byte 0xF3 goes to offset 7 and the
        // high byte 0x01 to offset 8.
        QCOMPARE(RunTables({"set", folder, "scenario", "5", "entd", "499"}).status, 0);
        QCOMPARE(byteAt(scenario5 + 7), std::uint8_t{0xF3});
        QCOMPARE(byteAt(scenario5 + 8), std::uint8_t{0x01});

        // Weather and the four flags share the byte at offset 3, and each is given a known value
        // so that the result does not hang on the sample. Weather is cleared first and set to 4
        // last: that final write must leave the flag of remove_object_3 standing. The byte then
        // holds two bits, one from each, which makes 0x44.
        QCOMPARE(RunTables({"set", folder, "scenario", "5", "weather", "0"}).status, 0);
        QCOMPARE(RunTables({"set", folder, "scenario", "5", "remove_object_1", "0"}).status, 0);
        QCOMPARE(RunTables({"set", folder, "scenario", "5", "remove_object_2", "0"}).status, 0);
        QCOMPARE(RunTables({"set", folder, "scenario", "5", "remove_object_3", "1"}).status, 0);
        QCOMPARE(RunTables({"set", folder, "scenario", "5", "remove_object_4", "0"}).status, 0);
        QCOMPARE(RunTables({"set", folder, "scenario", "5", "weather", "4"}).status, 0);
        QCOMPARE(byteAt(scenario5 + 3), std::uint8_t{0x44});

        // Cells 0, 7, 8 and 24: bit 0 of byte 0, bit 7 of byte 0, bit 0 of byte 1, bit 0 of
        // byte 3; the stray bits 25 to 31 keep what they hold.
        QCOMPARE(RunTables({"set", folder, "squad", "9", "mask_high_bits", "127"}).status, 0);
        // The seven stray bits were filled beforehand, 127 being seven ones, so that a formation
        // write which cleared them would show. In byte 3 they make 0xFE, and cell 24 adds bit 0
        // for 0xFF. Byte 0 is 0x01 plus 0x80, so 0x81.
        QCOMPARE(RunTables({"set", folder, "squad", "9", "formation", "1000000110000000000000001"})
                     .status,
                 0);
        QCOMPARE(byteAt(squad9 + 0), std::uint8_t{0x81});
        QCOMPARE(byteAt(squad9 + 1), std::uint8_t{0x01});
        QCOMPARE(byteAt(squad9 + 2), std::uint8_t{0x00});
        QCOMPARE(byteAt(squad9 + 3), std::uint8_t{0xFF});

        // Two fields in one byte: rotation 3 is the high half and facing 10, hexadecimal A, the
        // low half, giving 0x3A. Facing is written second and must keep the rotation.
        QCOMPARE(RunTables({"set", folder, "squad", "9", "rotation", "3"}).status, 0);
        QCOMPARE(RunTables({"set", folder, "squad", "9", "facing", "10"}).status, 0);
        QCOMPARE(byteAt(squad9 + 7), std::uint8_t{0x3A});
    }

    // Records and values as the window writes them: 0x hexadecimal reads as the decimal.
    void numbersInHexadecimal() {
        // The same changes are made in two copies of the sample, in hexadecimal in one and in
        // decimal in the other, and the files must end up equal byte for byte. The pairs are 0x1F3
        // and 499, 0x124 and 292, 0X2ff and 767, 0xa and 10; prefix and digits are tried in both
        // cases.
        const std::string folder = SampleFolder("sample");
        const std::string reference = SampleFolder("reference");
        QCOMPARE(RunTables({"set", folder, "scenario", "0x1F3", "event_script", "0x124"}).status,
                 0);
        QCOMPARE(RunTables({"set", reference, "scenario", "499", "event_script", "292"}).status, 0);
        QCOMPARE(RunTables({"set", folder, "squad", "0X2ff", "x", "0xa"}).status, 0);
        QCOMPARE(RunTables({"set", reference, "squad", "767", "x", "10"}).status, 0);
        QVERIFY(ReadBytes(DataFile(folder)) == ReadBytes(DataFile(reference)));
        QCOMPARE(Get(folder, "scenario", 499, "event_script"), std::string("292"));
        // The way a number is asked for does not change the answer: get prints decimal even for a
        // record given in hexadecimal.
        QCOMPARE(RunTables({"get", folder, "scenario", "0x1F3", "event_script"}).out,
                 std::string("292\n"));
        // Both ends of a range may be hexadecimal and both are included: 0x10-0x11 is records 16
        // and 17. The heading shows the decimal number and then three hexadecimal digits, and two
        // newlines in all mean one line for each record.
        const ToolRun range = RunTables({"dump", folder, "--scenarios", "0x10-0x11"});
        QCOMPARE(range.status, 0);
        QVERIFY(range.out.starts_with("scenario 16 (010): "));
        QVERIFY(range.out.find("\nscenario 17 (011): ") != std::string::npos);
        QCOMPARE(std::count(range.out.begin(), range.out.end(), '\n'), 2L);
    }

    void readOnlyFileIsReadButNotWritten() {
        const std::string folder = SampleFolder("sample");
        const std::string other = SampleFolder("other");
        // The second copy is changed while it can still be written, so that the diff below has
        // something to find.
        QCOMPARE(RunTables({"set", other, "squad", "3", "x", "1"}).status, 0);
        MakeReadOnly(DataFile(folder));
        MakeReadOnly(folder + "/lists/maps.lst");
        const Bytes before = ReadBytes(DataFile(folder));

        const ToolRun dump = RunTables({"dump", folder, "--json"});
        QCOMPARE(dump.status, 0);
        QVERIFY(dump.err.empty());
        // The names come from lists/maps.lst, also read-only by now. A list that cannot be read
        // would cost the dump its map_name entries, so finding one shows that the list was opened
        // for reading.
        QVERIFY(dump.out.find("\"map_name\"") != std::string::npos);
        QCOMPARE(RunTables({"get", folder, "squad", "3", "x"}).status, 0);
        // For diff, status 1 means that the files differ and is no failure; its errors use 2.
        QCOMPARE(RunTables({"diff", folder, other}).status, 1);

        // A dry run writes nothing, so it reads a file nobody may write.
        const ToolRun dryImport =
            RunTables({"import", folder, "-", "--dry-run"}, "record,x\n3,1\n");
        QVERIFY2(dryImport.status == 0, dryImport.err.c_str());
        // Two outputs are accepted, depending on what the sample holds in x: a line with the old
        // value and 1, or the note that nothing would change when x is 1 already.
        QVERIFY2(dryImport.out.ends_with("squad 3 (003) x: " + Get(folder, "squad", 3, "x") +
                                         " -> 1\n") ||
                     dryImport.out == DataFile(folder) + ": nothing would change\n",
                 dryImport.out.c_str());
        // The patch states the old value in "from", so it is filled in with what the file holds
        // now.
        const ToolRun dryApply = RunTables({"apply", folder, "-", "--dry-run"},
                                           R"([{"table":"squad","record":3,"field":"x","from":)" +
                                               Get(folder, "squad", 3, "x") + R"(,"to":1}])");
        QVERIFY2(dryApply.status == 0, dryApply.err.c_str());
        // The same change is described in the same words whether it came as CSV or as a patch.
        QCOMPARE(dryApply.out, dryImport.out);

        const ToolRun set = RunTables({"set", folder, "squad", "3", "x", "1"});
        QCOMPARE(set.status, 3);
        // The message names the data file, not the folder given on the command line.
        QCOMPARE(set.err, "corvane-tables: " + DataFile(folder) + ": File access denied.\n");
        const ToolRun import = RunTables({"import", folder, "-"}, "record,x\n3,1\n");
        QCOMPARE(import.status, 3);
        QCOMPARE(import.err, set.err);
        // Neither the dry runs nor the refused writes have changed a byte.
        QVERIFY(ReadBytes(DataFile(folder)) == before);
    }

    void ioErrorsAreReportedAsTheEditorDoes() {
        const std::string folder = Folder("files");
        const std::string exact = folder + "/exact";
        const std::string shorter = folder + "/shorter";
        // The two files lie on either side of the limit: one has exactly the smallest accepted
        // size, the other is one byte short. Size and seed determine the content, so the last
        // check can build the same bytes again instead of keeping a copy.
        WriteBytes(exact, RandomBytes(kMinimumFileSize, 7));
        WriteBytes(shorter, RandomBytes(kMinimumFileSize - 1, 7));

        // A change in the last scenario of a file of the smallest size must work and must not make
        // the file longer.
        QCOMPARE(RunTables({"set", exact, "scenario", "680", "preserved_21", "9"}).status, 0);
        QCOMPARE(Get(exact, "scenario", 680, "preserved_21"), std::string("9"));
        QCOMPARE(ReadBytes(exact).size(), kMinimumFileSize);

        // Each case gives the arguments, the status and the path and message expected on standard
        // error. A missing file in a folder that exists is "File not found.", a missing folder on
        // the way is "Invalid filename.", and a folder given as PATH is reported with /ATTACK.OUT
        // added. Failures end with 3, but with 2 for diff.
        const struct {
            std::vector<std::string> args;
            int status;
            std::string path;
            std::string message;
        } cases[] = {
            {{"get", shorter, "squad", "1", "x"}, 3, shorter, "Read beyond end of file."},
            {{"set", shorter, "squad", "1", "x", "2"}, 3, shorter, "Read beyond end of file."},
            {{"dump", folder + "/none"}, 3, folder + "/none", "File not found."},
            {{"dump", folder + "/no/ATTACK.OUT"},
             3,
             folder + "/no/ATTACK.OUT",
             "Invalid filename."},
            {{"get", folder + "/empty", "squad", "1", "x"},
             3,
             folder + "/empty/ATTACK.OUT",
             "File not found."},
            {{"diff", exact, folder + "/none"}, 2, folder + "/none", "File not found."},
            {{"diff", shorter, exact}, 2, shorter, "Read beyond end of file."},
        };
        // Has to exist before the loop: the case that uses it is about a folder without a data
        // file, not about a path that leads nowhere.
        fs::create_directories(folder + "/empty");
        for (const auto& c : cases) {
            const ToolRun run = RunTables(c.args);
            QCOMPARE(run.status, c.status);
            QCOMPARE(run.err, "corvane-tables: " + c.path + ": " + c.message + "\n");
            QVERIFY(run.out.empty());
        }
        // The failed set must leave the short file alone, neither changed nor padded to the full
        // size.
        QCOMPARE(ReadBytes(shorter), RandomBytes(kMinimumFileSize - 1, 7));
    }

    void failedWriteIsReported() {
        const std::string folder = SampleFolder("sample");
        const std::string patch = Folder("p") + "/patch.json";
        // "from" is the value the file really holds, so apply has no mismatch to stop at and gets
        // as far as writing.
        const std::string text = R"([{"table":"squad","record":3,"field":"units","from":)" +
                                 Get(folder, "squad", 3, "units") + R"(,"to":0}])";
        WriteBytes(patch, Bytes(text.begin(), text.end()));
        const Bytes before = ReadBytes(DataFile(folder));
        FullDisk io;
        // Both commands that change the file are tried with the same edit, and both must turn the
        // short write into the same status and message.
        for (const std::vector<std::string>& args :
             {std::vector<std::string>{"apply", folder, patch},
              std::vector<std::string>{"set", folder, "squad", "3", "units", "0"}}) {
            std::istringstream in;
            std::ostringstream out;
            std::ostringstream err;
            // Called inside the test process, since this is the way to hand over FullDisk; the
            // streams stand in for standard input, output and error.
            QCOMPARE(tool::RunTool(args, in, out, err, io), 3);
            QCOMPARE(err.str(), "corvane-tables: " + DataFile(folder) + ": Disk full.\n");
            QVERIFY(out.str().empty());
        }
        // FullDisk opens the real file, so unchanged bytes also show that opening it for writing
        // does not cut it off.
        QVERIFY(ReadBytes(DataFile(folder)) == before);
    }

    void writeSignals_data() {
        // In the arguments and messages "@" stands for the sample folder and "@other" for the
        // second one; writeSignals puts in the real paths, which are not known yet here.
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("output");
        QTest::addColumn<int>("limited");  // the file-size limit: 0 none, -1 the data file's size
        QTest::addColumn<int>("status");   // -1: ended by SIGPIPE
        QTest::addColumn<QString>("message");
        const int atTheEnd = -1;
        // The enum travels through the table as an int and is cast back in writeSignals.
        const int file = static_cast<int>(Output::File);
        const int pipe = static_cast<int>(Output::ClosedPipe);
        // Standard output is a file here, so the limit of 4096 bytes strikes the dump itself. As
        // with other errors, dump ends with 3 and the diff in the next row with 2.
        QTest::newRow("dump past the file-size limit")
            << QStringList{"dump", "@"} << file << 4096 << 3
            << "corvane-tables: standard output: Disk full.\n";
        QTest::newRow("diff past the file-size limit")
            << QStringList{"diff", "@", "@other", "--json"} << file << 4096 << 2
            << "corvane-tables: standard output: Disk full.\n";
        // Nothing goes to standard output in this row; it is the write into the data file, at an
        // offset past 4096, that hits the limit.
        QTest::newRow("set past the file-size limit")
            << QStringList{"set", "@", "scenario", "5", "map", "17"} << file << 4096 << 3
            << "corvane-tables: @/ATTACK.OUT: Disk full.\n";
        // The limit concerns writing, not reading: get reads the table beyond 4096 bytes without
        // trouble, and its one short line stays well below.
        QTest::newRow("get under the limit")
            << QStringList{"get", "@", "squad", "1", "x"} << file << 4096 << 0 << "";
        // A write that ends exactly at the limit is within it.
        QTest::newRow("set at a limit at the file's end")
            << QStringList{"set", "@", "scenario", "5", "map", "17"} << file << atTheEnd << 0 << "";
        // A limit of 0 leaves the child's file-size limit alone, and the empty message means that
        // the program must not complain before SIGPIPE ends it.
        QTest::newRow("dump into a closed pipe")
            << QStringList{"dump", "@", "--json"} << pipe << 0 << -1 << "";
        QTest::newRow("diff into a closed pipe")
            << QStringList{"diff", "@", "@other"} << pipe << 0 << -1 << "";
    }

    // The program is never ended by a write signal: a write past the file-size limit is an
    // I/O error, a pipe nobody reads ends it quietly as it ends cat or grep. The data file
    // keeps every byte when its write fails.
    void writeSignals() {
        QFETCH(QStringList, args);
        QFETCH(int, output);
        QFETCH(int, limited);
        QFETCH(int, status);
        QFETCH(QString, message);
        const std::string folder = SampleFolder("sample");
        // Tables unlike the sample's in most fields, for a long diff.
        const std::string other = Folder("other");
        WriteBytes(DataFile(other), RandomBytes(kMinimumFileSize, 3));
        const auto expand = [&](const QString& text) {
            QString expanded = text;
            // "@other" must be replaced first. The other way round, its "@" would turn into the
            // sample folder and "other" would be left hanging on the end.
            return expanded.replace("@other", QString::fromStdString(other))
                .replace("@", QString::fromStdString(folder))
                .toStdString();
        };
        std::vector<std::string> list;
        for (const QString& arg : args) {
            list.push_back(expand(arg));
        }
        const std::string outPath = Folder("out") + "/out";
        const std::string errPath = Folder("out") + "/err";
        if (limited < 0) {
            // The file ends where the scenario table ends, so the limit is the end of the write.
            Bytes shortest = ReadBytes(DataFile(folder));
            // The write has to end exactly at the limit, so whatever the sample holds after the
            // scenario table is cut off.
            shortest.resize(kMinimumFileSize);
            WriteBytes(DataFile(folder), shortest);
        }
        // Taken after the shortening, because its size is also the limit for the row that asks for
        // the file's end.
        const Bytes before = ReadBytes(DataFile(folder));
        // Both table regions lie beyond 4096 bytes.
        const rlim_t limit =
            limited < 0 ? static_cast<rlim_t>(before.size()) : static_cast<rlim_t>(limited);
        const ChildEnd end = RunProgram(list, static_cast<Output>(output), limit, outPath, errPath);
        // A negative status asks for death by SIGPIPE. The other rows demand a normal exit, so a
        // program killed by SIGXFSZ fails here instead of passing for one that reported an error.
        if (status < 0) {
            QVERIFY2(end.signalled && end.signal == SIGPIPE, end.Describe().c_str());
        } else {
            QVERIFY2(end.exited && end.status == status, end.Describe().c_str());
        }
        // Standard error is compared as a whole, so a stray extra line fails too.
        QCOMPARE(TextOf(errPath), expand(message));
        if (limited < 0) {
            // Success at the limit means that the value was really stored and the file has not
            // grown, not just that the status was 0.
            QCOMPARE(Get(folder, "scenario", 5, "map"), std::string("17"));
            QCOMPARE(ReadBytes(DataFile(folder)).size(), before.size());
        } else {
            QVERIFY(ReadBytes(DataFile(folder)) == before);
        }
    }

    void usageErrors_data() {
        // Each message is the start of what follows "corvane-tables: ", so a row may give just as
        // much of the wording as it cares about; "--squads takes A-B" stops before the range.
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("message");
        QTest::newRow("no command") << QStringList{} << "no command given";
        QTest::newRow("unknown command") << QStringList{"show"} << "unknown command 'show'";
        QTest::newRow("unknown option") << QStringList{"dump", "--xml"} << "unknown option --xml";
        QTest::newRow("two paths") << QStringList{"dump", "@", "@"} << "expected at most one PATH";
        QTest::newRow("json and csv") << QStringList{"dump", "@", "--json", "--csv", "squads"}
                                      << "--json and --csv exclude each other";
        QTest::newRow("csv of what") << QStringList{"dump", "@", "--csv", "maps"}
                                     << "--csv takes 'scenarios' or 'squads', not 'maps'";
        QTest::newRow("csv no value") << QStringList{"dump", "@", "--csv"} << "--csv needs a value";
        // The scenarios run from 0 to 680, so 681 is the first number past the end. The same edge
        // is tried in hexadecimal further down, as 0x2A9, and for squads as 0x300, which is 768.
        QTest::newRow("range too far") << QStringList{"dump", "@", "--scenarios", "0-681"}
                                       << "--scenarios takes A-B or N, records from 0 to 680";
        QTest::newRow("range reversed") << QStringList{"dump", "@", "--squads", "9-3"}
                                        << "--squads takes A-B or N, records from 0 to 767";
        QTest::newRow("range of text")
            << QStringList{"dump", "@", "--squads", "a-b"} << "--squads takes A-B";
        QTest::newRow("other table's range")
            << QStringList{"dump", "@", "--csv", "squads", "--scenarios", "1-2"}
            << "--csv squads dumps one table";
        QTest::newRow("option twice")
            << QStringList{"dump", "@", "--json", "--json"} << "--json is given twice";
        QTest::newRow("diff one path") << QStringList{"diff", "@"} << "expected two paths";
        QTest::newRow("apply no patch") << QStringList{"apply", "@"} << "expected PATH and PATCH";
        // get and set name one record and take the singular; the plural belongs to --csv of dump.
        QTest::newRow("get unknown table") << QStringList{"get", "@", "scenarios", "1", "map"}
                                           << "the table is 'scenario' or 'squad', not 'scenarios'";
        QTest::newRow("get record too far") << QStringList{"get", "@", "scenario", "681", "map"}
                                            << "a scenario is a record from 0 to 680, not '681'";
        // A negative number must be understood as a wrong record, not as an unknown option because
        // of its dash. The next row asks the same of a value.
        QTest::newRow("get negative record") << QStringList{"get", "@", "squad", "-1", "x"}
                                             << "a squad is a record from 0 to 767, not '-1'";
        QTest::newRow("set negative value") << QStringList{"set", "@", "scenario", "5", "map", "-1"}
                                            << "map takes a whole number from 0 to 255, not '-1'";
        QTest::newRow("get unknown field")
            << QStringList{"get", "@", "squad", "1", "map"} << "a squad has no field 'map'";
        QTest::newRow("set too big") << QStringList{"set", "@", "scenario", "1", "map", "256"}
                                     << "map takes a whole number from 0 to 255, not '256'";
        QTest::newRow("set flag 2")
            << QStringList{"set", "@", "scenario", "1", "remove_object_4", "2"}
            << "remove_object_4 takes a whole number from 0 to 1";
        // 0x100 is 256, one more than a byte holds, and the message repeats the number the way it
        // was typed.
        QTest::newRow("set hex too big") << QStringList{"set", "@", "squad", "1", "x", "0x100"}
                                         << "x takes a whole number from 0 to 255, not '0x100'";
        QTest::newRow("set hex without digits")
            << QStringList{"set", "@", "squad", "1", "x", "0x"} << "x takes a whole number";
        QTest::newRow("set hex of text")
            << QStringList{"set", "@", "squad", "1", "x", "0xG"} << "x takes a whole number";
        QTest::newRow("get hex record too far") << QStringList{"get", "@", "squad", "0x300", "x"}
                                                << "a squad is a record from 0 to 767";
        QTest::newRow("range hex too far") << QStringList{"dump", "@", "--scenarios", "0x10-0x2A9"}
                                           << "--scenarios takes A-B or N";
        QTest::newRow("set short formation")
            << QStringList{"set", "@", "squad", "1", "formation", "11111"}
            << "formation takes a text of 25 \"0\" and \"1\" characters";
        // One argument short: the table, record and field are there but the value is missing, so
        // the message shows the full form.
        QTest::newRow("set no value") << QStringList{"set", "@", "squad", "1", "x"}
                                      << "expected PATH scenario|squad N FIELD VALUE";
    }

    // Nothing is read or written: the sample file stays as it was.
    void usageErrors() {
        QFETCH(QStringList, args);
        QFETCH(QString, message);
        const std::string folder = SampleFolder("sample");
        std::vector<std::string> list;
        for (const QString& arg : args) {
            // Only an argument that is exactly "@" becomes the folder; unlike in writeSignals,
            // nothing is replaced inside a longer text.
            list.push_back(arg == "@" ? folder : arg.toStdString());
        }
        const Bytes before = ReadBytes(DataFile(folder));
        const ToolRun run = RunTables(list);
        // A usage error ends with 2 whatever the command, whereas an I/O error of get, set or dump
        // ends with 3.
        QCOMPARE(run.status, 2);
        QVERIFY(run.out.empty());
        QVERIFY2(run.err.starts_with("corvane-tables: " + message.toStdString()), run.err.c_str());
        // After the message comes a line of its own that points to the help.
        QVERIFY(run.err.find("\nTry 'corvane-tables ") != std::string::npos);
        QVERIFY(ReadBytes(DataFile(folder)) == before);
    }

    // What the Windows build says of an argument that took in the rest of its line (the
    // Windows run under Wine checks the program itself).
    void argumentThatTookInTheRestOfTheLine() {
        QCOMPARE(tool::SwallowedArgument({"get", "game", "scenario", "0", "map"}), std::nullopt);
        // On a Windows command line, a folder written as "Z:\My Game\" ends in a backslash and a
        // quote, which together count as a quote inside the argument. It does not close there, and
        // the words after it are taken in. The advice offers the text before that quote.
        QCOMPARE(tool::SwallowedArgument({"get", "Z:\\My Game\" scenario 0 map"}),
                 std::optional<std::string>(
                     "the argument 'Z:\\My Game\" scenario 0 map' holds a quote: the command "
                     "line read \\\" as a quote inside the argument, which took in what followed "
                     "it. Give a folder without its last backslash: \"Z:\\My Game\""));
        // Here a backslash is still left before the quote, as in C:\Game\", and the advice must
        // drop it as well, or following it would lead to the same trouble again.
        const std::optional<std::string> last = tool::SwallowedArgument({"dump", "C:\\Game\\\""});
        QVERIFY(last && last->ends_with(": \"C:\\Game\""));
    }

    void helpAndVersion() {
        const ToolRun help = RunTables({"--help"});
        QCOMPARE(help.status, 0);
        // Every line of every help fits a terminal of 80 columns.
        const auto checkWidth = [](const std::string& text) {
            std::istringstream lines(text);
            for (std::string line; std::getline(lines, line);) {
                QVERIFY2(line.size() <= 80, line.c_str());
            }
        };
        checkWidth(help.out);
        for (const char* command : {"dump", "diff", "apply", "get", "set", "import"}) {
            // The spaces around the name make it match a whole entry of the list and not a part of
            // another word.
            QVERIFY(help.out.find(std::string("\n  ") + command + " ") != std::string::npos);
            const ToolRun commandHelp = RunTables({command, "--help"});
            QCOMPARE(commandHelp.status, 0);
            QVERIFY(commandHelp.out.starts_with(std::string("Usage: corvane-tables ") + command));
            checkWidth(commandHelp.out);
        }
        const std::string setHelp = RunTables({"set", "--help"}).out;
        for (const TableKind table : {TableKind::Scenarios, TableKind::Squads}) {
            for (const tool::ToolField& field : tool::FieldsOf(table)) {
                // The help of set has to follow FieldsOf: a field added there without a line in
                // the help fails here. The spaces matter for short names such as x, which would
                // also be found inside next_scenario.
                QVERIFY(setHelp.find("\n  " + field.name + " ") != std::string::npos);
            }
        }
        const ToolRun version = RunTables({"--version"});
        QCOMPARE(version.status, 0);
        QVERIFY(version.out.starts_with("corvane-tables ") && version.out.ends_with("\n"));
        QVERIFY(version.out.find("unknown") == std::string::npos);
    }

    // Files named in another case are found: the dump is the sample's, names included, and
    // set writes the file that is there. Two names that match a missing one are reported:
    // the data file's as the failure, a list's as a warning with its names left out.
    void namesInAnotherCase() {
        namespace fs = std::filesystem;
        const std::string sample = SampleFolder("sample");
        const std::string copy = Folder("copy");
        // The whole test relies on a file system that keeps names apart by case, as it puts names
        // side by side that differ in nothing else.
        fs::copy_file(DataFile(sample), copy + "/attack.out");
        fs::create_directories(copy + "/LISTS");
        // Two lists keep their names inside the renamed folder, while maps.lst changes case as
        // well, so both the folder and the file have to be found without regard to case.
        for (const char* list : {"music.lst", "entd.lst"}) {
            fs::copy_file(sample + "/lists/" + list, copy + "/LISTS/" + list);
        }
        fs::copy_file(sample + "/lists/maps.lst", copy + "/LISTS/MAPS.LST");
        const ToolRun original = RunTables({"dump", sample, "--json"});
        const ToolRun found = RunTables({"dump", copy, "--json"});
        QCOMPARE(found.status, 0);
        QCOMPARE(found.err, std::string());
        QVERIFY(found.out == original.out);
        QCOMPARE(RunTables({"set", copy, "scenario", "3", "map", "7"}).status, 0);
        // Giving the lower-case path outright shows that the value went into the existing file;
        // the check after it shows that no ATTACK.OUT was created beside it.
        QCOMPARE(RunTables({"get", copy + "/attack.out", "scenario", "3", "map"}).out, "7\n");
        QVERIFY(!fs::exists(DataFile(copy)));

        // Now MAPS.LST and Maps.lst both match maps.lst and neither is spelled exactly so, which
        // leaves no way to choose.
        fs::copy_file(sample + "/lists/maps.lst", copy + "/LISTS/Maps.lst");
        const ToolRun dump = RunTables({"dump", copy, "--json"});
        QCOMPARE(dump.status, 0);
        // The folder appears as LISTS, since that part was found, and the list under the name that
        // was looked for. The candidates follow in byte order, where capitals come first.
        QCOMPARE(dump.err, "corvane-tables: warning: " + copy +
                               "/LISTS/maps.lst: File not found. Its names are left out.\n"
                               "More than one entry of the folder matches the name maps.lst "
                               "ignoring case:\n" +
                               copy + "/LISTS/MAPS.LST\n" + copy + "/LISTS/Maps.lst\n");
        // Losing one list costs only its own names: those from entd.lst are still there.
        QVERIFY(dump.out.find("\"map_name\"") == std::string::npos);
        QVERIFY(dump.out.find("\"entd_name\"") != std::string::npos);

        // ATTACK.OUT given as a file name of the current folder, its lists in LISTS/.
        const std::string upper = Folder("upper");
        fs::copy_file(DataFile(sample), DataFile(upper));
        fs::copy(sample + "/lists", upper + "/LISTS");
        const fs::path home = fs::current_path();
        fs::current_path(upper);
        const ToolRun relative = RunTables({"dump", "ATTACK.OUT", "--json"});
        // The current folder belongs to the whole process, so it is put back before the checks. A
        // check that fails returns from the test at once and would leave the later tests running
        // in the wrong folder.
        fs::current_path(home);
        QCOMPARE(relative.err, std::string());
        QVERIFY(relative.out == original.out);

        // lists/ beside LISTS/: the name that is there is the one used; Lists/ beside LISTS/
        // is a clash, and each list is named with both folders.
        const std::string both = Folder("both");
        fs::copy_file(DataFile(sample), DataFile(both));
        fs::copy(sample + "/lists", both + "/lists");
        // This LISTS is empty, so choosing it over lists would drop the names and the dump would
        // differ from the original.
        fs::create_directories(both + "/LISTS");
        const ToolRun exact = RunTables({"dump", both, "--json"});
        QCOMPARE(exact.err, std::string());
        QVERIFY(exact.out == original.out);
        // Once lists is renamed, no folder has the exact name and two match it, so the same layout
        // turns from a clear case into a clash.
        fs::rename(both + "/lists", both + "/Lists");
        const ToolRun clash = RunTables({"dump", both, "--scenarios", "0"});
        QCOMPARE(clash.status, 0);
        for (const char* list : {"music.lst", "entd.lst", "maps.lst"}) {
            // The path keeps lists as it was asked for, because the folder itself could not be
            // settled. Each warning is searched for separately, so their order does not matter.
            QVERIFY2(clash.err.find("corvane-tables: warning: " + both + "/lists/" + list +
                                    ": File not found. Its names are left out.\nMore than one "
                                    "entry of the folder matches the name lists ignoring case:\n" +
                                    both + "/LISTS\n" + both + "/Lists\n") != std::string::npos,
                     clash.err.c_str());
        }

        // Comes last because the steps before it need attack.out to be the single match in this
        // folder. A data file that cannot be settled is a failure with status 3, where a list was
        // just a warning.
        fs::copy_file(copy + "/attack.out", copy + "/Attack.Out");
        const ToolRun get = RunTables({"get", copy, "scenario", "3", "map"});
        QCOMPARE(get.status, 3);
        QCOMPARE(get.out, std::string());
        QCOMPARE(get.err, "corvane-tables: " + DataFile(copy) +
                              ": File not found.\nMore than one entry of the folder matches the "
                              "name ATTACK.OUT ignoring case:\n" +
                              copy + "/Attack.Out\n" + copy + "/attack.out\n");
    }
};

// Supplies main with a QCoreApplication, so the tests need no display. The .moc file is included
// below because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestToolCommands)
#include "tst_tool_commands.moc"
