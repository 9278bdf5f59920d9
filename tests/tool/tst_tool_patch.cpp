// diff and apply: a patch made between two files turns a third copy of the first into the
// second byte for byte, on the sample and on random files; a patch that does not match the
// file, or does not read, writes nothing and says which entry is wrong.

#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <thread>

#include <sys/stat.h>
#include <unistd.h>

#include "toolfixture.h"

using namespace corvane;
using namespace corvane::tooltest;
namespace fs = std::filesystem;

namespace {

// A copy of file with the two table regions taken from tables.
Bytes WithRegionsOf(Bytes file, const Bytes& tables) {
    // Both vectors must reach past the end of each region, since copy_n checks no bounds. The
    // caller passes two files of one size. Bytes outside the two regions stay as they were in
    // file.
    for (const auto& [offset, size] : {std::pair{kSquadTableOffset, kSquadTableSize},
                                       std::pair{kScenarioTableOffset, kScenarioTableSize}}) {
        std::copy_n(tables.begin() + static_cast<std::ptrdiff_t>(offset), size,
                    file.begin() + static_cast<std::ptrdiff_t>(offset));
    }
    return file;
}

}  // namespace

// The slots drive the tool through RunTables and pin its exit statuses: 0 for success or no
// difference, 1 when diff finds a difference or a patch conflicts with the file, 2 for a patch or
// sheet it refuses, 3 for a file it cannot open as needed. Changing one of these in the tool
// breaks several slots at once.
class TestToolPatch : public ToolTestBase {
    Q_OBJECT

private:
    // The sample with one field of every kind changed, in editable records and beyond.
    std::string EditedSample(const std::string& name) {
        // Makes the edits through the tool's own set command, one run per field, and returns the
        // folder. Other slots count on the result: a diff from the sample starts with scenario 0
        // map and ends in squad 767.
        const std::string folder = SampleFolder(name);
        // Records 0, 680 and 767 are the ends of the two tables, so an off-by-one in the record
        // range shows up here. Add edits with care: conflictingPatchWritesNothing names the first
        // and last entries of the resulting diff.
        const std::vector<std::vector<std::string>> edits = {
            {"scenario", "0", "map", "17"},
            {"scenario", "0", "remove_object_2", "1"},
            {"scenario", "0", "remove_object_1", "0"},
            {"scenario", "499", "entd", "499"},
            {"scenario", "500", "weather", "15"},
            {"scenario", "680", "event_script", "65535"},
            {"scenario", "680", "preserved_17", "0"},
            {"squad", "0", "formation", "1000001000001000001000001"},
            {"squad", "24", "mask_high_bits", "0"},
            {"squad", "767", "rotation", "15"},
            {"squad", "767", "preserved_11", "255"},
        };
        for (const auto& edit : edits) {
            // The first edit, for example, becomes the command "set folder scenario 0 map 17".
            std::vector<std::string> args = {"set", folder};
            args.insert(args.end(), edit.begin(), edit.end());
            const ToolRun run = RunTables(args);
            // A throw, because the QTest macros return without a value on failure and so do not
            // fit a function that returns a string.
            if (run.status != 0) {
                throw std::runtime_error("set failed: " + run.err);
            }
        }
        return folder;
    }

private slots:
    // Takes the diff both as lines and as JSON, applies the JSON to untouched samples by both
    // routes, then checks that diff finds nothing left.
    void patchFromDiffRecreatesTheEditedSample() {
        const std::string original = SampleFolder("original");
        const std::string edited = EditedSample("edited");
        const std::string fresh = SampleFolder("fresh");

        const ToolRun lines = RunTables({"diff", original, edited});
        QCOMPARE(lines.status, 1);
        // The old value stands between the two searched pieces. It comes from the sample, so it is
        // left open here.
        QVERIFY(lines.out.find("scenario 0 (000) map: ") != std::string::npos);
        QVERIFY(lines.out.find(" -> 17\n") != std::string::npos);
        const ToolRun patch = RunTables({"diff", original, edited, "--json"});
        QCOMPARE(patch.status, 1);
        // The edits number 11 and one of them may change nothing, hence the lower bound of 10
        // below.
        const auto entries = nlohmann::json::parse(patch.out);
        // remove_object_1 may already hold 0; every other edit changes its field.
        QVERIFY(entries.size() >= 10);
        // The two forms must agree: one line of text for each JSON entry. The cast is there
        // because count gives a signed number and QCOMPARE wants both sides of one type.
        QCOMPARE(static_cast<std::size_t>(std::count(lines.out.begin(), lines.out.end(), '\n')),
                 entries.size());

        // Once from a file, once from standard input.
        const std::string patchFile = Folder("patches") + "/edit.json";
        WriteBytes(patchFile, Bytes(patch.out.begin(), patch.out.end()));
        const ToolRun applied = RunTables({"apply", fresh, patchFile});
        QCOMPARE(applied.status, 0);
        QVERIFY(applied.err.empty());
        // The whole file is compared, not just the edited fields, so a stray write anywhere in it
        // fails the test.
        QVERIFY(ReadBytes(DataFile(fresh)) == ReadBytes(DataFile(edited)));

        const std::string piped = SampleFolder("piped");
        // With "-" as the patch, apply reads the text handed to RunTables as standard input.
        QCOMPARE(RunTables({"apply", piped, "-"}, patch.out).status, 0);
        QVERIFY(ReadBytes(DataFile(piped)) == ReadBytes(DataFile(edited)));

        const ToolRun same = RunTables({"diff", fresh, edited});
        QCOMPARE(same.status, 0);
        QVERIFY(same.out.empty());
        // No difference still prints a valid patch, an empty array, which apply accepts.
        QCOMPARE(RunTables({"diff", fresh, edited, "--json"}).out, std::string("[]\n"));
    }

