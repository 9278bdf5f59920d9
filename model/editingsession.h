#pragma once
// One editing session on a data folder: both tables of ATTACK.OUT, the three name lists,
// and the working copy that a front end shows and edits.
//
// The working copy stands for three records: the shown scenario and the squad record of
// each of its two slots (or none, for a squad number the table does not hold). The squad
// being edited is the one of the selected slot, held as a formation and a pose until the
// commit. A commit writes the working copy into the records it came from, then follows the
// choices the user has meanwhile made; every change of which records are shown commits
// first, and Save commits and then writes the file. Until a start-up has completed, nothing
// is committed and nothing is saved.

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "data/fileio.h"
#include "data/tables.h"
#include "model/fieldtable.h"
#include "model/formation.h"
#include "model/mappreview.h"
#include "model/squadpose.h"

namespace corvane {

struct NameLists {
    std::vector<std::string> music;
    std::vector<std::string> entd;
    std::vector<std::string> maps;
};

// What the user has chosen in the front end at the moment of a commit.
struct ScenarioChoices {
    // A field's chosen value, or none where the front end shows no choice for it: the
    // stored value is kept. The remove-object flags are 0 or 1; first_squad and
    // second_squad also say which squad record each slot stands for after the commit.
    std::array<std::optional<std::uint32_t>, kScenarioFieldCount> fields{};
    // The allowed number of units chosen for each slot's squad, or none.
    std::array<std::optional<int>, 2> units{};
    // The scenario the user has chosen to show.
    int scenario = 0;

    std::optional<std::uint32_t>& operator[](ScenarioField field) {
        return fields[static_cast<std::size_t>(field)];
    }
    const std::optional<std::uint32_t>& operator[](ScenarioField field) const {
        return fields[static_cast<std::size_t>(field)];
    }
};

inline constexpr int kNoSquadRecord = -1;

// Records of the data file that another program (or another window) changed since this
// session last loaded or saved them.
struct OutsideChanges {
    int squadRecords = 0;
    int scenarioRecords = 0;
    bool Any() const { return squadRecords > 0 || scenarioRecords > 0; }
};

class EditingSession {
public:
    explicit EditingSession(FileIo& io = SystemFileIo());

    // Start-up: the data file is folder joined with fileName (folder empty: the current
    // directory). Loads both tables, then the music, ENTD and map lists from folder's
    // lists/, then shows scenario 0 with its first slot. Throws IoError at the first failed
    // step (codes in data/ioerror.h); what was loaded before it stays loaded, and the
    // session stays not started: it commits and saves nothing.
    void Start(const std::string& folder, const std::string& fileName = "ATTACK.OUT");
    bool StartedUp() const { return started_; }
    const std::string& DataPath() const { return dataPath_; }

    const SquadTableBytes& Squads() const { return squads_; }
    const ScenarioTableBytes& Scenarios() const { return scenarios_; }
    const NameLists& Names() const { return names_; }

    // The working copy.
    int ScenarioIndex() const { return scenario_; }
    int SquadSlot() const { return slot_; }
    // The squad record slot 0 or 1 stands for, or kNoSquadRecord.
    int SquadRecord(int slot) const;
    // The shown scenario's stored value of a field.
    std::uint32_t Stored(ScenarioField field) const;
    // The allowed number of units stored for a slot's squad, none when it names no record.
    std::optional<int> StoredUnits(int slot) const;

    // The squad being edited; empty and at (0, 0) while its slot names no record.
    bool SlotHasRecord() const { return SquadRecord(slot_) != kNoSquadRecord; }
    const Formation& EditedFormation() const { return formation_; }
    const SquadPose& EditedPose() const { return pose_; }
    // The loaded record's mask as 32 "0"/"1" characters, empty when there is none.
    const std::string& FormationBits() const { return formationBits_; }
    Formation PlacedFormation() const { return formation_.Turned(pose_.rotation); }
    PreviewCells Preview() const { return PlaceOnPreview(formation_, pose_); }
    char16_t Arrow() const { return FacingArrow(pose_); }

    // Editing the squad; nothing happens while the slot names no record.
    void ToggleCell(int row, int column);
    void Move(SquadMove move);

    // The commit: writes the squad being edited into its record, the choices into the shown
    // scenario and the unit counts into both slots' records (slot 1 last, so it wins when
    // both name one record), then re-anchors the working copy to the chosen squads and
    // scenario. Nothing before a completed start-up.
    void Commit(const ScenarioChoices& choices);
    // Commits, then shows choices.scenario with its first slot.
    void ChooseScenario(const ScenarioChoices& choices);
    // Commits, then edits the squad of slot 0 or 1.
    void ChooseSlot(const ScenarioChoices& choices, int slot);
    // Whether to overwrite the records someone else changed; asked only when there are.
    using ConfirmOverwrite = std::function<bool(const OutsideChanges& changes)>;

    // Commits, then writes both tables into the data file: WriteFile.
    bool Save(const ScenarioChoices& choices, const ConfirmOverwrite& confirm = {});
    // Writes both tables into the data file (data/tables.h: SaveTables); nothing before a
    // completed start-up. It first reads the regions back (CheckOutsideChanges): when
    // someone else changed records, confirm decides, and without one nothing is written.
    // Returns whether it wrote. Throws IoError; the tables stay as they are, so it may be
    // tried again.
    bool WriteFile(const ConfirmOverwrite& confirm = {});

    // Reads both regions of the data file again and counts the records that differ both
    // from what this session last loaded or saved and from what it holds now: what someone
    // else wrote meanwhile, which a Save would overwrite. Bytes outside the regions are
    // never looked at. Throws IoError when the regions cannot be read (a file that ends
    // before them: FileTooShort, as WriteFile would), so nothing is written unchecked.
    // Nothing before a completed start-up.
    OutsideChanges CheckOutsideChanges() const;

private:
    void ShowScenario(int scenario);
    void SelectSlot(int slot);
    void ReloadSquad();
    void CommitSquad();
    void CommitScenario(const ScenarioChoices& choices);
    void CommitUnits(const ScenarioChoices& choices);

    FileIo& io_;
    bool started_ = false;
    std::string dataPath_;
    SquadTableBytes squads_{};
    ScenarioTableBytes scenarios_{};
    // The regions as the file held them when last loaded or saved.
    SquadTableBytes loadedSquads_{};
    ScenarioTableBytes loadedScenarios_{};
    NameLists names_;

    int scenario_ = 0;
    std::array<int, 2> squadRecords_{};
    int slot_ = 0;
    Formation formation_;
    SquadPose pose_;
    std::string formationBits_;
};

// The squad record a stored squad number stands for: itself while the table holds it (0
// included), kNoSquadRecord above.
int SquadRecordFor(std::uint32_t squadNumber);

}  // namespace corvane
