#include "data/datalocation.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <vector>

#include "data/filesystempath.h"
#include "data/ioerror.h"
#include "data/pathprobe.h"

namespace corvane {
namespace {

namespace fs = std::filesystem;

constexpr char kListsFolderName[] = "lists";

std::string Join(const std::string& folder, const std::string& name) {
    return PathText(FileSystemPath(folder) / FileSystemPath(name));
}

bool EndsInSeparator(const std::string& path) {
#ifdef _WIN32
    return !path.empty() && (path.back() == '/' || path.back() == '\\');
#else
    return !path.empty() && path.back() == '/';
#endif
}

bool EqualIgnoringAsciiCase(const std::string& a, const std::string& b) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [&](char x, char y) { return lower(x) == lower(y); });
}

// name in folder: the exact name when it exists (or its folder cannot be listed), else the
// single entry whose name matches it ignoring case. Several such entries are a clash, and
// the exact name stays, so that opening it reports the missing file.
LocatedFile Locate(const std::string& folder, const std::string& name) {
    LocatedFile file{Join(folder, name), {}};
    if (ProbePath(file.path) != PathKind::Missing) {
        return file;
    }
    std::vector<std::string> matches;
    std::error_code error;
    fs::directory_iterator entries(FileSystemPath(folder.empty() ? "." : folder), error);
    for (; !error && entries != fs::directory_iterator(); entries.increment(error)) {
        const std::string entryName = PathText(entries->path().filename());
        if (EqualIgnoringAsciiCase(entryName, name)) {
            matches.push_back(entryName);
        }
    }
    std::sort(matches.begin(), matches.end());
    if (matches.size() == 1) {
        file.path = Join(folder, matches.front());
    } else if (matches.size() > 1) {
        file.clash =
            "More than one entry of the folder matches the name " + name + " ignoring case:";
        for (const std::string& match : matches) {
            // Appended apart: GCC 12 at -O3 reports a false overlap for "\n" + text.
            file.clash += '\n';
            file.clash += Join(folder, match);
        }
    }
    return file;
}

// A list file in the lists folder; a clash of the folder's own name is the clash of each list.
LocatedFile LocateList(const LocatedFile& listsFolder, const std::string& name) {
    LocatedFile file = Locate(listsFolder.path, name);
    if (!listsFolder.clash.empty()) {
        file.clash = listsFolder.clash;
    }
    return file;
}

}  // namespace

void ThrowIfClash(const LocatedFile& file) {
    if (!file.clash.empty()) {
        throw IoError(IoStatus::Failed(IoErrorKind::FileNotFound), file.path, file.clash);
    }
}

DataLocation DataLocation::Of(const std::string& path) {
    const PathKind kind = ProbePath(path.empty() ? "." : path);
    if (path.empty() || kind == PathKind::Folder || EndsInSeparator(path)) {
        DataLocation location = InFolder(path);
        location.kind_ = kind == PathKind::Folder ? Kind::Folder : Kind::Neither;
        return location;
    }
    DataLocation location;
    location.kind_ = kind == PathKind::RegularFile ? Kind::File : Kind::Neither;
    location.folder_ = PathText(FileSystemPath(path).parent_path());
    location.dataFile_.path = path;
    location.LocateLists();
    return location;
}

DataLocation DataLocation::InFolder(const std::string& folder, const std::string& fileName) {
    DataLocation location;
    location.kind_ = Kind::Folder;
    location.folder_ = folder;
    location.dataFile_ = Locate(folder, fileName);
    location.LocateLists();
    return location;
}

std::string DataLocation::fileName() const {
    return PathText(FileSystemPath(dataFile_.path).filename());
}

void DataLocation::LocateLists() {
    listsFolder_ = Locate(folder_, kListsFolderName);
    hasListsFolder_ =
        !listsFolder_.clash.empty() || ProbePath(listsFolder_.path) == PathKind::Folder;
    musicList_ = LocateList(listsFolder_, "music.lst");
    entdList_ = LocateList(listsFolder_, "entd.lst");
    mapList_ = LocateList(listsFolder_, "maps.lst");
}

}  // namespace corvane
