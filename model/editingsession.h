#pragma once
// One editing session on a data folder: both tables of ATTACK.OUT, the three name lists,
// and the working copy that a front end shows and edits.
//
// The working copy stands for three records: the shown scenario and the squad record of
// each of its two slots (or none, for a squad number the table does not hold). It holds
// every value a front end shows for them: each field's choice, both unit counts, and the
// squad being edited (the one of the selected slot) as a formation and a pose. The front
// end hands over each change as the user makes it and shows what the session holds.
//
// A commit writes the working copy into the records it came from, then follows the
// choices the user has meanwhile made; every change of which records are shown commits
// first, and Save commits and then writes the file. Each edit is one step of the undo
// history (model/history.h); showing other records and saving are none. Until a start-up
// has completed, nothing is committed, nothing is saved and nothing is a step.

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "data/datalocation.h"
#include "data/fileio.h"
#include "data/namelist.h"
#include "data/tables.h"
#include "model/fieldtable.h"
#include "model/formation.h"
#include "model/history.h"
#include "model/mappreview.h"
#include "model/squadpose.h"
#include "model/workingcopy.h"

namespace corvane {

// Every choice of a front end at once, for callers that hand over the whole working copy
// at a commit (SetChoices) rather than each change as it is made.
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

// Records of the data file that another program (or another window) changed since this
// session last loaded or saved them. At a Save, the records this session changed as well
// are listed: those would be overwritten.
struct OutsideChanges {
    int squadRecords = 0;
    int scenarioRecords = 0;
    std::vector<int> bothSquads;
    std::vector<int> bothScenarios;
    bool Any() const { return squadRecords > 0 || scenarioRecords > 0; }
};

// What the data file holds now against what this session last loaded or saved.
enum class FileState { Same, Changed, Unreadable };

class EditingSession {
public:
    explicit EditingSession(FileIo& io = SystemFileIo());

    // Start-up: the data file is folder joined with fileName (folder empty: the current
    // directory), each name found in another case when missing (data/datalocation.h; two
    // such entries fail as FileNotFound with both in the details). Loads both tables, then
    // the music, ENTD and map lists from folder's lists/, then shows scenario 0 with its
    // first slot. Throws IoError at the first failed step (codes in data/ioerror.h); what
    // was loaded before it stays loaded, and the session stays not started: it commits and
    // saves nothing.
    void Start(const std::string& folder, const std::string& fileName = kDataFileName);
    bool StartedUp() const { return started_; }
    const std::string& DataPath() const { return dataPath_; }

    const SquadTableBytes& Squads() const { return squads_; }
    const ScenarioTableBytes& Scenarios() const { return scenarios_; }
    const NameLists& Names() const { return names_; }

    // The working copy.
    const WorkingCopy& Working() const { return copy_; }
    int ScenarioIndex() const { return copy_.scenario; }
    int SquadSlot() const { return copy_.slot; }
    // The squad record slot 0 or 1 stands for, or kNoSquadRecord.
    int SquadRecord(int slot) const;
    // The shown scenario's stored value of a field.
    std::uint32_t Stored(ScenarioField field) const;
    // The allowed number of units stored for a slot's squad, none when it names no record.
    std::optional<int> StoredUnits(int slot) const;
    // What the front end shows: the value chosen, or else the one stored.
    std::uint32_t Shown(ScenarioField field) const;
    std::optional<int> ShownUnits(int slot) const;

    // The squad being edited; empty and at (0, 0) while its slot names no record.
    bool SlotHasRecord() const { return SquadRecord(copy_.slot) != kNoSquadRecord; }
    const Formation& EditedFormation() const { return copy_.formation; }
    SquadPose EditedPose() const { return copy_.Pose(); }
    // The loaded record's mask as 32 "0"/"1" characters, empty when there is none.
    std::string FormationBits() const;
    Formation PlacedFormation() const { return copy_.formation.Turned(copy_.pose[2]); }
    PreviewCells Preview() const { return PlaceOnPreview(copy_.formation, EditedPose()); }
    char16_t Arrow() const { return FacingArrow(EditedPose()); }

    // The user's edits, each one step of the history. Editing the squad does nothing while
    // the slot names no record.
    void ToggleCell(int row, int column);
    void Move(SquadMove move);
    // A field's value chosen in the front end. Choosing a squad number also commits and
    // then edits that slot's squad, as choosing the slot does. continuesTypedSearch: the
    // choice is the next key of a typed search in the same list, and joins its step.
    void Choose(ScenarioField field, std::uint32_t value, bool continuesTypedSearch = false);
    void ChooseUnits(int slot, int units, bool continuesTypedSearch = false);

