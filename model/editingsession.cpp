#include "model/editingsession.h"

#include <algorithm>
#include <filesystem>

#include "data/currentfolder.h"
#include "data/namelist.h"

namespace corvane {
namespace {

std::string JoinPath(const std::string& folder, const std::string& name) {
    return (std::filesystem::path(folder) / name).string();
}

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
    const std::string base = StartFolder(folder);
    dataPath_ = JoinPath(base, fileName);
    names_ = EmptyNameLists();
    LoadTables(dataPath_, squads_, scenarios_, io_);
    loadedSquads_ = squads_;
    loadedScenarios_ = scenarios_;
    const std::string lists = JoinPath(base, "lists");
    names_.music = LoadNameList(JoinPath(lists, "music.lst"), kMusicNameCount, io_);
    names_.entd = LoadNameList(JoinPath(lists, "entd.lst"), kEntdNameCount, io_);
    names_.maps = LoadNameList(JoinPath(lists, "maps.lst"), kMapNameCount, io_);
    ShowScenario(0);
    SelectSlot(0);
    started_ = true;
}

int EditingSession::SquadRecord(int slot) const {
    return squadRecords_.at(static_cast<std::size_t>(slot));
}

std::uint32_t EditingSession::Stored(ScenarioField field) const {
    return ReadField(scenarios_, scenario_, field);
}

std::optional<int> EditingSession::StoredUnits(int slot) const {
    const int record = SquadRecord(slot);
    if (record == kNoSquadRecord) {
        return std::nullopt;
    }
    return static_cast<int>(ReadField(squads_, record, SquadField::Units));
}

void EditingSession::ToggleCell(int row, int column) {
    if (SlotHasRecord()) {
        formation_.Toggle(row, column);
    }
}

void EditingSession::Move(SquadMove move) {
    if (SlotHasRecord()) {
        pose_ = pose_.Moved(move);
    }
}

void EditingSession::Commit(const ScenarioChoices& choices) {
    if (!started_) {
        return;
    }
    CommitSquad();
    CommitScenario(choices);
    CommitUnits(choices);
    // The working copy now stands for what the user has chosen.
    for (std::size_t slot = 0; slot < 2; ++slot) {
        const auto& squad =
            choices[slot == 0 ? ScenarioField::FirstSquad : ScenarioField::SecondSquad];
        squadRecords_[slot] = squad ? SquadRecordFor(*squad) : kNoSquadRecord;
    }
    scenario_ = choices.scenario;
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
    const OutsideChanges changes = CheckOutsideChanges();
    if (changes.Any() && !(confirm && confirm(changes))) {
        return false;
    }
    SaveTables(dataPath_, squads_, scenarios_, io_);
    loadedSquads_ = squads_;
    loadedScenarios_ = scenarios_;
    return true;
}

OutsideChanges EditingSession::CheckOutsideChanges() const {
    if (!started_) {
        return {};
    }
    SquadTableBytes fileSquads;
    ScenarioTableBytes fileScenarios;
    try {
        LoadTables(dataPath_, fileSquads, fileScenarios, io_, OpenMode::ReadOnly);
    } catch (const IoError& error) {
        // A file that ends before the regions do cannot take them in place.
        if (error.kind() == IoErrorKind::ReadBeyondEnd) {
            throw IoError(IoStatus::Failed(IoErrorKind::FileTooShort), error.path());
        }
        throw;
    }
    return {CountChangedRecords(fileSquads, loadedSquads_, squads_, kSquadRecordSize),
            CountChangedRecords(fileScenarios, loadedScenarios_, scenarios_, kScenarioRecordSize)};
}

void EditingSession::ShowScenario(int scenario) {
    // Reading the record first checks that the table holds it.
    const std::uint32_t first = ReadField(scenarios_, scenario, ScenarioField::FirstSquad);
    const std::uint32_t second = ReadField(scenarios_, scenario, ScenarioField::SecondSquad);
    scenario_ = scenario;
    squadRecords_ = {SquadRecordFor(first), SquadRecordFor(second)};
}

void EditingSession::SelectSlot(int slot) {
    slot_ = slot == 0 ? 0 : 1;
    ReloadSquad();
}

void EditingSession::ReloadSquad() {
    const int record = SquadRecord(slot_);
    if (record == kNoSquadRecord) {
        formation_ = {};
        pose_ = {};
        formationBits_.clear();
        return;
    }
    const std::uint32_t whole = ReadField(squads_, record, SquadField::Formation) |
                                ReadField(squads_, record, SquadField::MaskHighBits) << 25;
    formationBits_ = MaskBitString(whole);
    formation_ = Formation::FromMask(whole);
    pose_ = {static_cast<int>(ReadField(squads_, record, SquadField::X)),
             static_cast<int>(ReadField(squads_, record, SquadField::Y)),
             static_cast<int>(ReadField(squads_, record, SquadField::Rotation)),
             static_cast<int>(ReadField(squads_, record, SquadField::Facing))};
}

void EditingSession::CommitSquad() {
    const int record = SquadRecord(slot_);
    if (record == kNoSquadRecord) {
        return;
    }
    // The whole mask is written: bits 25 to 31 go back clear.
    WriteField(squads_, record, SquadField::Formation, formation_.Mask());
    WriteField(squads_, record, SquadField::MaskHighBits, 0);
    WriteField(squads_, record, SquadField::X, static_cast<std::uint32_t>(pose_.x));
    WriteField(squads_, record, SquadField::Y, static_cast<std::uint32_t>(pose_.y));
    WriteField(squads_, record, SquadField::Rotation, static_cast<std::uint32_t>(pose_.rotation));
    WriteField(squads_, record, SquadField::Facing, static_cast<std::uint32_t>(pose_.facing));
}

void EditingSession::CommitScenario(const ScenarioChoices& choices) {
    for (std::size_t k = 0; k < kScenarioFieldCount; ++k) {
        if (choices.fields[k]) {
            WriteField(scenarios_, scenario_, static_cast<ScenarioField>(k), *choices.fields[k]);
        }
    }
}

void EditingSession::CommitUnits(const ScenarioChoices& choices) {
    for (std::size_t slot = 0; slot < 2; ++slot) {
        const int record = squadRecords_[slot];
        if (record != kNoSquadRecord && choices.units[slot]) {
            WriteField(squads_, record, SquadField::Units,
                       static_cast<std::uint32_t>(*choices.units[slot]));
        }
    }
}

}  // namespace corvane
