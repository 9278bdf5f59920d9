#pragma once
// Reading back the records of 'dump --json', after a script has changed values in them.
//
// The text is one object with the arrays "scenarios" and "squads" (either may be left out).
// Each element is a record: "record" (its number) and any of its table's fields by name,
// each value as a patch holds it (a whole number, a formation's 25-cell text). The name keys
// ("map_name" and the like) are only for reading and are ignored. A field left out and a
// record left out stay as they are.

#include <string_view>

#include "ui/recordvalues.h"

namespace corvane::ui {

// Whether text is JSON rather than a sheet: its first character after blanks (and a
// byte-order mark) opens an object or an array (a patch given in the wrong place).
bool LooksLikeJsonRecords(std::string_view text);

// Never throws for any text; records with errors give no values at all. Errors, each naming
// the record: a text that is not JSON, a top-level value or key that is not the two arrays,
// a record that is not an object or has no "record", a record number outside the table or
// given earlier, a key that names no field, a key given twice, a value that does not fit.
RecordReading ReadJsonRecords(std::string_view text);

}  // namespace corvane::ui
