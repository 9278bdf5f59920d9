#pragma once
// Field-level changes between two sets of tables, and their two written forms: a line for
// people ("scenario 5 map: 17 -> 18") and the JSON entry that a patch holds.

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tool/recordterms.h"

namespace corvane::tool {

struct Change {
    const ToolField* field = nullptr;
    int record = 0;
    std::uint32_t from = 0;
    std::uint32_t to = 0;

    bool operator==(const Change&) const = default;
};

// Every field that differs, scenarios first, by record, in field order.
std::vector<Change> Diff(const TableSet& from, const TableSet& to);

std::string ChangeLine(const Change& change);
// {"table", "record", "field", "from", "to"}; a formation's values are its 25-cell text.
nlohmann::ordered_json ChangeJson(const Change& change);
nlohmann::ordered_json ChangesJson(const std::vector<Change>& changes);

}  // namespace corvane::tool
