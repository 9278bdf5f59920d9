// Plays a script of user actions on an editing session, as the window hands them over, on
// random tables held in memory, and checks after every step what the editor promises: no
// byte outside the two regions changes, no preserved byte changes, no field changes that
// the script did not choose (a squad's formation and pose only while it was being edited,
// its high mask bits only by being committed from the editor, its unit count only when
// one was chosen for a slot on it), and a slot that names no record never touches the
// squad table. After a Save the file's regions hold the session's tables. Undo gives back
// exactly the tables and working copy from before the step it undoes, redo those from after
// it.
//
// The input's first eight bytes seed the tables (random bytes, squad numbers drawn so that
// about a quarter name no record); the rest is the script, one action a byte with its
// arguments in the following bytes.

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "data/tables.h"
#include "memoryfileio.h"
#include "model/editingsession.h"
#include "sessionstate.h"

namespace {

using namespace corvane;
using Bytes = std::vector<std::uint8_t>;

void Check(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "session invariant broken: %s\n", what);
        std::abort();
    }
}

const std::string kFolder = "/game";
const std::string kDataFile = "/game/ATTACK.OUT";
constexpr std::size_t kFileSize = kMinimumFileSize + 100;

// How many items the window's list for each field offers; a stored value at or above it
// shows as no selection. The remove-object flags are check boxes.
std::uint32_t ListSize(ScenarioField field) {
    switch (field) {
        case ScenarioField::Map:
            return 126;
        case ScenarioField::Weather:
            return 5;
        case ScenarioField::DayTime:
            return 2;
        case ScenarioField::FirstSong:
        case ScenarioField::SecondSong:
            return 99;
        case ScenarioField::Entd:
        case ScenarioField::EventScript:
            return 512;
        case ScenarioField::FirstSquad:
        case ScenarioField::SecondSquad:
            return static_cast<std::uint32_t>(kSquadRecordCount);
        case ScenarioField::NextScenario:
            return static_cast<std::uint32_t>(kEditableScenarioCount);
        case ScenarioField::RemoveObject1:
        case ScenarioField::RemoveObject2:
        case ScenarioField::RemoveObject3:
        case ScenarioField::RemoveObject4:
            return 2;
        case ScenarioField::Portrait:
        case ScenarioField::UnitId:
        case ScenarioField::Unknown1:
        case ScenarioField::Unknown2:
        case ScenarioField::AfterEvent:
            return 256;
    }
    return 0;
}

