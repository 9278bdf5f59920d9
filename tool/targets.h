#pragma once
// What a command line names inside the tables: a record, a range of records, a field.

#include <optional>
#include <string>
#include <string_view>

#include "tool/recordterms.h"
#include "tool/tabledump.h"

namespace corvane::tool {

// A record number from 0 to last, in decimal or 0x hexadecimal, or nothing.
std::optional<int> RecordNumber(std::string_view text, int last);

// "A-B" or "N" of the option --scenarios or --squads; throws UsageError otherwise.
RecordRange ParseRange(const std::string& option, const std::string& text, TableKind table);

struct Target {
    const ToolField* field;
    int record;
};

// "scenario|squad N FIELD" of get and set; throws UsageError naming what is wrong.
Target ParseTarget(const std::string& tableName, const std::string& recordText,
                   const std::string& fieldName);

}  // namespace corvane::tool
