#pragma once
// The name lists in lists/: NUL-ended 8-bit strings, entry n being the n-th string.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "data/datalocation.h"
#include "data/fileio.h"

namespace corvane {

inline constexpr std::size_t kNameListByteLimit = 16384;
inline constexpr std::size_t kMusicNameCount = 99;
inline constexpr std::size_t kEntdNameCount = 512;
inline constexpr std::size_t kMapNameCount = 126;

// The names of songs, ENTD entries and maps, entry n of a list being its n-th name.
struct NameLists {
    std::vector<std::string> music;
    std::vector<std::string> entd;
    std::vector<std::string> maps;
};

// Splits bytes into count entries: each NUL ends an entry; a last string without its
// NUL is dropped, and so are all entries after it (left empty); bytes after the
// count-th NUL are never looked at. Always returns count entries.
std::vector<std::string> SplitNameList(const std::uint8_t* bytes, std::size_t size,
                                       std::size_t count);

// Opens the existing list file at path (read and write access, like every file of
// the editor, unless mode is ReadOnly), reads at most its first 16384 bytes and splits
// them into count entries. Throws IoError naming path on a failed open, size query,
// read or close (codes in ioerror.h).
std::vector<std::string> LoadNameList(const std::string& path, std::size_t count,
                                      FileIo& io = SystemFileIo(),
                                      OpenMode mode = OpenMode::ReadWrite);

// What to do with a list that cannot be read: an empty one throws its IoError.
using NameListFailure = std::function<void(const IoError& error)>;

// Loads the music, ENTD and map lists of location into names, in that order, each replaced
// only when it was read whole (LoadNameList; a clash of names, ThrowIfClash). On the first
// list that fails, throws its IoError; with onFailure, calls it instead, leaves that list as
// it was and goes on with the next.
void LoadNameLists(const DataLocation& location, NameLists& names, FileIo& io = SystemFileIo(),
                   OpenMode mode = OpenMode::ReadWrite, const NameListFailure& onFailure = {});

}  // namespace corvane