class Script {
public:
    Script(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    bool More() const { return at_ < size_; }
    std::uint32_t Next() { return at_ < size_ ? data_[at_++] : 0U; }
    std::uint32_t Next16() { return Next() | Next() << 8; }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

Bytes MakeFile(std::uint64_t seed) {
    Bytes file(kFileSize);
    std::uint64_t state = seed;
    const auto next = [&state] {
        state += 0x9E3779B97F4A7C15ULL;
        std::uint64_t z = state;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    };
    for (std::size_t at = 0; at < file.size(); at += 8) {
        const std::uint64_t word = next();
        std::memcpy(file.data() + at, &word, std::min<std::size_t>(8, file.size() - at));
    }
    for (std::size_t record = 0; record < kScenarioRecordCount; ++record) {
        std::uint8_t* bytes = file.data() + kScenarioTableOffset + record * kScenarioRecordSize;
        WriteField(bytes, LayoutOf(ScenarioField::FirstSquad),
                   static_cast<std::uint32_t>(next() % 1024));
        WriteField(bytes, LayoutOf(ScenarioField::SecondSquad),
                   static_cast<std::uint32_t>(next() % 1024));
    }
    return file;
}

// A list offers an item for a value below its size; the window hands over only those.
std::uint32_t ListValue(Script& script, ScenarioField field) {
    return script.Next16() % ListSize(field);
}

// What the script was allowed to change so far.
struct Allowed {
    std::set<std::pair<int, int>> scenarioFields;  // record, field
    std::set<int> editedSquads;                    // formation, pose, high mask bits
    std::set<int> committedSquads;                 // high mask bits only, cleared
    std::set<int> unitSquads;                      // unit count
};

void CheckTables(const SquadTableBytes& squads, const ScenarioTableBytes& scenarios,
                 const Bytes& original, const Allowed& allowed) {
    for (int record = 0; record < static_cast<int>(kScenarioRecordCount); ++record) {
        const std::uint8_t* was = original.data() + kScenarioTableOffset +
                                  static_cast<std::size_t>(record) * kScenarioRecordSize;
        const std::uint8_t* now =
            scenarios.data() + static_cast<std::size_t>(record) * kScenarioRecordSize;
        if (std::memcmp(was, now, kScenarioRecordSize) == 0) {
            continue;
        }
        for (int offset : kScenarioPreservedBytes) {
            Check(was[offset] == now[offset], "a preserved scenario byte changed");
        }
        for (std::size_t k = 0; k < kScenarioFieldCount; ++k) {
            if (ReadField(was, kScenarioFields[k]) != ReadField(now, kScenarioFields[k])) {
                Check(allowed.scenarioFields.count({record, static_cast<int>(k)}) == 1,
                      "a scenario field the script did not choose changed");
            }
        }
    }
    for (int record = 0; record < static_cast<int>(kSquadRecordCount); ++record) {
        const std::uint8_t* was = original.data() + kSquadTableOffset +
                                  static_cast<std::size_t>(record) * kSquadRecordSize;
        const std::uint8_t* now =
            squads.data() + static_cast<std::size_t>(record) * kSquadRecordSize;
        if (std::memcmp(was, now, kSquadRecordSize) == 0) {
            continue;
        }
        for (int offset : kSquadPreservedBytes) {
            Check(was[offset] == now[offset], "a preserved squad byte changed");
        }
        const bool edited = allowed.editedSquads.count(record) == 1;
        for (std::size_t k = 0; k < kSquadFieldCount; ++k) {
            const auto field = static_cast<SquadField>(k);
            const std::uint32_t before = ReadField(was, kSquadFields[k]);
            const std::uint32_t after = ReadField(now, kSquadFields[k]);
            if (before == after) {
                continue;
            }
            if (field == SquadField::Units) {
                Check(allowed.unitSquads.count(record) == 1, "a unit count nobody chose changed");
            } else if (field == SquadField::MaskHighBits) {
                Check(after == 0 && (edited || allowed.committedSquads.count(record) == 1),
                      "high mask bits changed but by a commit of that squad");
            } else {
                Check(edited, "a squad never edited changed");
            }
        }
    }
}

// The file: nothing outside the regions changed, and the regions hold either the session's
// tables (checked already) or tables that pass the same check.
void CheckFile(const MemoryFileIo& io, const Bytes& original, const Allowed& allowed,
               const EditingSession& session) {
    const Bytes* file = io.Find(kDataFile);
    Check(file != nullptr && file->size() == original.size(), "the file changed its size");
    Check(std::memcmp(file->data(), original.data(), kSquadTableOffset) == 0,
          "a byte before the squad region changed");
    const std::size_t gap = kSquadTableOffset + kSquadTableSize;
    Check(std::memcmp(file->data() + gap, original.data() + gap, kScenarioTableOffset - gap) == 0,
          "a byte between the regions changed");
    Check(std::memcmp(file->data() + kMinimumFileSize, original.data() + kMinimumFileSize,
                      original.size() - kMinimumFileSize) == 0,
          "a byte after the scenario region changed");
    if (std::memcmp(file->data() + kSquadTableOffset, session.Squads().data(), kSquadTableSize) ==
            0 &&
        std::memcmp(file->data() + kScenarioTableOffset, session.Scenarios().data(),
                    kScenarioTableSize) == 0) {
        return;
    }
    SquadTableBytes squads;
    ScenarioTableBytes scenarios;
    std::memcpy(squads.data(), file->data() + kSquadTableOffset, kSquadTableSize);
    std::memcpy(scenarios.data(), file->data() + kScenarioTableOffset, kScenarioTableSize);
    CheckTables(squads, scenarios, original, allowed);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 8) {
        return 0;
    }
    std::uint64_t seed = 0;
    std::memcpy(&seed, data, sizeof seed);
    // The fuzzer changes the script far more often than the seed: keep the last file.
    static std::uint64_t lastSeed = ~seed;
    static Bytes original;
    if (seed != lastSeed) {
        original = MakeFile(seed);
        lastSeed = seed;
    }
    MemoryFileIo io;
    io.Put(kDataFile, original);
    io.Put("/game/lists/music.lst", Bytes{'a', 0});
    io.Put("/game/lists/entd.lst", Bytes{});
    io.Put("/game/lists/maps.lst", Bytes{'m', 0, 'n', 0});

    EditingSession session(io);
    session.Start(kFolder);
    Allowed allowed;
    Script script(data + 8, size - 8);
    SquadTableBytes checkedSquads = session.Squads();
    ScenarioTableBytes checkedScenarios = session.Scenarios();
    // The state before and after each step the history holds.
    std::vector<SessionState> before;
    std::vector<SessionState> after;

    const auto anchor = [&] {
        const int record = session.SquadRecord(session.SquadSlot());
        if (record != kNoSquadRecord) {
            allowed.committedSquads.insert(record);
        }
    };
    while (script.More()) {
        const std::uint32_t action = script.Next() % 11;
        const SessionState was = StateOf(session);
        const std::size_t position = session.Steps().Position();
        switch (action) {
            case 0: {  // a row of the scenario list
                anchor();
                session.ChooseScenario(static_cast<int>(script.Next16() % kEditableScenarioCount));
                break;
            }
            case 1: {  // a click on a slot label
                anchor();
                session.ChooseSlot(static_cast<int>(script.Next() % 2));
                break;
            }
            case 2: {  // another squad number in a slot's list
                const int slot = static_cast<int>(script.Next() % 2);
                const auto field =
                    slot == 0 ? ScenarioField::FirstSquad : ScenarioField::SecondSquad;
                allowed.scenarioFields.insert({session.ScenarioIndex(), static_cast<int>(field)});
                anchor();
                session.Choose(field, ListValue(script, field));
                break;
            }
            case 3: {  // a value in one of the scenario's lists or check boxes
                const auto field = static_cast<ScenarioField>(script.Next() % kScenarioFieldCount);
                if (field == ScenarioField::FirstSquad || field == ScenarioField::SecondSquad) {
                    break;
                }
                allowed.scenarioFields.insert({session.ScenarioIndex(), static_cast<int>(field)});
                session.Choose(field, ListValue(script, field));
                break;
            }
            case 4: {  // an allowed number of units
                const int slot = static_cast<int>(script.Next() % 2);
                const int record = session.SquadRecord(slot);
                if (record != kNoSquadRecord) {
                    allowed.unitSquads.insert(record);
                }
                session.ChooseUnits(slot, static_cast<int>(script.Next() % 5) + 1);
                break;
            }
            case 5: {  // a formation cell
                const int cell = static_cast<int>(script.Next() % 25);
                const int record = session.SquadRecord(session.SquadSlot());
                if (record != kNoSquadRecord) {
                    allowed.editedSquads.insert(record);
                }
                session.ToggleCell(cell / 5, cell % 5);
                break;
            }
            case 6: {  // an arrow button
                const int record = session.SquadRecord(session.SquadSlot());
                if (record != kNoSquadRecord) {
                    allowed.editedSquads.insert(record);
                }
                session.Move(static_cast<SquadMove>(script.Next() % 8));
                break;
            }
            case 7: {  // Save
                anchor();
                Check(!session.CompareWithFile().Any(), "own edits counted as outside changes");
                session.Save();
                Check(!session.Unsaved(), "unsaved after a Save");
                const Bytes& file = *io.Find(kDataFile);
                Check(std::memcmp(file.data() + kSquadTableOffset, session.Squads().data(),
                                  kSquadTableSize) == 0 &&
                          std::memcmp(file.data() + kScenarioTableOffset,
                                      session.Scenarios().data(), kScenarioTableSize) == 0,
                      "the saved regions differ from the session's tables");
                break;
            }
            case 8: {  // Ctrl+Z
                const bool undone = session.Undo();
                Check(undone == (position > 0), "undo with a step to undo did nothing");
                if (undone) {
                    Check(session.Steps().Position() == position - 1, "undo took more than a step");
                    Check(StateOf(session) == before[position - 1],
                          "undo did not give back the state before the step");
                } else {
                    Check(StateOf(session) == was, "undo without a step changed something");
                }
                break;
            }
            case 9: {  // Ctrl+Y
                const bool redone = session.Redo();
                Check(redone == (position < after.size()), "redo with a step to redo did nothing");
                if (redone) {
                    Check(StateOf(session) == after[position],
                          "redo did not give back the state after the step");
                } else {
                    Check(StateOf(session) == was, "redo without a step changed something");
                }
                break;
            }
            default: {  // a commit without a change of records, as Save does first
                anchor();
                session.Commit();
                break;
            }
        }
        if (action != 8 && action != 9) {
            const std::size_t now = session.Steps().Position();
            Check(now == position || now == position + 1, "one action made more than one step");
            if (now == position + 1) {
                // A new step drops those that could have been redone.
                before.resize(position);
                after.resize(position);
                before.push_back(was);
                after.push_back(StateOf(session));
                Check(!session.CanRedo(), "redo steps kept after a new edit");
                Check(session.Unsaved(), "an edit left nothing unsaved");
            } else if (action >= 2 && action <= 6) {
                Check(StateOf(session).copy == was.copy,
                      "an edit changed the working copy but made no step");
            }
        }
        if (!session.SlotHasRecord()) {
            Check(session.EditedFormation().Empty() && session.EditedPose() == SquadPose{},
                  "a slot without a record shows a squad");
        }
        // Records change only at a commit; the other steps are checked by one comparison.
        if (session.Squads() != checkedSquads || session.Scenarios() != checkedScenarios) {
            CheckTables(session.Squads(), session.Scenarios(), original, allowed);
            checkedSquads = session.Squads();
            checkedScenarios = session.Scenarios();
        }
        // Only Save writes: the file is checked after each Save and once at the end.
        if (action == 7) {
            CheckFile(io, original, allowed, session);
        }
    }
    CheckFile(io, original, allowed, session);
    return 0;
}