    // Showing other records: commits, then shows the scenario with its first slot, or edits
    // the squad of slot 0 or 1. Neither is a step.
    void ChooseScenario(int scenario);
    void ChooseSlot(int slot);

    // The history: undo and redo put back the tables and the working copy as they were
    // before and after the step, and return false when there is none.
    bool Undo();
    bool Redo();
    bool CanUndo() const { return history_.CanUndo(); }
    bool CanRedo() const { return history_.CanRedo(); }
    // A step was made since the last load or Save and not undone, or a saved step undone.
    bool Unsaved() const { return started_ && history_.Unsaved(); }
    const History& Steps() const { return history_; }

    // The commit: writes the squad being edited into its record, the choices into the shown
    // scenario and the unit counts into both slots' records (slot 1 last, so it wins when
    // both name one record), then re-anchors the working copy to the chosen squads. Nothing
    // before a completed start-up. A commit is no step.
    void Commit();

    // The working copy's choices replaced at once by choices (a field without a value
    // keeps its stored value), as one whole front end hands them over; no step.
    void SetChoices(const ScenarioChoices& choices);
    // SetChoices, then as Commit (a squad field without a value then names no record), and
    // the working copy stands for choices.scenario.
    void Commit(const ScenarioChoices& choices);
    // Commit(choices), then shows choices.scenario with its first slot.
    void ChooseScenario(const ScenarioChoices& choices);
    // Commit(choices), then edits the squad of slot 0 or 1.
    void ChooseSlot(const ScenarioChoices& choices, int slot);
    // Whether to overwrite the records both someone else and this session changed; asked
    // only when there are.
    using ConfirmOverwrite = std::function<bool(const OutsideChanges& changes)>;

    // Commits, then writes both tables into the data file: WriteFile.
    bool Save(const ConfirmOverwrite& confirm = {});
    bool Save(const ScenarioChoices& choices, const ConfirmOverwrite& confirm = {});
    // Writes both tables into the data file (data/tables.h: SaveTables); nothing before a
    // completed start-up. It first reads the regions back: records that someone else
    // changed and this session did not are taken into the tables (and the working copy
    // shows them); when records were changed by both, confirm decides, and without one
    // nothing is written nor taken in. Returns whether it wrote. Save is no step and keeps
    // the history. Throws IoError; the tables stay as they are, so it may be tried again.
    bool WriteFile(const ConfirmOverwrite& confirm = {});

    // Whether the data file holds records that differ both from what this session last
    // loaded or saved and from what it holds now (as CheckOutsideChanges counts them): what
    // another program wrote. Bytes outside the regions are never read. A file that cannot
    // be read is Unreadable. digest, when given, is set to a hash of the regions read, to
    // tell one outside change from the next. Nothing before a completed start-up (Same).
    FileState CheckFile(std::uint64_t* digest = nullptr) const;
    // Loads both tables again from the data file and shows the same scenario and slot;
    // the history starts afresh. Throws IoError as Start does; the tables then stay as
    // they were. Nothing before a completed start-up.
    void Reload();

    // Reads both regions of the data file again and counts the records that differ both
    // from what this session last loaded or saved and from what it holds now: what someone
    // else wrote meanwhile, which a Save takes in or asks about. Bytes outside the regions are
    // never looked at. Throws IoError when the regions cannot be read (a file that ends
    // before them: FileTooShort, as WriteFile would), so nothing is written unchecked.
    // Nothing before a completed start-up.
    OutsideChanges CheckOutsideChanges() const;

private:
    template <class Edit>
    void Step(int group, bool continues, Edit edit);
    TableRefs Tables() { return {squads_, scenarios_}; }
    void NoteWrite(TableKind table, int record) { history_.NoteWrite(table, record, Tables()); }
    void ShowScenario(int scenario);
    void SelectSlot(int slot);
    void ReloadSquad();
    void CommitSquad();
    void CommitScenario();
    void CommitUnits();
    void TakeIn(const SquadTableBytes& fileSquads, const ScenarioTableBytes& fileScenarios);

    FileIo& io_;
    bool started_ = false;
    std::string dataPath_;
    SquadTableBytes squads_{};
    ScenarioTableBytes scenarios_{};
    // The regions as the file held them when last loaded or saved.
    SquadTableBytes loadedSquads_{};
    ScenarioTableBytes loadedScenarios_{};
    NameLists names_;

    WorkingCopy copy_;
    History history_;
};

// The squad record a stored squad number stands for: itself while the table holds it (0
// included), kNoSquadRecord above.
int SquadRecordFor(std::uint32_t squadNumber);

}  // namespace corvane
