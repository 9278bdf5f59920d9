// diff: the fields that differ between the tables of two files.

#include <ostream>

#include "tool/commandline.h"
#include "tool/commands.h"
#include "tool/tablediff.h"
#include "tool/toolfiles.h"

namespace corvane::tool {

int RunDiff(const CommandContext& context) {
    ExpectPositional(context.args, 2, 2, "two paths, A and B");
    TableSet tables[2];
    for (std::size_t k = 0; k < 2; ++k) {
        context.file = DataFile(context.args.positional[k]);
        tables[k] = LoadTableSet(context.file, OpenMode::ReadOnly, context.io);
    }
    const std::vector<Change> changes = Diff(tables[0], tables[1]);
    if (context.args.Has("--json")) {
        context.out << ChangesJson(changes).dump(2) << '\n';
    } else {
        for (const Change& change : changes) {
            context.out << ChangeLine(change) << '\n';
        }
    }
    return changes.empty() ? kExitDone : kExitDiffer;
}

}  // namespace corvane::tool
