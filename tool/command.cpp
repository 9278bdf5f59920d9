#include "tool/command.h"

#include "tool/toolfiles.h"

namespace corvane::tool {

TableSet CommandContext::OpenTables(const std::string& path, OpenMode mode) const {
    file = DataFile(path);
    return LoadTableSet(file, mode, io);
}

}  // namespace corvane::tool
