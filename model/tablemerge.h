#pragma once
// The three-way comparison of the tables when another program writes the same data file:
// what this session last loaded or saved (the base), what it holds now, and what the file
// holds. It compares field by field (model/fieldtable.h: RecordFields, the preserved bytes
// being fields of their own), so two programs that change different fields of one record
// never collide.
//
// A field of the file that differs from the base, from what the session holds and from
// what the session last tried to write (a Save that stopped half-way leaves the session's
// own bytes in the file) is another program's change. It is a conflict when the session
// changed that field too, to another value; otherwise the session takes it in. The high
// bits of a squad's mask are never the session's change: only a commit rewrites them,
// without an edit, so the other program's value of them is always taken in.

#include <cstdint>
#include <string>
#include <vector>

#include "data/tables.h"
#include "model/fieldtable.h"

namespace corvane {

// Both tables as bytes.
struct TableSet {
    SquadTableBytes squads{};
    ScenarioTableBytes scenarios{};

    const std::uint8_t* Record(TableKind table, int record) const;
    std::uint8_t* Record(TableKind table, int record);
    bool operator==(const TableSet&) const = default;
};

// One field of one record; field indexes RecordFields(table).
struct FieldPlace {
    TableKind table;
    int record;
    std::size_t field;

    const FieldLayout& Layout() const { return RecordFields(table)[field]; }
    // As corvane-tables names it, the record in the window's hexadecimal:
    // "scenario 005 map", "squad 1F4 x".
    std::string Name() const;
    // The record alone: "scenario 005", "squad 1F4".
    std::string RecordName() const;
    bool operator==(const FieldPlace&) const = default;
};

class TableMerge {
public:
    // base: what the session last loaded or saved; written: what it last tried to write
    // (the base when every Save went through); current: what it holds now; file: what the
    // file holds.
    TableMerge(const TableSet& base, const TableSet& written, const TableSet& current,
               const TableSet& file);

    // The other program's changes, in table order (scenarios first, then squads).
    const std::vector<FieldPlace>& Outside() const { return outside_; }
    // Those the session changed as well, to other values.
    const std::vector<FieldPlace>& Conflicts() const { return conflicts_; }
    bool Any() const { return !outside_.empty(); }
    bool IsConflict(const FieldPlace& place) const;

    const TableSet& File() const { return file_; }

private:
    std::vector<FieldPlace> outside_;
    std::vector<FieldPlace> conflicts_;
    TableSet file_;
};

}  // namespace corvane
