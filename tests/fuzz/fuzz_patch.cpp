// Reads the fuzz input as a patch and checks what the reader promises: it never throws; a
// patch with errors gives no changes; a sound patch names records inside their tables and
// values that fit, reads back to the same changes once written out as JSON, matches tables
// that hold its "from" values, and applied to them changes exactly the fields whose "to"
// differs, each to its "to".

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <tuple>
#include <vector>

#include "tool/patchreader.h"

namespace {

using namespace corvane;
using namespace corvane::tool;

void Check(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "patch invariant broken: %s\n", what);
        std::abort();
    }
}

// Where a change stands in a diff: scenarios first, then by record, then in field order.
auto DiffOrder(const Change& change) {
    const std::vector<ToolField>& fields = FieldsOf(change.field->table);
    return std::tuple(change.field->table == TableKind::Squads, change.record,
                      change.field - fields.data());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const PatchReading reading = ReadPatch(text);
    if (!reading.Sound()) {
        Check(reading.changes.empty(), "a refused patch gives no changes");
        return 0;
    }
    for (const Change& change : reading.changes) {
        Check(change.field != nullptr, "every change names a field");
        Check(change.record >= 0 && change.record < RecordCount(change.field->table),
              "every record lies within its table");
        Check(change.from <= change.field->maximum && change.to <= change.field->maximum,
              "every value fits its field");
    }

    const PatchReading again = ReadPatch(ChangesJson(reading.changes).dump());
    Check(again.Sound() && again.changes == reading.changes,
          "a patch written out as JSON reads back to the same changes");

    // Tables that hold every "from": no field appears twice and no two fields share a bit.
    TableSet before;
    for (const Change& change : reading.changes) {
        WriteValue(before, *change.field, change.record, change.from);
    }
    const PatchState unapplied = CheckPatch(reading.changes, before);
    Check(unapplied.conflicts.empty(), "tables holding each from match");

    TableSet after = before;
    ApplyChanges(reading.changes, after);
    std::vector<Change> expected;
    std::copy_if(reading.changes.begin(), reading.changes.end(), std::back_inserter(expected),
                 [](const Change& change) { return change.from != change.to; });
    std::sort(expected.begin(), expected.end(),
              [](const Change& a, const Change& b) { return DiffOrder(a) < DiffOrder(b); });
    Check(Diff(before, after) == expected, "applying changes exactly the patched fields");
    Check(unapplied.pending.size() == expected.size() &&
              unapplied.held == reading.changes.size() - expected.size(),
          "before, every entry that changes something is pending, every other one held");
    const PatchState applied = CheckPatch(reading.changes, after);
    Check(applied.conflicts.empty() && applied.pending.empty() &&
              applied.held == reading.changes.size(),
          "once applied, every entry is held");
    return 0;
}
