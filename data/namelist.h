#pragma once
// The name lists in lists/: NUL-ended 8-bit strings, entry n being the n-th string.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "data/fileio.h"

namespace corvane {

inline constexpr std::size_t kNameListByteLimit = 16384;
inline constexpr std::size_t kMusicNameCount = 99;
inline constexpr std::size_t kEntdNameCount = 512;
inline constexpr std::size_t kMapNameCount = 126;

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

}  // namespace corvane
