#include "model/editingsession.h"

#include "data/currentfolder.h"
#include "data/namelist.h"
#include "data/writeturn.h"
#include "model/answeredfields.h"

namespace corvane {
namespace {

// The folder to start in: the one given, or the current directory.
std::string StartFolder(const std::string& folder) {
    return folder.empty() ? CurrentFolder() : folder;
}

// Both regions of the file as read(file) reads them into file.
template <class Read>
TableSet RegionsAsRead(Read read) {
    TableSet file;
    try {
        read(file);
    } catch (const IoError& error) {
        // A file that ends before the regions do cannot take them in place.
        if (error.kind() == IoErrorKind::ReadBeyondEnd) {
            throw IoError(IoStatus::Failed(IoErrorKind::FileTooShort), error.path());
        }
        throw;
    }
    return file;
}

// Reads both regions of the file, for a check only.
TableSet ReadRegions(const std::string& path, FileIo& io) {
    return RegionsAsRead([&](TableSet& file) {
        LoadTables(path, file.squads, file.scenarios, io, OpenMode::ReadOnly);
    });
}

// Reads both regions within a writer's turn.
TableSet ReadRegions(WriteTurn& turn) {
    return RegionsAsRead([&](TableSet& file) { turn.Read(file.squads, file.scenarios); });
}

// Step groups: a typed search continues only in the list it began in.
int FieldGroup(ScenarioField field) {
    // Group 0 belongs to ToggleCell and Move, so fields start at 1. The unit lists start at 100,
    // so kScenarioFieldCount must stay below 100 to keep the groups apart.
    return 1 + static_cast<int>(field);
}
int UnitsGroup(int slot) {
    return 100 + slot;
}

// Every list with its count of entries, all empty, as before loading.
NameLists EmptyNameLists() {
    return {std::vector<std::string>(kMusicNameCount), std::vector<std::string>(kEntdNameCount),
            std::vector<std::string>(kMapNameCount)};
}

}  // namespace

int SquadRecordFor(std::uint32_t squadNumber) {
    // A stored squad number has 16 bits and may lie far past the table, so it is compared while
    // still unsigned and narrowed only afterwards.
    return squadNumber < kSquadRecordCount ? static_cast<int>(squadNumber) : kNoSquadRecord;
}

// io is kept by reference and must outlive the session.
EditingSession::EditingSession(FileIo& io) : io_(io), names_(EmptyNameLists()) {}

void EditingSession::Start(const std::string& folder, const std::string& fileName) {
    started_ = false;
    history_.Clear();
    copy_ = {};
    highBitsTakenIn_.reset();
    const DataLocation location = DataLocation::InFolder(StartFolder(folder), fileName);
    dataPath_ = location.dataFile().path;
    names_ = EmptyNameLists();
    tables_ = {};
    ThrowIfClash(location.dataFile());
    LoadTables(dataPath_, tables_.squads, tables_.scenarios, io_);
    loaded_ = tables_;
    written_ = tables_;
    LoadNameLists(location, names_, io_);
    ShowScenario(0);
    SelectSlot(0);
    started_ = true;
}

int EditingSession::SquadRecord(int slot) const {
    // at() throws std::out_of_range for a slot that does not exist; a negative slot becomes a huge
    // index and throws too.
    return copy_.squadRecords.at(static_cast<std::size_t>(slot));
}

std::uint32_t EditingSession::Stored(ScenarioField field) const {
    if (!started_) {
        return 0;  // what a failed start-up loaded is not shown
    }
    return ReadField(tables_.scenarios, copy_.scenario, field);
}

std::optional<int> EditingSession::StoredUnits(int slot) const {
    const int record = SquadRecord(slot);
    if (record == kNoSquadRecord) {
        return std::nullopt;
    }
    return static_cast<int>(ReadField(tables_.squads, record, SquadField::Units));
}

std::uint32_t EditingSession::Shown(ScenarioField field) const {
    return copy_.Chosen(field).value_or(Stored(field));
}

std::optional<int> EditingSession::ShownUnits(int slot) const {
    const std::optional<int> stored = StoredUnits(slot);
    if (!stored) {
        return std::nullopt;
    }
    // The choice is looked at only after the record test above, so a slot without a record shows
    // no count.
    return copy_.ChosenUnits(slot).value_or(*stored);
}

std::string EditingSession::FormationBits() const {
    // ToggleCell and Commit leave loadedMask alone, so the text can differ from the formation
    // being edited until ReloadSquad runs.
    return copy_.hasRecord ? MaskBitString(copy_.loadedMask) : std::string();
}

template <class Edit>
void EditingSession::Step(int group, bool continues, Edit edit) {
    if (!started_) {
        return;
    }
    // The history gets the working copy on both sides of the edit. Table writes made by a commit
    // inside the edit reach it through NoteWrite.
    history_.BeginStep(copy_);
    edit();
    history_.EndStep(copy_, Tables(), group, continues);
}

void EditingSession::ToggleCell(int row, int column) {
    Step(0, false, [&] {
        if (SlotHasRecord()) {
            copy_.formation.Toggle(row, column);
            copy_.keepsHighBits = false;  // the user's own formation: written whole
        }
    });
}

void EditingSession::Move(SquadMove move) {
    Step(0, false, [&] {
        if (SlotHasRecord()) {
            copy_.SetPose(copy_.Pose().Moved(move));
        }
    });
}

void EditingSession::Choose(ScenarioField field, std::uint32_t value, bool continuesTypedSearch) {
    const bool squad = IsSquadField(field);
    if (!squad && started_ && Shown(field) == (value & FieldMaximum(LayoutOf(field)))) {
        return;  // the value shown already: no change
    }
    Step(FieldGroup(field), continuesTypedSearch, [&] {
        copy_.Choose(field, value);
        if (squad) {
            Commit();
            SelectSlot(field == ScenarioField::FirstSquad ? 0 : 1);
        }
    });
}

void EditingSession::ChooseUnits(int slot, int units, bool continuesTypedSearch) {
    Step(UnitsGroup(slot), continuesTypedSearch, [&] {
        // The record test is needed because an empty optional compares unequal to any number, so a
        // count would otherwise be chosen for a slot with no record.
        if (SquadRecord(slot) != kNoSquadRecord && ShownUnits(slot) != units) {
            copy_.ChooseUnits(slot, units);
        }
    });
}

void EditingSession::WriteRecord(TableKind table,
                                 const std::vector<std::pair<std::size_t, std::uint32_t>>& values) {
    Step(0, false, [&] {
        Commit();
        const int record = table == TableKind::Scenarios ? copy_.scenario : SquadRecord(copy_.slot);
        if (record == kNoSquadRecord) {
            return;
        }
        NoteWrite(table, record);
        const auto highBits = static_cast<std::size_t>(SquadField::MaskHighBits);
        for (const auto& [place, value] : values) {
            WriteField(tables_.Record(table, record), RecordFields(table)[place], value);
            if (table == TableKind::Squads && place == highBits && value != 0) {
                // Set by the user's own text: not bits this window loaded and clears.
                highBitsTakenIn_.set(static_cast<std::size_t>(record));
            }
        }
        const int slot = copy_.slot;
        ShowScenario(copy_.scenario);
        SelectSlot(slot);
    });
}

void EditingSession::ChooseScenario(int scenario) {
    if (!started_) {
        return;
    }
    // ShowScenario clears the choices and SelectSlot replaces the formation, so uncommitted edits
    // would be lost without this.
    Commit();
    ShowScenario(scenario);
    SelectSlot(0);
}

void EditingSession::ChooseSlot(int slot) {
    if (!started_) {
        return;
    }
    Commit();
    SelectSlot(slot);
}

bool EditingSession::Undo() {
    return started_ && history_.Undo(Tables(), copy_);
}

bool EditingSession::Redo() {
    return started_ && history_.Redo(Tables(), copy_);
}

void EditingSession::Commit() {
    if (!started_) {
        return;
    }
    // These three write to the records the working copy was loaded from, so they must run before
    // the loop below moves squadRecords. The loop in turn reads the squad numbers that
    // CommitScenario has just stored.
    CommitSquad();
    CommitScenario();
    CommitUnits();
    // The working copy now stands for the squads chosen, and holds nothing the tables do not.
    for (std::size_t slot = 0; slot < 2; ++slot) {
        const ScenarioField field =
            slot == 0 ? ScenarioField::FirstSquad : ScenarioField::SecondSquad;
        copy_.squadRecords[slot] = static_cast<std::int16_t>(SquadRecordFor(Stored(field)));
    }
    // A unit count left here would be written into the newly chosen squad's record by the next
    // commit.
    copy_.ClearChoices();
}

bool EditingSession::Save(const ConfirmOverwrite& confirm) {
    if (!started_) {
        return false;
    }
    Commit();
    return WriteFile(confirm);
}

bool EditingSession::WriteFile(const ConfirmOverwrite& confirm) {
    if (!started_) {
        return false;
    }
    TableMerge merge(loaded_, written_, tables_, ReadFileTables());
    // While the question is open the other program may write again: the file is compared
    // anew after each answer, and asked about again only for fields not yet answered for.
    AnsweredFields answered;
    for (;;) {
        for (std::vector<FieldPlace> asked = answered.Unanswered(merge.Conflicts()); !asked.empty();
             asked = answered.Unanswered(merge.Conflicts())) {
            if (!(confirm && confirm(asked))) {
                return false;
            }
            answered.Answer(asked);
            TableMerge again(loaded_, written_, tables_, ReadFileTables());
            if (again.File() == merge.File()) {
                break;
            }
            merge = std::move(again);
        }
        // The last comparison and the write are one writer's turn, so no other writer's
        // change can come between them; no question is ever open during a turn. A change
        // made since the question that needs an answer ends the turn and is asked about.
        WriteTurn turn(dataPath_, io_, writeWait_);
        TableMerge locked(loaded_, written_, tables_, ReadRegions(turn));
        if (!answered.Unanswered(locked.Conflicts()).empty()) {
            merge = std::move(locked);
            continue;
        }
        TakeIn(locked, false);
        written_ = tables_;
        turn.Write(tables_.squads, tables_.scenarios);
        loaded_ = tables_;
        history_.MarkSaved();
        return true;
    }
}

// Takes the fields the other program changed into the tables, those both changed only
// when conflictsToo; the history keeps them (History::TakeField). The working copy then
// shows the records it stands for as they now are: it has just been committed.
void EditingSession::TakeIn(const TableMerge& merge, bool conflictsToo) {
    bool shown = false;
    for (const FieldPlace& place : merge.Outside()) {
        if (!conflictsToo && merge.IsConflict(place)) {
            continue;
        }
        const std::uint8_t* theirs = merge.File().Record(place.table, place.record);
        CopyField(tables_.Record(place.table, place.record), theirs, place.Layout());
        CopyField(loaded_.Record(place.table, place.record), theirs, place.Layout());
        CopyField(written_.Record(place.table, place.record), theirs, place.Layout());
        history_.TakeField(place.table, place.record, place.field, theirs);
        NoteHighBitsTakenIn(place);
        shown = shown || (place.table == TableKind::Scenarios
                              ? place.record == copy_.scenario
                              : place.record == SquadRecord(0) || place.record == SquadRecord(1));
    }
    if (shown) {
        const int slot = copy_.slot;
        ShowScenario(copy_.scenario);
        SelectSlot(slot);
    }
}

void EditingSession::NoteHighBitsTakenIn(const FieldPlace& place) {
    if (place.table == TableKind::Squads &&
        place.field == static_cast<std::size_t>(SquadField::MaskHighBits)) {
        highBitsTakenIn_.set(static_cast<std::size_t>(place.record));
    }
}

TableSet EditingSession::ReadFileTables() const {
    return ReadRegions(dataPath_, io_);
}

TableMerge EditingSession::CompareWithFile() const {
    if (!started_) {
        return TableMerge(loaded_, written_, tables_, tables_);
    }
    return TableMerge(loaded_, written_, tables_, ReadFileTables());
}

FileState EditingSession::CheckFile() const {
    if (!started_) {
        return FileState::Same;
    }
    TableSet file;
    try {
        file = ReadFileTables();
    } catch (const IoError&) {
        return FileState::Unreadable;
    }
    return TableMerge(loaded_, written_, tables_, file).Any() ? FileState::Changed
                                                              : FileState::Same;
}

bool EditingSession::TakeInOutsideChanges() {
    if (!started_) {
        return false;
    }
    // Read before the commit, so a failed read throws with the working copy and the tables
    // unchanged. The commit must then precede the comparison, which looks at tables_ only.
    TableSet file = ReadFileTables();
    Commit();
    const TableMerge merge(loaded_, written_, tables_, file);
    TakeIn(merge, true);
    return merge.Any();
}

void EditingSession::Reload() {
    if (!started_) {
        return;
    }
    TableSet file;
    LoadTables(dataPath_, file.squads, file.scenarios, io_);
    const TableMerge merge(loaded_, written_, tables_, file);
    for (const FieldPlace& place : merge.Outside()) {
        NoteHighBitsTakenIn(place);
    }
    tables_ = file;
    loaded_ = file;
    written_ = file;
    history_.Clear();
    const int slot = copy_.slot;
    ShowScenario(copy_.scenario);
    SelectSlot(slot);
}

// Both reads come before any change to copy_, so an index outside the table throws
// std::out_of_range and leaves the old scenario shown. The formation and pose are not touched
// here; callers follow up with SelectSlot.
void EditingSession::ShowScenario(int scenario) {
    // Reading the record first checks that the table holds it.
    const std::uint32_t first = ReadField(tables_.scenarios, scenario, ScenarioField::FirstSquad);
    const std::uint32_t second = ReadField(tables_.scenarios, scenario, ScenarioField::SecondSquad);
    copy_.scenario = static_cast<std::int16_t>(scenario);
    copy_.squadRecords = {static_cast<std::int16_t>(SquadRecordFor(first)),
                          static_cast<std::int16_t>(SquadRecordFor(second))};
    copy_.ClearChoices();
}

void EditingSession::SelectSlot(int slot) {
    // Any slot other than 0 selects slot 1.
    copy_.slot = slot == 0 ? 0 : 1;
    ReloadSquad();
}

void EditingSession::ReloadSquad() {
    const int record = SquadRecord(copy_.slot);
    if (record == kNoSquadRecord) {
        copy_.formation = {};
        copy_.SetPose({});
        copy_.hasRecord = false;
        copy_.loadedMask = 0;
        copy_.keepsHighBits = false;
        return;
    }
    const std::uint32_t whole = ReadField(tables_.squads, record, SquadField::Formation) |
                                ReadField(tables_.squads, record, SquadField::MaskHighBits) << 25;
    copy_.hasRecord = true;
    copy_.loadedMask = whole;
    copy_.keepsHighBits = highBitsTakenIn_.test(static_cast<std::size_t>(record));
    copy_.formation = Formation::FromMask(whole);
    copy_.SetPose({static_cast<int>(ReadField(tables_.squads, record, SquadField::X)),
                   static_cast<int>(ReadField(tables_.squads, record, SquadField::Y)),
                   static_cast<int>(ReadField(tables_.squads, record, SquadField::Rotation)),
                   static_cast<int>(ReadField(tables_.squads, record, SquadField::Facing))});
}

void EditingSession::CommitSquad() {
    const int record = SquadRecord(copy_.slot);
    if (record == kNoSquadRecord) {
        return;
    }
    NoteWrite(TableKind::Squads, record);
    const SquadPose pose = copy_.Pose();
    // The whole mask is written: bits 25 to 31 go back clear, unless they are another
    // program's that the user has not overruled by editing the formation.
    WriteField(tables_.squads, record, SquadField::Formation, copy_.formation.Mask());
    if (!copy_.keepsHighBits) {
        WriteField(tables_.squads, record, SquadField::MaskHighBits, 0);
    }
    WriteField(tables_.squads, record, SquadField::X, static_cast<std::uint32_t>(pose.x));
    WriteField(tables_.squads, record, SquadField::Y, static_cast<std::uint32_t>(pose.y));
    WriteField(tables_.squads, record, SquadField::Rotation,
               static_cast<std::uint32_t>(pose.rotation));
    WriteField(tables_.squads, record, SquadField::Facing, static_cast<std::uint32_t>(pose.facing));
}

void EditingSession::CommitScenario() {
    NoteWrite(TableKind::Scenarios, copy_.scenario);
    for (std::size_t k = 0; k < kScenarioFieldCount; ++k) {
        const auto field = static_cast<ScenarioField>(k);
        // Fields without a choice are skipped and keep their stored value.
        if (const std::optional<std::uint32_t> value = copy_.Chosen(field)) {
            WriteField(tables_.scenarios, copy_.scenario, field, *value);
        }
    }
}

void EditingSession::CommitUnits() {
    for (int slot = 0; slot < 2; ++slot) {
        // This is still the record shown when the count was chosen, because Commit re-anchors the
        // slots only afterwards.
        const int record = SquadRecord(slot);
        const std::optional<int> units = copy_.ChosenUnits(slot);
        if (record != kNoSquadRecord && units) {
            NoteWrite(TableKind::Squads, record);
            WriteField(tables_.squads, record, SquadField::Units,
                       static_cast<std::uint32_t>(*units));
        }
    }
}

}  // namespace corvane
