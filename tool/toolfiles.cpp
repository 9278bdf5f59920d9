/*
 * Gets a command its inputs: the path of the data file, the tables in it, the name lists beside it
 * and the text of a patch or sheet. Failures differ in weight: trouble with the tables or the
 * input text ends in an exception, while missing names become warnings on err. The input text is
 * gathered in memory under a byte limit.
 */
#include "tool/toolfiles.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <istream>
#include <memory>
#include <ostream>
#include <string_view>

#include "data/datalocation.h"
#include "data/filesystempath.h"
#include "data/namelist.h"
#include "data/systemerror.h"
#include "data/tables.h"
#include "tool/arguments.h"
#include "tool/messages.h"

namespace corvane::tool {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t kInputByteLimit = std::size_t{64} << 20;

}  // namespace

std::string DataFile(const std::string& path) {
    const LocatedFile file = DataLocation::Of(path).dataFile();
    // Checked before the path is handed out, so a name that two entries match never reaches a
    // caller as if it were settled.
    ThrowIfClash(file);
    return file.path;
}

TableSet LoadTableSet(const std::string& path, OpenMode mode, FileIo& io) {
    TableSet tables;
    LoadTables(path, tables.squads, tables.scenarios, io, mode);
    return tables;
}

NameLists LoadNamesBeside(const std::string& dataFile, FileIo& io, std::ostream& err) {
    NameLists names;
    const DataLocation location = DataLocation::Of(dataFile);
    if (!location.hasListsFolder()) {
        err << kProgram << ": warning: " << location.listsFolder().path
            << ": Folder not found. Names are left out.\n";
        return names;
    }
    LoadNameLists(location, names, io, OpenMode::ReadOnly, [&](const IoError& failure) {
        err << kProgram << ": warning: " << failure.path() << ": "
            << WithFullStop(failure.message()) << " Its names are left out.\n";
        if (!failure.details().empty()) {
            err << failure.details() << '\n';
        }
    });
    return names;
}

std::string ReadInputText(const std::string& path, std::string_view kind, std::istream& in) {
    std::string text;
    // Called before each append, so text never grows past the limit. Exactly 64 MiB still passes;
    // one byte more throws.
    const auto grow = [&](std::size_t more) {
        if (text.size() + more > kInputByteLimit) {
            throw UsageError((path == "-" ? std::string("standard input") : path) +
                             " holds more than 64 MiB: no " + std::string(kind) + " is that long");
        }
    };
    char chunk[65536];
    if (path == "-") {
        // A last block shorter than chunk makes read fail although bytes arrived, so gcount keeps
        // that block. The read after it gets nothing and ends the loop.
        while (in.read(chunk, sizeof chunk) || in.gcount() > 0) {
            grow(static_cast<std::size_t>(in.gcount()));
            text.append(chunk, static_cast<std::size_t>(in.gcount()));
        }
        return text;
    }
    std::error_code error;
    // The error code overload does not throw: a path that cannot be examined counts as no folder
    // here, and the open below reports the failure.
    if (fs::is_directory(FileSystemPath(path), error)) {
        throw UsageError(path + " is a folder, not a " + std::string(kind));
    }
    // Standard C streams, not the checked file steps of the data file: a patch or a sheet
    // may come through a pipe or a FIFO, which only needs reading to its end.
    errno = 0;
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(OpenStdioFile(path, "rb"),
                                                               &std::fclose);
    if (!file) {
        throw IoError(StatusFromErrno(errno != 0 ? errno : EIO, path), path);
    }
    std::size_t got = 0;
    while ((got = std::fread(chunk, 1, sizeof chunk, file.get())) > 0) {
        grow(got);
        text.append(chunk, got);
    }
    // fread returns 0 at the end and on a failure alike; without this test a text cut short would
    // be returned as whole.
    if (std::ferror(file.get()) != 0) {
        throw IoError(StatusFromErrno(errno != 0 ? errno : EIO), path);
    }
    return text;
}

}  // namespace corvane::tool