    // Random tables hold values that no careful edit would make, so a field that diff leaves out,
    // or a bit that no field covers, shows up as a differing byte after apply.
    void patchFromDiffCarriesEveryByteOfRandomTables() {
        for (std::uint32_t seed = 1; seed <= 4; ++seed) {
            // One size for both files, from 100 to 400 bytes above the minimum, which
            // WithRegionsOf needs to copy between them.
            const std::size_t size = kMinimumFileSize + seed * 100;
            const Bytes from = RandomBytes(size, seed);
            // The offset keeps the two sets of seeds apart: 1 to 4 for one file, 1001 to 1004 for
            // the other.
            const Bytes to = RandomBytes(size, seed + 1000);
            // Appended rather than "a" + number: GCC 12 at -O3 reports a false overlap there.
            std::string nameA = "a";
            nameA += std::to_string(seed);
            std::string nameB = "b";
            nameB += std::to_string(seed);
            // Here the tool is given the data file itself, while the sample tests give it the
            // folder.
            const std::string a = Folder(nameA) + "/ATTACK.OUT";
            const std::string b = Folder(nameB) + "/ATTACK.OUT";
            WriteBytes(a, from);
            WriteBytes(b, to);

            const ToolRun patch = RunTables({"diff", a, b, "--json"});
            QCOMPARE(patch.status, 1);
            const std::string patchFile = Folder("p") + "/" + std::to_string(seed) + ".json";
            WriteBytes(patchFile, Bytes(patch.out.begin(), patch.out.end()));
            // The patch is applied to a in place, so the expected bytes must be built from the
            // copy in from, not read back from a.
            const ToolRun applied = RunTables({"apply", a, patchFile});
            QCOMPARE(applied.status, 0);
            // The tables are b's, every other byte still a's.
            QVERIFY(ReadBytes(a) == WithRegionsOf(from, to));
            // Status 0 although the bytes outside the tables still come from different seeds: diff
            // looks at the tables alone.
            QCOMPARE(RunTables({"diff", a, b}).status, 0);
        }
    }

