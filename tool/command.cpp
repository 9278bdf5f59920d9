#include "tool/command.h"

#include "tool/toolfiles.h"

namespace corvane::tool {

TableSet CommandContext::OpenTables(const std::string& path, OpenMode mode) const {
    file = DataFile(path);
    return LoadTableSet(file, mode, io);
}

WriteTurn CommandContext::TakeWriteTurn(const std::string& path) const {
    file = DataFile(path);
    return WriteTurn(file, io, writeWait);
}

std::string CommandContext::ReadInput(std::size_t index, std::string_view kind) const {
    file = args.positional.at(index);
    return ReadInputText(file, kind, in);
}

}  // namespace corvane::tool
