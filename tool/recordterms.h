#pragma once
// The tool names records and fields, and reads and writes their values, in the same terms as
// the windows' clipboard text: ui/'s field catalog and JSON records.

#include "ui/fieldcatalog.h"
#include "ui/jsonrecords.h"
#include "ui/jsonvalue.h"
#include "ui/recordjson.h"
#include "ui/recordvalues.h"

namespace corvane::tool {

using namespace corvane::ui;

}  // namespace corvane::tool