    // Spoils two entries of a good patch and checks that both are reported in one run, and that
    // the sound entries between them are not written either.
    void conflictingPatchWritesNothing() {
        const std::string original = SampleFolder("original");
        const std::string edited = EditedSample("edited");
        auto entries = nlohmann::json::parse(RunTables({"diff", original, edited, "--json"}).out);
        const std::string target = SampleFolder("target");
        // Two entries whose "from" the file does not hold: the first and the last.
        entries.front()["from"] = 3;
        // Both false values must lie within their field's range. One outside it would make the
        // patch unreadable, status 2, instead of a conflict, status 1. The "to" values cannot
        // count as held, because the target is the unedited sample and diff lists only fields that
        // differ.
        entries.back()["from"] = 254;
        const std::string patchFile = Folder("p") + "/conflict.json";
        const std::string text = entries.dump();
        WriteBytes(patchFile, Bytes(text.begin(), text.end()));
        // Taken before apply runs, as the reference for the last check.
        const Bytes before = ReadBytes(DataFile(target));

        const ToolRun run = RunTables({"apply", target, patchFile});
        QCOMPARE(run.status, 1);
        QVERIFY(run.out.empty());
        QVERIFY2(run.err.find(": entry 1: scenario 0 map is ") != std::string::npos,
                 run.err.c_str());
        QVERIFY(run.err.find(", not 3\n") != std::string::npos);
        // Entries are numbered from 1, so the last one's number equals the size of the array.
        QVERIFY(run.err.find(": entry " + std::to_string(entries.size()) + ": squad 767 ") !=
                std::string::npos);
        QVERIFY(run.err.find("nothing written") != std::string::npos);
        // One line for each of the two conflicts and one saying that nothing was written. A line
        // for a sound entry would raise the count.
        QCOMPARE(std::count(run.err.begin(), run.err.end(), '\n'), 3);
        QVERIFY(ReadBytes(DataFile(target)) == before);
    }

    // An entry whose field holds its "to" already counts as applied: a patch applied twice
    // says so and succeeds; one the file holds in part writes the rest, unless any other
    // entry's field holds neither its "from" nor its "to".
    void patchHeldAlreadyCountsAsApplied() {
        const std::string original = SampleFolder("original");
        const std::string edited = EditedSample("edited");
        const std::string patch = RunTables({"diff", original, edited, "--json"}).out;
        const auto entries = nlohmann::json::parse(patch);
        const std::string patchFile = Folder("p") + "/edit.json";
        WriteBytes(patchFile, Bytes(patch.begin(), patch.end()));

        const std::string target = SampleFolder("target");
        QCOMPARE(RunTables({"apply", target, patchFile}).status, 0);
        // The second run finds "to" in the place of "from" in each entry, which must not be taken
        // for a conflict.
        const ToolRun twice = RunTables({"apply", target, patchFile});
        QCOMPARE(twice.status, 0);
        QVERIFY(twice.err.empty());
        QCOMPARE(twice.out, DataFile(target) +
                                ": the file holds every entry of the patch already; nothing "
                                "written\n");
        QVERIFY(ReadBytes(DataFile(target)) == ReadBytes(DataFile(edited)));

        // The first two entries made by hand beforehand.
        const std::string part = SampleFolder("part");
        for (std::size_t k = 0; k < 2; ++k) {
            const auto& entry = entries[k];
            // dump() prints a number bare, as set expects it, but would put quotes around a text
            // such as a formation. This works because the first two entries hold numbers.
            QCOMPARE(RunTables({"set", part, entry["table"].get<std::string>(),
                                std::to_string(entry["record"].get<int>()),
                                entry["field"].get<std::string>(), entry["to"].dump()})
                         .status,
                     0);
        }
        // The state with two entries made and the rest open. The refused patch below must leave
        // exactly this.
        const Bytes halfway = ReadBytes(DataFile(part));
        // With the last entry matching neither value the file holds, nothing is written.
        auto conflicting = entries;
        // Picks a value that the field does not hold: 1 if it holds 0, otherwise 0. Only the first
        // two entries were made, so the last field still has its "from". Both 0 and 1 are within
        // range, so the result is a conflict and not a refusal.
        const int other = entries.back()["from"].get<int>() == 0 ? 1 : 0;
        conflicting.back()["from"] = other;
        conflicting.back()["to"] = other;
        const ToolRun refused = RunTables({"apply", part, "-"}, conflicting.dump());
        QCOMPARE(refused.status, 1);
        QVERIFY2(refused.err.find(": entry " + std::to_string(entries.size()) + ": ") !=
                     std::string::npos,
                 refused.err.c_str());
        // One line for the conflict and one for "nothing written". The two entries held already
        // add none.
        QCOMPARE(std::count(refused.err.begin(), refused.err.end(), '\n'), 2L);
        QVERIFY(ReadBytes(DataFile(part)) == halfway);

        const ToolRun rest = RunTables({"apply", part, patchFile});
        QCOMPARE(rest.status, 0);
        // With 11 entries in the patch, this expects "9 fields changed; 2 entries held already".
        QCOMPARE(rest.out, DataFile(part) + ": " + std::to_string(entries.size() - 2) +
                               " fields changed; 2 entries held already\n");
        QVERIFY(ReadBytes(DataFile(part)) == ReadBytes(DataFile(edited)));

        // One entry held and one written; a patch of no entries changes nothing and says so.
        const std::string one = SampleFolder("one");
        const auto& first = entries[0];
        QCOMPARE(RunTables({"set", one, first["table"].get<std::string>(),
                            std::to_string(first["record"].get<int>()),
                            first["field"].get<std::string>(), first["to"].dump()})
                     .status,
                 0);
        // A braced list becomes a JSON object only if its items are pairs that start with a
        // string. These items are objects, so the result is an array, as a patch must be.
        const nlohmann::json pair = {entries[0], entries[1]};
        const ToolRun held = RunTables({"apply", one, "-"}, pair.dump());
        QCOMPARE(held.status, 0);
        // Pins the singular wording, "1 field" and "1 entry", against the plural forms above.
        QCOMPARE(held.out, DataFile(one) + ": 1 field changed; 1 entry held already\n");
        const Bytes written = ReadBytes(DataFile(one));
        const ToolRun empty = RunTables({"apply", one, "-"}, "[]");
        QCOMPARE(empty.status, 0);
        // An empty patch has no entry that could be held, so it gets the count and not the "holds
        // every entry" message.
        QCOMPARE(empty.out, DataFile(one) + ": 0 fields changed\n");
        QVERIFY(ReadBytes(DataFile(one)) == written);
    }

