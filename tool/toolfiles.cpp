#include "tool/toolfiles.h"

#include <filesystem>
#include <istream>
#include <ostream>
#include <string_view>

#include "data/namelist.h"
#include "data/tables.h"
#include "tool/messages.h"

namespace corvane::tool {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kDataFileName = "ATTACK.OUT";

}  // namespace

std::string DataFile(const std::string& path) {
    if (path.empty()) {
        return std::string(kDataFileName);
    }
    std::error_code error;
    if (fs::is_directory(path, error)) {
        return (fs::path(path) / kDataFileName).string();
    }
    return path;
}

TableSet LoadTableSet(const std::string& path, OpenMode mode, FileIo& io) {
    TableSet tables;
    LoadTables(path, tables.squads, tables.scenarios, io, mode);
    return tables;
}

NameLists LoadNamesBeside(const std::string& dataFile, FileIo& io, std::ostream& err) {
    NameLists names;
    const fs::path folder = fs::path(dataFile).parent_path() / "lists";
    std::error_code error;
    if (!fs::is_directory(folder, error)) {
        return names;
    }
    const struct {
        const char* file;
        std::size_t count;
        std::vector<std::string> NameLists::*list;
    } lists[] = {
        {"music.lst", kMusicNameCount, &NameLists::music},
        {"entd.lst", kEntdNameCount, &NameLists::entd},
        {"maps.lst", kMapNameCount, &NameLists::maps},
    };
    for (const auto& list : lists) {
        const std::string path = (folder / list.file).string();
        try {
            names.*list.list = LoadNameList(path, list.count, io, OpenMode::ReadOnly);
        } catch (const IoError& failure) {
            err << kProgram << ": warning: " << (failure.path().empty() ? path : failure.path())
                << ": " << WithFullStop(failure.message()) << " Its names are left out.\n";
        }
    }
    return names;
}

std::string ReadInputText(const std::string& path, std::istream& in, FileIo& io) {
    if (path == "-") {
        std::string text;
        char chunk[65536];
        while (in.read(chunk, sizeof chunk) || in.gcount() > 0) {
            text.append(chunk, static_cast<std::size_t>(in.gcount()));
        }
        return text;
    }
    CheckedFile file(io, path, OpenMode::ReadOnly);
    std::string text(static_cast<std::size_t>(file.Size()), '\0');
    text.resize(file.ReadUpTo(reinterpret_cast<std::uint8_t*>(text.data()), text.size()));
    file.Close();
    return text;
}

}  // namespace corvane::tool
