// apply: a patch made by 'diff --json' written into a file, all of it or nothing.

#include <ostream>

#include "tool/changewriter.h"
#include "tool/commandline.h"
#include "tool/commands.h"
#include "tool/messages.h"
#include "tool/patchreader.h"
#include "tool/toolfiles.h"

namespace corvane::tool {

int RunApply(const CommandContext& context) {
    ExpectPositional(context.args, 2, 2, "PATH and PATCH.json");
    const std::string& patchPath = context.args.positional[1];
    context.file = patchPath;
    const std::string text = ReadInputText(patchPath, "patch", context.in);
    const PatchReading patch = ReadPatch(text);
    if (!patch.Sound()) {
        ReportRefused(context.err, patchPath, patch.errors, "patch");
        return kExitUsage;
    }
    context.file = DataFile(context.args.positional[0]);
    return WriteChanges(context.file, patch.changes, context.out, context.err, context.io);
}

}  // namespace corvane::tool