    // A patch or a sheet may come through a pipe (as "apply game <(...)" gives it) or a
    // FIFO; a folder given as one is named as a folder. Only the data file must be a file.
    void patchesAndSheetsFromPipes() {
        const std::string original = SampleFolder("original");
        const std::string edited = EditedSample("edited");
        const std::string patch = RunTables({"diff", original, edited, "--json"}).out;
        const std::string sheet = RunTables({"dump", edited, "--csv", "squads"}).out;
        const std::string fifo = Folder("p") + "/fifo";
        QCOMPARE(::mkfifo(fifo.c_str(), 0600), 0);

        // text is a reference, so patch and sheet above must outlive the table. The writer threads
        // read from them directly.
        const struct {
            const char* command;
            const std::string& text;
            bool throughFifo;
        } cases[] = {
            {"apply", patch, false},
            {"apply", patch, true},
            {"import", sheet, false},
            {"import", sheet, true},
        };
        for (const auto& c : cases) {
            const std::string target = SampleFolder("target");
            std::string path = fifo;
            // The text is written from a second thread because opening a FIFO to write waits for a
            // reader, and a full pipe makes write wait. Done on this thread before the tool starts
            // reading, either could hang the test.
            std::thread writer;
            int ends[2] = {-1, -1};
            if (c.throughFifo) {
                // The stream is a temporary, so it closes at the end of the statement, and that
                // gives the tool its end of file.
                writer = std::thread([&] { std::ofstream(fifo, std::ios::binary) << c.text; });
            } else {
                // ends[0] is the end to read from and ends[1] the end to write to.
                QCOMPARE(::pipe(ends), 0);
                writer = std::thread([&] {
                    std::size_t done = 0;
                    while (done < c.text.size()) {
                        // write may take only part of the text, so the loop goes on from done
                        // until the whole is sent.
                        const ssize_t n =
                            ::write(ends[1], c.text.data() + done, c.text.size() - done);
                        // Stops on an error instead of looping forever. The end is closed
                        // afterwards all the same, so the reader does not wait for more.
                        if (n <= 0) {
                            break;
                        }
                        done += static_cast<std::size_t>(n);
                    }
                    ::close(ends[1]);
                });
                // Names the open read end by a path, so ends[0] must stay open until the tool has
                // finished.
                path = "/dev/fd/" + std::to_string(ends[0]);
            }
            const ToolRun run = RunTables({c.command, target, path});
            // Must come before any check, since a failing one returns from the slot and destroying
            // a thread that was not joined ends the program. It also comes before closing the read
            // end, which the writer may still need.
            writer.join();
            // Stays -1 in the FIFO rounds, where there is no pipe to close.
            if (ends[0] >= 0) {
                ::close(ends[0]);
            }
            QVERIFY2(run.status == 0, (std::string(c.command) + ": " + run.err).c_str());
            if (std::string(c.command) == "apply") {
                QVERIFY(ReadBytes(DataFile(target)) == ReadBytes(DataFile(edited)));
            } else {
                // The sheet carries squads only, so scenario differences remain and the diff is
                // not empty. It must just name no squad.
                QCOMPARE(RunTables({"diff", target, edited}).out.find("squad"), std::string::npos);
            }
            // Clears the changed copy, so that the next round starts from the sample again.
            fs::remove_all(target);
        }

        const std::string folder = Folder("a folder");
        for (const auto& [command, kind] :
             {std::pair{"apply", "patch"}, std::pair{"import", "sheet"}}) {
            // The folder stands in the place of the patch or sheet. The first argument is a sound
            // game folder, so only the second can be the cause.
            const ToolRun run = RunTables({command, original, folder});
            QCOMPARE(run.status, 2);
            QVERIFY2(run.err.starts_with("corvane-tables: " + folder + " is a folder, not a " +
                                         kind + "\n"),
                     run.err.c_str());
        }
        // Now the FIFO is the data file, and the patch is a valid empty one, so the refusal can
        // come only from the kind of file.
        const ToolRun notAFile = RunTables({"apply", fifo, "-"}, "[]");
        QCOMPARE(notAFile.status, 3);
        QCOMPARE(notAFile.err, "corvane-tables: " + fifo + ": File access denied.\n");
    }

