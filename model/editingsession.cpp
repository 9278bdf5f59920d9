#include "model/editingsession.h"

#include <algorithm>

#include "data/currentfolder.h"
#include "data/namelist.h"

namespace corvane {
namespace {

// The folder to start in: the one given, or the current directory.
std::string StartFolder(const std::string& folder) {
    return folder.empty() ? CurrentFolder() : folder;
}

// The records of file that differ both from loaded and from current. A record this session
// wrote, even by a Save that failed half-way, equals what it holds now, so it never counts.
template <class Table>
int CountChangedRecords(const Table& file, const Table& loaded, const Table& current,
                        std::size_t recordSize) {
    if (file == loaded || file == current) {
        return 0;
    }
    int changed = 0;
    for (std::size_t at = 0; at < file.size(); at += recordSize) {
        const auto same = [&](const Table& other) {
            return std::equal(file.begin() + static_cast<std::ptrdiff_t>(at),
                              file.begin() + static_cast<std::ptrdiff_t>(at + recordSize),
                              other.begin() + static_cast<std::ptrdiff_t>(at));
        };
        if (!same(loaded) && !same(current)) {
            ++changed;
        }
    }
    return changed;
}

template <class Table>
bool SameRecord(const Table& a, const Table& b, std::size_t at, std::size_t recordSize) {
    return std::equal(a.begin() + static_cast<std::ptrdiff_t>(at),
                      a.begin() + static_cast<std::ptrdiff_t>(at + recordSize),
                      b.begin() + static_cast<std::ptrdiff_t>(at));
}

// The records that file changed since loaded and current changed as well, to other bytes.
template <class Table>
std::vector<int> RecordsChangedByBoth(const Table& file, const Table& loaded, const Table& current,
                                      std::size_t recordSize) {
    std::vector<int> both;
    for (std::size_t at = 0; at < file.size(); at += recordSize) {
        if (!SameRecord(file, loaded, at, recordSize) &&
            !SameRecord(current, loaded, at, recordSize) &&
            !SameRecord(file, current, at, recordSize)) {
            both.push_back(static_cast<int>(at / recordSize));
        }
    }
    return both;
}

// Reads both regions of the file, for a check only.
void ReadRegions(const std::string& path, SquadTableBytes& squads, ScenarioTableBytes& scenarios,
                 FileIo& io) {
    try {
        LoadTables(path, squads, scenarios, io, OpenMode::ReadOnly);
    } catch (const IoError& error) {
        // A file that ends before the regions do cannot take them in place.
        if (error.kind() == IoErrorKind::ReadBeyondEnd) {
            throw IoError(IoStatus::Failed(IoErrorKind::FileTooShort), error.path());
        }
        throw;
    }
}

// FNV-1a over both regions.
std::uint64_t RegionsDigest(const SquadTableBytes& squads, const ScenarioTableBytes& scenarios) {
    std::uint64_t hash = 14695981039346656037ULL;
    const auto add = [&hash](const auto& table) {
        for (const std::uint8_t byte : table) {
            hash = (hash ^ byte) * 1099511628211ULL;
        }
    };
    add(squads);
    add(scenarios);
    return hash;
}

// Step groups: a typed search continues only in the list it began in.
int FieldGroup(ScenarioField field) {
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
    return squadNumber < kSquadRecordCount ? static_cast<int>(squadNumber) : kNoSquadRecord;
}

EditingSession::EditingSession(FileIo& io) : io_(io), names_(EmptyNameLists()) {}

void EditingSession::Start(const std::string& folder, const std::string& fileName) {
    started_ = false;
    history_.Clear();
    const DataLocation location = DataLocation::InFolder(StartFolder(folder), fileName);
    dataPath_ = location.dataFile().path;
    names_ = EmptyNameLists();
    squads_ = {};
    scenarios_ = {};
    ThrowIfClash(location.dataFile());
    LoadTables(dataPath_, squads_, scenarios_, io_);
    loadedSquads_ = squads_;
    loadedScenarios_ = scenarios_;
    LoadNameLists(location, names_, io_);
    ShowScenario(0);
    SelectSlot(0);
    started_ = true;
}

int EditingSession::SquadRecord(int slot) const {
    return copy_.squadRecords.at(static_cast<std::size_t>(slot));
}

std::uint32_t EditingSession::Stored(ScenarioField field) const {
    return ReadField(scenarios_, copy_.scenario, field);
}

std::optional<int> EditingSession::StoredUnits(int slot) const {
    const int record = SquadRecord(slot);
    if (record == kNoSquadRecord) {
        return std::nullopt;
    }
    return static_cast<int>(ReadField(squads_, record, SquadField::Units));
}

std::uint32_t EditingSession::Shown(ScenarioField field) const {
    return copy_.Chosen(field).value_or(Stored(field));
}

std::optional<int> EditingSession::ShownUnits(int slot) const {
    const std::optional<int> stored = StoredUnits(slot);
    if (!stored) {
        return std::nullopt;
    }
    return copy_.ChosenUnits(slot).value_or(*stored);
}

std::string EditingSession::FormationBits() const {
    return copy_.hasRecord ? MaskBitString(copy_.loadedMask) : std::string();
}

template <class Edit>
void EditingSession::Step(int group, bool continues, Edit edit) {
    if (!started_) {
        return;
    }
    history_.BeginStep(copy_);
    edit();
    history_.EndStep(copy_, Tables(), group, continues);
}

void EditingSession::ToggleCell(int row, int column) {
    Step(0, false, [&] {
        if (SlotHasRecord()) {
            copy_.formation.Toggle(row, column);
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
    const bool squad = field == ScenarioField::FirstSquad || field == ScenarioField::SecondSquad;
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
        if (SquadRecord(slot) != kNoSquadRecord && ShownUnits(slot) != units) {
            copy_.ChooseUnits(slot, units);
        }
    });
}

void EditingSession::ChooseScenario(int scenario) {
    if (!started_) {
        return;
    }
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
    CommitSquad();
    CommitScenario();
    CommitUnits();
    // The working copy now stands for the squads chosen, and holds nothing the tables do not.
    for (std::size_t slot = 0; slot < 2; ++slot) {
        const ScenarioField field =
            slot == 0 ? ScenarioField::FirstSquad : ScenarioField::SecondSquad;
        copy_.squadRecords[slot] = static_cast<std::int16_t>(SquadRecordFor(Stored(field)));
    }
    copy_.ClearChoices();
}

void EditingSession::SetChoices(const ScenarioChoices& choices) {
    copy_.ClearChoices();
    for (std::size_t k = 0; k < kScenarioFieldCount; ++k) {
        if (choices.fields[k]) {
            copy_.Choose(static_cast<ScenarioField>(k), *choices.fields[k]);
        }
    }
    for (int slot = 0; slot < 2; ++slot) {
        const auto& units = choices.units[static_cast<std::size_t>(slot)];
        if (units) {
            copy_.ChooseUnits(slot, *units);
        }
    }
}

void EditingSession::Commit(const ScenarioChoices& choices) {
    if (!started_) {
        return;
    }
    SetChoices(choices);
    Commit();
    for (std::size_t slot = 0; slot < 2; ++slot) {
        if (!choices[slot == 0 ? ScenarioField::FirstSquad : ScenarioField::SecondSquad]) {
            copy_.squadRecords[slot] = kNoSquadRecord;
        }
    }
    copy_.scenario = static_cast<std::int16_t>(choices.scenario);
}

void EditingSession::ChooseScenario(const ScenarioChoices& choices) {
    if (!started_) {
        return;
    }
    Commit(choices);
    ShowScenario(choices.scenario);
    SelectSlot(0);
}

void EditingSession::ChooseSlot(const ScenarioChoices& choices, int slot) {
    if (!started_) {
        return;
    }
    Commit(choices);
    SelectSlot(slot);
}

bool EditingSession::Save(const ConfirmOverwrite& confirm) {
    if (!started_) {
        return false;
    }
    Commit();
    return WriteFile(confirm);
}

bool EditingSession::Save(const ScenarioChoices& choices, const ConfirmOverwrite& confirm) {
    if (!started_) {
        return false;
    }
    Commit(choices);
    return WriteFile(confirm);
}

bool EditingSession::WriteFile(const ConfirmOverwrite& confirm) {
    if (!started_) {
        return false;
    }
    SquadTableBytes fileSquads;
    ScenarioTableBytes fileScenarios;
    ReadRegions(dataPath_, fileSquads, fileScenarios, io_);
    OutsideChanges changes{
        CountChangedRecords(fileSquads, loadedSquads_, squads_, kSquadRecordSize),
        CountChangedRecords(fileScenarios, loadedScenarios_, scenarios_, kScenarioRecordSize),
        RecordsChangedByBoth(fileSquads, loadedSquads_, squads_, kSquadRecordSize),
        RecordsChangedByBoth(fileScenarios, loadedScenarios_, scenarios_, kScenarioRecordSize)};
    const bool both = !changes.bothSquads.empty() || !changes.bothScenarios.empty();
    if (both && !(confirm && confirm(changes))) {
        return false;
    }
    if (changes.Any()) {
        TakeIn(fileSquads, fileScenarios);
    }
    SaveTables(dataPath_, squads_, scenarios_, io_);
    loadedSquads_ = squads_;
    loadedScenarios_ = scenarios_;
    history_.MarkSaved();
    return true;
}

// Takes every record that the file changed and this session did not into the tables; the
// history puts it back where it would have put back the old one. The working copy then
// shows the records it stands for as they now are; a Save has just committed it.
void EditingSession::TakeIn(const SquadTableBytes& fileSquads,
                            const ScenarioTableBytes& fileScenarios) {
    bool shown = false;
    const auto take = [&](auto& table, const auto& file, const auto& loaded, std::size_t size,
                          TableKind kind) {
        for (std::size_t at = 0; at < table.size(); at += size) {
            if (SameRecord(file, loaded, at, size) || !SameRecord(table, loaded, at, size)) {
                continue;
            }
            const int record = static_cast<int>(at / size);
            NoteWrite(kind, record);
            history_.Replace(kind, record, table.data() + at, file.data() + at);
            std::copy_n(file.begin() + static_cast<std::ptrdiff_t>(at), size,
                        table.begin() + static_cast<std::ptrdiff_t>(at));
            shown = shown || (kind == TableKind::Scenarios
                                  ? record == copy_.scenario
                                  : record == SquadRecord(0) || record == SquadRecord(1));
        }
    };
    take(squads_, fileSquads, loadedSquads_, kSquadRecordSize, TableKind::Squads);
    take(scenarios_, fileScenarios, loadedScenarios_, kScenarioRecordSize, TableKind::Scenarios);
    if (shown) {
        const int slot = copy_.slot;
        ShowScenario(copy_.scenario);
        SelectSlot(slot);
    }
}

OutsideChanges EditingSession::CheckOutsideChanges() const {
    if (!started_) {
        return {};
    }
    SquadTableBytes fileSquads;
    ScenarioTableBytes fileScenarios;
    ReadRegions(dataPath_, fileSquads, fileScenarios, io_);
    return {CountChangedRecords(fileSquads, loadedSquads_, squads_, kSquadRecordSize),
            CountChangedRecords(fileScenarios, loadedScenarios_, scenarios_, kScenarioRecordSize),
            {},
            {}};
}

FileState EditingSession::CheckFile(std::uint64_t* digest) const {
    if (!started_) {
        return FileState::Same;
    }
    SquadTableBytes fileSquads;
    ScenarioTableBytes fileScenarios;
    try {
        LoadTables(dataPath_, fileSquads, fileScenarios, io_, OpenMode::ReadOnly);
    } catch (const IoError&) {
        return FileState::Unreadable;
    }
    if (digest) {
        *digest = RegionsDigest(fileSquads, fileScenarios);
    }
    // Records this session wrote, by a Save that failed half-way, are its own.
    const bool changed =
        CountChangedRecords(fileSquads, loadedSquads_, squads_, kSquadRecordSize) > 0 ||
        CountChangedRecords(fileScenarios, loadedScenarios_, scenarios_, kScenarioRecordSize) > 0;
    return changed ? FileState::Changed : FileState::Same;
}

void EditingSession::Reload() {
    if (!started_) {
        return;
    }
    SquadTableBytes fileSquads;
    ScenarioTableBytes fileScenarios;
    LoadTables(dataPath_, fileSquads, fileScenarios, io_);
    squads_ = fileSquads;
    scenarios_ = fileScenarios;
    loadedSquads_ = squads_;
    loadedScenarios_ = scenarios_;
    history_.Clear();
    const int slot = copy_.slot;
    ShowScenario(copy_.scenario);
    SelectSlot(slot);
}

void EditingSession::ShowScenario(int scenario) {
    // Reading the record first checks that the table holds it.
    const std::uint32_t first = ReadField(scenarios_, scenario, ScenarioField::FirstSquad);
    const std::uint32_t second = ReadField(scenarios_, scenario, ScenarioField::SecondSquad);
    copy_.scenario = static_cast<std::int16_t>(scenario);
    copy_.squadRecords = {static_cast<std::int16_t>(SquadRecordFor(first)),
                          static_cast<std::int16_t>(SquadRecordFor(second))};
    copy_.ClearChoices();
}

void EditingSession::SelectSlot(int slot) {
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
        return;
    }
    const std::uint32_t whole = ReadField(squads_, record, SquadField::Formation) |
                                ReadField(squads_, record, SquadField::MaskHighBits) << 25;
    copy_.hasRecord = true;
    copy_.loadedMask = whole;
    copy_.formation = Formation::FromMask(whole);
    copy_.SetPose({static_cast<int>(ReadField(squads_, record, SquadField::X)),
                   static_cast<int>(ReadField(squads_, record, SquadField::Y)),
                   static_cast<int>(ReadField(squads_, record, SquadField::Rotation)),
                   static_cast<int>(ReadField(squads_, record, SquadField::Facing))});
}

void EditingSession::CommitSquad() {
    const int record = SquadRecord(copy_.slot);
    if (record == kNoSquadRecord) {
        return;
    }
    NoteWrite(TableKind::Squads, record);
    const SquadPose pose = copy_.Pose();
    // The whole mask is written: bits 25 to 31 go back clear.
    WriteField(squads_, record, SquadField::Formation, copy_.formation.Mask());
    WriteField(squads_, record, SquadField::MaskHighBits, 0);
    WriteField(squads_, record, SquadField::X, static_cast<std::uint32_t>(pose.x));
    WriteField(squads_, record, SquadField::Y, static_cast<std::uint32_t>(pose.y));
    WriteField(squads_, record, SquadField::Rotation, static_cast<std::uint32_t>(pose.rotation));
    WriteField(squads_, record, SquadField::Facing, static_cast<std::uint32_t>(pose.facing));
}

void EditingSession::CommitScenario() {
    NoteWrite(TableKind::Scenarios, copy_.scenario);
    for (std::size_t k = 0; k < kScenarioFieldCount; ++k) {
        const auto field = static_cast<ScenarioField>(k);
        if (const std::optional<std::uint32_t> value = copy_.Chosen(field)) {
            WriteField(scenarios_, copy_.scenario, field, *value);
        }
    }
}

void EditingSession::CommitUnits() {
    for (int slot = 0; slot < 2; ++slot) {
        const int record = SquadRecord(slot);
        const std::optional<int> units = copy_.ChosenUnits(slot);
        if (record != kNoSquadRecord && units) {
            NoteWrite(TableKind::Squads, record);
            WriteField(squads_, record, SquadField::Units, static_cast<std::uint32_t>(*units));
        }
    }
}

}  // namespace corvane
