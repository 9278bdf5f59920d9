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
#include <bitset>
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "data/datalocation.h"
#include "data/fileio.h"
#include "data/namelist.h"
#include "data/tables.h"
#include "data/writeturn.h"
#include "model/fieldtable.h"
#include "model/formation.h"
#include "model/history.h"
#include "model/mappreview.h"
#include "model/squadpose.h"
#include "model/tablemerge.h"
#include "model/workingcopy.h"

namespace corvane {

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
    // saves nothing, and its working copy is blank (below), whatever it showed before.
    void Start(const std::string& folder, const std::string& fileName = kDataFileName);
    bool StartedUp() const { return started_; }
    const std::string& DataPath() const { return dataPath_; }

    const SquadTableBytes& Squads() const { return tables_.squads; }
    const ScenarioTableBytes& Scenarios() const { return tables_.scenarios; }
    const NameLists& Names() const { return names_; }

    // The working copy. Before a completed start-up it is blank: scenario 0, no slot
    // selected (SquadSlot -1), no squad record in either slot and every value 0.
    const WorkingCopy& Working() const { return copy_; }
    int ScenarioIndex() const { return copy_.scenario; }
    int SquadSlot() const { return started_ ? copy_.slot : -1; }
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
    // Values written into one record as one step: the shown scenario's (table Scenarios)
    // or the edited squad's (Squads), each value for the field at its place in
    // RecordFields(table) and at most that field's maximum. Commits first, then shows the
    // records again as they now are (new squad numbers edit the squads they name). Nothing
    // when the slot names no squad record. A squad's mask bits 25 to 31 given here are kept
    // as given, as another program's are (see Commit).
    void WriteRecord(TableKind table,
                     const std::vector<std::pair<std::size_t, std::uint32_t>>& values);

    // Showing other records: commits, then shows the scenario with its first slot, or edits
    // the squad of slot 0 or 1. Neither is a step.
    void ChooseScenario(int scenario);
    void ChooseSlot(int slot);

    // The history: undo and redo put back the fields each step changed, in the tables and
    // the working copy, as they were before and after the step; a field another program
    // changed since (taken in by a Save or a quiet take-in) keeps that program's value.
    // They return false when there is no step.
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
    // before a completed start-up. A commit is no step. The squad's mask is written whole,
    // bits 25 to 31 clear, but where those bits are another program's, taken in since the
    // start-up (by a Save, quietly or by Reload): they stay as taken in until the user
    // edits that squad's formation after they came.
    void Commit();

    // Whether to overwrite the fields that both another program and this session changed,
    // to different values, given those not yet answered for in this Save (in TableMerge's
    // order); asked only when there are such fields.
    using ConfirmOverwrite = std::function<bool(const std::vector<FieldPlace>& fields)>;

    // Commits, then writes both tables into the data file: WriteFile.
    bool Save(const ConfirmOverwrite& confirm = {});
    // Writes both tables into the data file (data/writeturn.h, as SaveTables); nothing before a
    // completed start-up. It first reads the regions back and compares them field by field
    // (model/tablemerge.h): the fields another program changed and this session did not are
    // taken into the tables (and the working copy shows them); when fields were changed by
    // both to different values, confirm decides, and without a yes nothing is written nor
    // taken in. The file is read again after each answer: another program's write that
    // came meanwhile is asked about only for fields both changed and not answered for yet.
    // Overwriting writes this session's value of those fields and takes in every other
    // field the other program changed. Returns whether it wrote. Save is no step and keeps
    // the history. Throws IoError (a file that ends before the regions: FileTooShort): when
    // reading fails nothing is taken in; when writing fails what was taken in stays taken
    // in and every edit stays, so it may be tried again.
    bool WriteFile(const ConfirmOverwrite& confirm = {});
    // The final read-back, its comparison and the write are one writer's turn
    // (data/writeturn.h), taken only after every question was answered; a Save that does
    // not get its turn within wait fails with FileLocked, writing nothing. The default is
    // the program's wait (kWriteTurnWait).
    void SetWriteWait(std::chrono::milliseconds wait) { writeWait_ = wait; }

    // Reads both regions of the data file and compares them with what this session last
    // loaded or saved and what it holds now. Bytes outside the regions are never looked at.
    // Throws IoError as WriteFile does. Before a completed start-up: nothing outside.
    TableMerge CompareWithFile() const;
    // Whether the data file holds another program's change (CompareWithFile). A file that
    // cannot be read is Unreadable. Nothing before a completed start-up (Same).
    FileState CheckFile() const;
    // Takes in quietly what another program wrote, with nothing unsaved: commits, then
    // takes every field the file changed into the tables, as a Save does, and the file's
    // value also where both changed it. The history stays, and keeps the taken values
    // (Undo). Returns whether anything was taken in. Throws IoError as WriteFile does, with
    // nothing taken in. Nothing before a completed start-up.
    bool TakeInOutsideChanges();
    // Loads both tables again from the data file, giving up this session's edits, and shows
    // the same scenario and slot; the history starts afresh. Mask bits 25 to 31 that
    // another program changed count as taken in (see Commit). Throws IoError as Start does;
    // the tables then stay as they were. Nothing before a completed start-up.
    void Reload();

private:
    template <class Edit>
    void Step(int group, bool continues, Edit edit);
    TableRefs Tables() { return {tables_.squads, tables_.scenarios}; }
    void NoteWrite(TableKind table, int record) { history_.NoteWrite(table, record, Tables()); }
    void ShowScenario(int scenario);
    void SelectSlot(int slot);
    void ReloadSquad();
    void CommitSquad();
    void CommitScenario();
    void CommitUnits();
    TableSet ReadFileTables() const;
    void TakeIn(const TableMerge& merge, bool conflictsToo);
    void NoteHighBitsTakenIn(const FieldPlace& place);

    FileIo& io_;
    std::chrono::milliseconds writeWait_ = kWriteTurnWait;
    bool started_ = false;
    std::string dataPath_;
    TableSet tables_;
    // The regions as the file held them when last loaded or saved, and as this session
    // last tried to write them (a Save that stopped half-way may have written them in part).
    TableSet loaded_;
    TableSet written_;
    NameLists names_;
    // The squads whose mask bits 25 to 31 another program wrote and this session took in.
    std::bitset<kSquadRecordCount> highBitsTakenIn_;

    WorkingCopy copy_;
    History history_;
};

// The squad record a stored squad number stands for: itself while the table holds it (0
// included), kNoSquadRecord above.
int SquadRecordFor(std::uint32_t squadNumber);

}  // namespace corvane