    // Fills the rows that QTest feeds to refusedPatchWritesNothing, one run per row. The message
    // is the text expected right after the patch's path, and may be just the start of what the
    // tool prints.
    void refusedPatchWritesNothing_data() {
        QTest::addColumn<QString>("patch");
        QTest::addColumn<QString>("message");
        // Entry 1 is sound and would change the file; the patch is refused whole all the same.
        const QString good =
            R"({"table":"scenario","record":0,"field":"day_time","from":1,"to":0})";
        // Puts the entry under test behind the good one, which is why these rows expect "entry 2".
        const auto row = [&](const char* name, const QString& entry, const char* message) {
            QTest::newRow(name) << "[" + good + "," + entry + "]" << message;
        };
        // The text breaks off after the comma. The expected message stops before the column
        // number, which would change with the length of good.
        QTest::newRow("not JSON") << "[" + good + ","
                                  << "not valid JSON: the text ends at line 1, column ";
        QTest::newRow("empty") << " \n"
                               << "the patch is empty: a JSON array of entries";
        QTest::newRow("stray character") << "[\n  " + good + ",\n  x]"
                                         << "not valid JSON at line 3, column 3: 'x' where";
        QTest::newRow("not an array") << good << "not a patch: a JSON array";
        row("number too large", R"({"table":"squad","record":1,"field":"x","from":1,"to":1E99999})",
            "not a patch: a number too large to read");
        // The byte E9 opens a sequence of three in UTF-8, but a quote follows. The fault is
        // therefore found at that quote, the fourth byte of the text, and not at E9 itself.
        QTest::newRow("bad UTF-8")
            << QString::fromLatin1("[\"\xE9\"]")
            << "not valid JSON at line 1, column 4: a byte that is not UTF-8";
        row("not an object", "[1]", "entry 2: not an object");
        row("missing key", R"({"table":"squad","record":1,"field":"x","from":1})",
            R"(entry 2: no "to")");
        row("unknown key", R"({"table":"squad","record":1,"field":"x","from":1,"to":2,"note":1})",
            R"(entry 2: unknown key "note")");
        row("unknown table", R"({"table":"scenarios","record":1,"field":"map","from":1,"to":2})",
            R"(entry 2: "table" must be "scenario" or "squad")");
        row("scenario 681", R"({"table":"scenario","record":681,"field":"map","from":1,"to":2})",
            R"(entry 2: "record" must be a scenario from 0 to 680)");
        row("squad 768", R"({"table":"squad","record":768,"field":"x","from":1,"to":2})",
            R"(entry 2: "record" must be a squad from 0 to 767)");
        row("negative record", R"({"table":"squad","record":-1,"field":"x","from":1,"to":2})",
            R"(entry 2: "record" must be a squad)");
        row("record as text", R"({"table":"squad","record":"3","field":"x","from":1,"to":2})",
            R"(entry 2: "record" must be a squad from 0 to 767, a number without quotes, not the string "3")");
        row("fractional record", R"({"table":"squad","record":3.5,"field":"x","from":1,"to":2})",
            R"(entry 2: "record" must be a squad)");
        row("unknown field", R"({"table":"scenario","record":1,"field":"mapp","from":1,"to":2})",
            R"(entry 2: "field" must name a field of a scenario, not "mapp")");
        // formation is a real field, but of the other table: the name must be looked up in the
        // table that the entry gives.
        row("squad field on a scenario",
            R"({"table":"scenario","record":1,"field":"formation","from":1,"to":2})",
            R"(entry 2: "field" must name a field of a scenario, not "formation")");
        row("byte too big", R"({"table":"scenario","record":1,"field":"map","from":1,"to":256})",
            R"(entry 2: "to" of map must be a whole number from 0 to 255)");
        row("flag too big",
            R"({"table":"scenario","record":1,"field":"remove_object_3","from":0,"to":2})",
            R"(entry 2: "to" of remove_object_3 must be a whole number from 0 to 1)");
        row("nibble too big", R"({"table":"squad","record":1,"field":"facing","from":0,"to":16})",
            R"(entry 2: "to" of facing must be a whole number from 0 to 15)");
        // Here "from" is out of range and "to" is fine, so both values must be checked, not only
        // the one to be written.
        row("high bits too big",
            R"({"table":"squad","record":1,"field":"mask_high_bits","from":128,"to":0})",
            R"(entry 2: "from" of mask_high_bits must be a whole number from 0 to 127)");
        row("negative value", R"({"table":"squad","record":1,"field":"x","from":-1,"to":0})",
            R"(entry 2: "from" of x must be)");
        row("flag as boolean",
            R"({"table":"scenario","record":1,"field":"remove_object_1","from":false,"to":true})",
            R"(entry 2: "from" of remove_object_1 must be)");
        row("formation too long",
            R"({"table":"squad","record":1,"field":"formation","from":"0000000000000000000000000","to":"00000000000000000000000001"})",
            R"(entry 2: "to" of formation must be a text of 25 "0" and "1" characters)");
        row("formation with a 2",
            R"({"table":"squad","record":1,"field":"formation","from":"0000000000000000000000000","to":"0000000000000000000000002"})",
            R"(entry 2: "to" of formation must be)");
        row("formation as a number",
            R"({"table":"squad","record":1,"field":"formation","from":0,"to":1})",
            R"(entry 2: "from" of formation must be)");
        // The second entry is the same as the first, and is refused even though the two agree.
        row("same field twice", good, "entry 2: scenario 0 day_time is changed by entry 1 too");
        // A plain parse into a JSON object keeps only one value for a repeated key, so this has to
        // be noticed while the text is being read.
        row("key twice", R"({"table":"squad","record":1,"field":"x","from":1,"to":2,"to":3})",
            R"(entry 2: the key "to" is given twice)");
        // The entry after one that is an array, or one that repeats a key, is still named
        // by its own number.
        const QString squad768 = R"({"table":"squad","record":768,"field":"x","from":1,"to":2})";
        QTest::newRow("after an array")
            << "[" + good +
                   R"(,[1,[2,3]],{"table":"squad","record":1,"field":"x","from":1,"to":2,"to":3}])"
            << R"(entry 3: the key "to" is given twice)";
        // Entry 2 is wrong too, by its repeated key, yet entry 3 must still be reported: checking
        // goes on past a bad entry, and the test looks for its message anywhere in the error text.
        QTest::newRow("after a repeated key")
            << "[" + good +
                   R"(,{"table":"squad","table":"squad","record":1,"field":"x","from":1,"to":2},)" +
                   squad768 + "]"
            << R"(entry 3: "record" must be a squad from 0 to 767)";
        row("key twice, values alike",
            R"({"table":"squad","record":1,"field":"x","field":"x","from":1,"to":2})",
            R"(entry 2: the key "field" is given twice)");
    }

