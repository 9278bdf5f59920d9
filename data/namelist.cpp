#include "data/namelist.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace corvane {

std::vector<std::string> SplitNameList(const std::uint8_t* bytes, std::size_t size,
                                       std::size_t count) {
    std::vector<std::string> names;
    names.reserve(count);
    std::size_t start = 0;
    while (names.size() < count && start < size) {
        const void* nul = std::memchr(bytes + start, 0, size - start);
        if (nul == nullptr) {
            break;
        }
        const auto end = static_cast<std::size_t>(static_cast<const std::uint8_t*>(nul) - bytes);
        names.emplace_back(reinterpret_cast<const char*>(bytes + start), end - start);
        start = end + 1;
    }
    // The entries after the last NUL, and a last text without its NUL, stay empty.
    names.resize(count);
    return names;
}

std::vector<std::string> LoadNameList(const std::string& path, std::size_t count, FileIo& io,
                                      OpenMode mode) {
    // Only the bytes the read stores are ever looked at, so the buffer is not cleared.
    std::array<std::uint8_t, kNameListByteLimit> buffer;
    CheckedFile file(io, path, mode);
    // Asking for no more than the file holds lets the read end without a further call
    // that only finds the end of the file. A file that shrinks meanwhile gives fewer
    // bytes, which is the end of the list as for any file.
    const std::uint64_t size = file.Size();
    const auto wanted = static_cast<std::size_t>(std::min<std::uint64_t>(size, buffer.size()));
    const std::size_t got = file.ReadUpTo(buffer.data(), wanted);
    file.Close();
    return SplitNameList(buffer.data(), got, count);
}

void LoadNameLists(const DataLocation& location, NameLists& names, FileIo& io, OpenMode mode,
                   const NameListFailure& onFailure) {
    const struct {
        const LocatedFile& file;
        std::size_t count;
        std::vector<std::string>& list;
    } lists[] = {
        {location.musicList(), kMusicNameCount, names.music},
        {location.entdList(), kEntdNameCount, names.entd},
        {location.mapList(), kMapNameCount, names.maps},
    };
    for (const auto& list : lists) {
        try {
            ThrowIfClash(list.file);
            list.list = LoadNameList(list.file.path, list.count, io, mode);
        } catch (const IoError& error) {
            if (!onFailure) {
                throw;
            }
            onFailure(error);
        }
    }
}

}  // namespace corvane
