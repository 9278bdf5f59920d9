/*
 * Builds undo steps from record bytes captured around each edit, and replays them field by field.
 * Writers announce a record first, which captures its old bytes; closing a step pairs those with
 * the bytes the tables hold by then. Undo and redo first put the tables back to where the history
 * last stood still, then apply one step. The saved mark is a step number counted from the start of
 * the session, so it stays comparable when old steps are dropped.
 */
#include "model/history.h"

#include <algorithm>
#include <cstring>

namespace corvane {
namespace {

// The index is not checked: record must lie inside the table.
std::uint8_t* RecordBytes(const TableRefs& tables, TableKind table, int record) {
    const std::size_t at = static_cast<std::size_t>(record) * RecordSize(table);
    return table == TableKind::Squads ? tables.squads.data() + at : tables.scenarios.data() + at;
}

using Bytes = std::array<std::uint8_t, kScenarioRecordSize>;

// The buffer starts zeroed, so the bytes past a shorter record are equal in all copies and
// comparing whole arrays compares the records alone.
Bytes Copy(const std::uint8_t* bytes, TableKind table) {
    Bytes copy{};
    std::memcpy(copy.data(), bytes, RecordSize(table));
    return copy;
}

void Put(const TableRefs& tables, TableKind table, int record, const Bytes& bytes) {
    std::memcpy(RecordBytes(tables, table, record), bytes.data(), RecordSize(table));
}

// Writes into the tables' record the fields of to that differ from one of from, as to holds
// them: the fields a step changed, never one it left alone.
void PutChangedFields(const TableRefs& tables, TableKind table, int record,
                      std::initializer_list<const Bytes*> from, const Bytes& to) {
    std::uint8_t* bytes = RecordBytes(tables, table, record);
    for (const FieldLayout& layout : RecordFields(table)) {
        // One differing state is enough. With standing 3, before 5 and after 5, a redo must still
        // write the field, because the tables hold 3 at that point.
        const bool changed = std::any_of(from.begin(), from.end(), [&](const Bytes* other) {
            return !SameField(other->data(), to.data(), layout);
        });
        if (changed) {
            CopyField(bytes, to.data(), layout);
        }
    }
}

}  // namespace

void History::Clear() {
    steps_.clear();
    position_ = 0;
    dropped_ = 0;
    saved_ = 0;
    savedReachable_ = true;
    pending_.clear();
    stepBefore_.clear();
}

// The pointer leads into the vector, so it holds only until the vector next grows or is cleared.
History::Kept* History::Find(std::vector<Kept>& kept, TableKind table, int record) {
    const auto found = std::find_if(kept.begin(), kept.end(), [&](const Kept& k) {
        return k.table == table && k.record == record;
    });
    return found == kept.end() ? nullptr : &*found;
}

void History::NoteWrite(TableKind table, int record, const TableRefs& tables) {
    const Bytes now = Copy(RecordBytes(tables, table, record), table);
    const auto id = static_cast<std::int16_t>(record);
    // The first capture wins in both lists. If a commit turns 1 into 2 and an edit then turns 2
    // into 3, pending_ keeps 1, while stepBefore_, emptied by BeginStep, keeps 2.
    if (!Find(pending_, table, record)) {
        pending_.push_back({table, id, now});
    }
    if (!Find(stepBefore_, table, record)) {
        stepBefore_.push_back({table, id, now});
    }
}

void History::BeginStep(const WorkingCopy& before) {
    stepCopy_ = before;
    stepBefore_.clear();
}

void History::EndStep(const WorkingCopy& after, const TableRefs& tables, int group,
                      bool continues) {
    // Every record written since the history last stood still, with its three states.
    std::vector<Record> records;
    // NoteWrite enters a record in both lists, so walking pending_ also meets the records the edit
    // wrote.
    for (const Kept& kept : pending_) {
        const Kept* edited = Find(stepBefore_, kept.table, kept.record);
        Record record{kept.table, kept.record, kept.bytes, {}, {}};
        record.after = Copy(RecordBytes(tables, kept.table, kept.record), kept.table);
        // A record the edit did not write gets equal before and after states; it is still kept if
        // a rewrite since the last standstill changed it.
        record.before = edited ? edited->bytes : record.after;
        if (record.standing != record.before || record.before != record.after) {
            records.push_back(record);
        }
    }
    const bool edited = std::any_of(records.begin(), records.end(),
                                    [](const Record& r) { return r.before != r.after; });
    stepBefore_.clear();
    if (!edited && after == stepCopy_) {
        return;  // nothing changed: no step, and the rewrites stay pending
    }

    // Extending the step that ends at the saved state would change the tables without moving
    // position_, and Unsaved() would go on saying false. Such a step is therefore not continued.
    const bool savedHere = savedReachable_ && saved_ == dropped_ + position_;
    const bool nothingBetween = std::all_of(records.begin(), records.end(),
                                            [](const Record& r) { return r.standing == r.before; });
    if (continues && group != 0 && CanUndo() && !CanRedo() && !savedHere && nothingBetween &&
        steps_.back().group == group && steps_.back().after == stepCopy_) {
        // The next key of a typed search: nothing happened since the step it continues.
        Step& last = steps_.back();
        // A record the step already has gets only a new after state. Its older states stay, so one
        // undo goes back to before the first key.
        for (const Record& record : records) {
            const auto same = [&](const Record& r) {
                return r.table == record.table && r.record == record.record;
            };
            const auto found = std::find_if(last.records.begin(), last.records.end(), same);
            if (found == last.records.end()) {
                last.records.push_back(record);
            } else {
                found->after = record.after;
            }
        }
        last.after = after;
        pending_.clear();
        return;
    }

    // A new step drops the steps that could have been redone.
    steps_.erase(steps_.begin() + static_cast<std::ptrdiff_t>(position_), steps_.end());
    // With five steps made and saved, then two undone, saved_ is 5 and the position 3: the saved
    // state was among the steps just erased. A mark at or below the position survives.
    if (saved_ > dropped_ + position_) {
        savedReachable_ = false;
    }
    steps_.push_back({stepCopy_, after, std::move(records), group});
    ++position_;
    pending_.clear();
    // After the push position_ equals the number of steps, so it is above zero whenever DropOldest
    // lowers it.
    while (steps_.size() > limit_) {
        DropOldest();
    }
}

// Lowering position_ and raising dropped_ together keeps their sum, which saved_ is compared with.
// The saved state is lost only when it lies before the oldest step left; with saved_ equal to
// dropped_, undoing everything still reaches it.
void History::DropOldest() {
    steps_.pop_front();
    --position_;
    ++dropped_;
    if (saved_ < dropped_) {
        savedReachable_ = false;
    }
}

void History::RestorePending(const TableRefs& tables) {
    for (const Kept& kept : pending_) {
        Put(tables, kept.table, kept.record, kept.bytes);
    }
    pending_.clear();
}

bool History::Undo(const TableRefs& tables, WorkingCopy& copy) {
    if (!CanUndo()) {
        return false;
    }
    // This must come before the step is applied: its states assume tables as the history last left
    // them, without later rewrites.
    RestorePending(tables);
    const Step& step = steps_[--position_];
    for (const Record& record : step.records) {
        PutChangedFields(tables, record.table, record.record, {&record.after}, record.before);
        // The history stands before the step; the tables hold what they held just before
        // the edit, so what came between the steps is pending again.
        if (record.standing != record.before) {
            // No search for a duplicate is needed: RestorePending has just emptied the list and a
            // step holds each record once. The next undo or redo starts by putting these standing
            // bytes back.
            pending_.push_back({record.table, record.record, record.standing});
        }
    }
    copy = step.before;
    return true;
}

bool History::Redo(const TableRefs& tables, WorkingCopy& copy) {
    if (!CanRedo()) {
        return false;
    }
    RestorePending(tables);
    // position_ is also the index of the first undone step, so it is read before it advances.
    const Step& step = steps_[position_++];
    for (const Record& record : step.records) {
        // From where the history stood before the step, through the rewrites folded into it.
        PutChangedFields(tables, record.table, record.record, {&record.standing, &record.before},
                         record.after);
    }
    copy = step.after;
    return true;
}

void History::MarkSaved() {
    saved_ = dropped_ + position_;
    savedReachable_ = true;
}

void History::TakeField(TableKind table, int record, std::size_t field,
                        const std::uint8_t* fileRecord) {
    const FieldLayout& layout = RecordFields(table)[field];
    // Byte states take the field's bits as they lie in the file, and the working copies below take
    // the value read from them.
    const auto take = [&](Bytes& bytes) { CopyField(bytes.data(), fileRecord, layout); };
    const std::uint32_t value = ReadField(fileRecord, layout);
    for (Kept& kept : pending_) {
        if (kept.table == table && kept.record == record) {
            take(kept.bytes);
        }
    }
    for (Step& step : steps_) {
        for (Record& r : step.records) {
            if (r.table == table && r.record == record) {
                take(r.standing);
                take(r.before);
                take(r.after);
            }
        }
        step.before.TakeField(table, record, field, value);
        step.after.TakeField(table, record, field, value);
    }
}

}  // namespace corvane