    // Runs once per row: writes the patch to a file, applies it to a sample, and checks the
    // message and that the data file is unchanged.
    void refusedPatchWritesNothing() {
        QFETCH(QString, patch);
        QFETCH(QString, message);
        const std::string folder = SampleFolder("target");
        // The sound entry's "from" must match, so that only the bad entry stops the patch.
        QCOMPARE(RunTables({"get", folder, "scenario", "0", "day_time"}).out, std::string("1\n"));
        const std::string patchFile = Folder("p") + "/patch.json";
        // Latin-1 gives one byte per character, so the E9 of the bad UTF-8 row reaches the file as
        // that single byte. toUtf8 would turn it into a valid pair and the row would test nothing.
        const QByteArray text = patch.toLatin1();
        WriteBytes(patchFile, Bytes(text.begin(), text.end()));
        const Bytes before = ReadBytes(DataFile(folder));

        const ToolRun run = RunTables({"apply", folder, patchFile});
        // Status 2 sets a patch that cannot be accepted apart from one that reads well but
        // conflicts with the file, which gives 1.
        QCOMPARE(run.status, 2);
        QVERIFY2(run.err.find(patchFile + ": " + message.toStdString()) != std::string::npos,
                 run.err.c_str());
        QVERIFY(run.err.find("nothing written") != std::string::npos);
        QVERIFY(ReadBytes(DataFile(folder)) == before);
    }

