/*
 * Works out which fields another program changed, from four states of both tables: last loaded,
 * last tried to write, held now and read from the file. The constructor does the comparing and
 * fills two lists in one order, scenarios before squads: outside changes and, as a subset,
 * conflicts. Later queries only read these.
 */
#include "model/tablemerge.h"

#include <algorithm>
#include <cstring>
#include <iomanip>
#include <sstream>

namespace corvane {
namespace {

// A commit may clear these bits with no user edit, so a difference from the loaded value proves no
// choice worth asking about.
bool IsRewrittenWithoutEdit(TableKind table, std::size_t field) {
    return table == TableKind::Squads &&
           field == static_cast<std::size_t>(SquadField::MaskHighBits);
}

}  // namespace

// The index is not checked: it must lie within the table.
const std::uint8_t* TableSet::Record(TableKind table, int record) const {
    const std::size_t at = static_cast<std::size_t>(record) * RecordSize(table);
    return table == TableKind::Squads ? squads.data() + at : scenarios.data() + at;
}

std::uint8_t* TableSet::Record(TableKind table, int record) {
    const std::size_t at = static_cast<std::size_t>(record) * RecordSize(table);
    return table == TableKind::Squads ? squads.data() + at : scenarios.data() + at;
}

std::string FieldPlace::Name() const {
    return RecordName() + ' ' + std::string(Layout().name);
}

std::string FieldPlace::RecordName() const {
    std::ostringstream name;
    // Three hex digits: squad record 26 gives "squad 01A".
    name << (table == TableKind::Squads ? "squad " : "scenario ") << std::uppercase << std::hex
         << std::setw(3) << std::setfill('0') << record;
    return name.str();
}

TableMerge::TableMerge(const TableSet& base, const TableSet& written, const TableSet& current,
                       const TableSet& file)
    : file_(file) {
    for (const TableKind table : {TableKind::Scenarios, TableKind::Squads}) {
        const std::size_t size = RecordSize(table);
        const std::size_t count =
            table == TableKind::Squads ? kSquadRecordCount : kScenarioRecordCount;
        const std::span<const FieldLayout> fields = RecordFields(table);
        for (int record = 0; record < static_cast<int>(count); ++record) {
            const std::uint8_t* theirs = file.Record(table, record);
            const std::uint8_t* loaded = base.Record(table, record);
            const std::uint8_t* mine = current.Record(table, record);
            if (std::memcmp(theirs, loaded, size) == 0 || std::memcmp(theirs, mine, size) == 0) {
                continue;  // nothing of this record is the other program's
            }
            const std::uint8_t* tried = written.Record(table, record);
            for (std::size_t field = 0; field < fields.size(); ++field) {
                const FieldLayout& layout = fields[field];
                // A value matching the last tried write came from this session's own interrupted
                // save, not from another program.
                if (SameField(theirs, loaded, layout) || SameField(theirs, mine, layout) ||
                    SameField(theirs, tried, layout)) {
                    continue;
                }
                outside_.push_back({table, record, field});
                // Loaded 5, held 7, file 9 is a conflict; with 5 still held it is only an outside
                // change.
                if (!IsRewrittenWithoutEdit(table, field) && !SameField(mine, loaded, layout)) {
                    conflicts_.push_back(outside_.back());
                }
            }
        }
    }
}

bool TableMerge::IsConflict(const FieldPlace& place) const {
    return std::find(conflicts_.begin(), conflicts_.end(), place) != conflicts_.end();
}

}  // namespace corvane
