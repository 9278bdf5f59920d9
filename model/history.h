#pragma once
// The undo history of an editing session. Each step is one edit of the user; it keeps the
// working copy before and after the edit and, for every table record that changed, the
// record's bytes as they were at three moments: when the history last stood still (after
// the previous step, an undo or a redo), just before the edit and just after it. Between
// two steps the session may rewrite records without an edit (a commit when the user shows
// other records, a Save); those rewrites are kept as pending changes and folded into the
// next step, so that an undo puts back exactly what the tables and the working copy held
// just before the edit, and a redo exactly what they held just after it. They write only
// the fields (model/fieldtable.h: RecordFields) the step changed; a field another program
// changed, once taken in, holds that program's value in every state kept (TakeField).
//
// Only what a step changed is kept, never a copy of a table. Past kLimit steps the oldest
// is dropped.

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

#include "data/tables.h"
#include "model/workingcopy.h"

namespace corvane {

// The two tables a history works on.
struct TableRefs {
    SquadTableBytes& squads;
    ScenarioTableBytes& scenarios;
};

class History {
public:
    static constexpr std::size_t kLimit = 10000;

    explicit History(std::size_t limit = kLimit) : limit_(limit) {}

    // Forgets every step; what the tables hold now is the saved state.
    void Clear();

    // Call before a record of the tables is written, with tables still as they are.
    void NoteWrite(TableKind table, int record, const TableRefs& tables);

    // An edit of the user: BeginStep with the working copy before it, EndStep with the one
    // after it. A step that changed nothing is none. A step of group, made with continues
    // set, right after a step of the same group with nothing in between, is taken into that
    // step (the keys of one typed search). Group 0 never continues.
    void BeginStep(const WorkingCopy& before);
    void EndStep(const WorkingCopy& after, const TableRefs& tables, int group, bool continues);

    // Undo and Redo set the tables and the working copy as they were just before or after
    // the step, writing only the fields the step changed; they return false, and change
    // nothing, when there is no step to take.
    bool Undo(const TableRefs& tables, WorkingCopy& copy);
    bool Redo(const TableRefs& tables, WorkingCopy& copy);
    bool CanUndo() const { return position_ > 0; }
    bool CanRedo() const { return position_ < steps_.size(); }

    // The saved state is where the history stands now (after a load or a Save).
    void MarkSaved();
    // A step was made since the saved state, or the saved state was undone.
    bool Unsaved() const { return !savedReachable_ || saved_ != dropped_ + position_; }

    // Another program's value of one field (RecordFields(table)[field]) was taken into the
    // tables, its bits as they lie in fileRecord: every state the history keeps of that field
    // holds it from now on, so no undo or redo puts back what it replaced, and the steps
    // that changed it change it no more (they still count as steps).
    void TakeField(TableKind table, int record, std::size_t field, const std::uint8_t* fileRecord);

    std::size_t StepCount() const { return steps_.size(); }
    // The steps done: those an undo can take back.
    std::size_t Position() const { return position_; }

private:
    struct Record {
        TableKind table;
        std::int16_t record;
        // The bytes when the history last stood still, before and after the edit.
        std::array<std::uint8_t, kScenarioRecordSize> standing{};
        std::array<std::uint8_t, kScenarioRecordSize> before{};
        std::array<std::uint8_t, kScenarioRecordSize> after{};
    };
    struct Step {
        WorkingCopy before;
        WorkingCopy after;
        std::vector<Record> records;
        int group = 0;
    };
    // A record's bytes kept while nothing is a step.
    struct Kept {
        TableKind table;
        std::int16_t record;
        std::array<std::uint8_t, kScenarioRecordSize> bytes{};
    };

    static Kept* Find(std::vector<Kept>& kept, TableKind table, int record);
    void RestorePending(const TableRefs& tables);
    void DropOldest();

    std::size_t limit_;
    std::deque<Step> steps_;
    std::size_t position_ = 0;      // steps done
    std::size_t dropped_ = 0;       // steps dropped from the front
    std::size_t saved_ = 0;         // dropped_ + position_ at the saved state
    bool savedReachable_ = true;    // false once the saved state was dropped
    std::vector<Kept> pending_;     // bytes when the history last stood still
    std::vector<Kept> stepBefore_;  // bytes before the running edit wrote them
    WorkingCopy stepCopy_;          // the working copy before the running edit
};

}  // namespace corvane