    // Covers three failures to open a file: no patch, no data file, and a data file that is
    // read-only. The message names the path that failed, and the status is 3 in each case.
    void applyFailsAsTheEditorDoes() {
        const std::string folder = SampleFolder("target");
        const std::string patchFile = Folder("p") + "/empty.json";
        // An empty array is a valid patch, so the failures below come from the files and not from
        // its content.
        WriteBytes(patchFile, {'[', ']'});

        const ToolRun missingPatch = RunTables({"apply", folder, Folder("p") + "/none.json"});
        QCOMPARE(missingPatch.status, 3);
        QCOMPARE(missingPatch.err,
                 "corvane-tables: " + Folder("p") + "/none.json: File not found.\n");

        // The folder exists but holds no data file, so the message names the file looked for
        // inside it.
        const ToolRun missingFile = RunTables({"apply", Folder("empty"), patchFile});
        QCOMPARE(missingFile.status, 3);
        QCOMPARE(missingFile.err,
                 "corvane-tables: " + Folder("empty") + "/ATTACK.OUT: File not found.\n");

        // A file that nobody may write is refused even by a patch that changes nothing.
        fs::permissions(DataFile(folder),
                        fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
        // On a writable file the same empty patch gives status 0, as
        // patchHeldAlreadyCountsAsApplied shows, so the refusal here comes from the permissions
        // alone.
        const ToolRun readOnly = RunTables({"apply", folder, patchFile});
        QCOMPARE(readOnly.status, 3);
        QCOMPARE(readOnly.err, "corvane-tables: " + DataFile(folder) + ": File access denied.\n");
    }
};

// Runs the slots under a QCoreApplication, so no display is needed. The include after it is
// required because a Q_OBJECT class defined in a .cpp file needs its moc output compiled in the
// same place.
QTEST_GUILESS_MAIN(TestToolPatch)
#include "tst_tool_patch.moc"
