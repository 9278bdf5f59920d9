#include "data/namelist.h"

#include <array>

namespace corvane {

std::vector<std::string> SplitNameList(const std::uint8_t* bytes, std::size_t size,
                                       std::size_t count) {
    std::vector<std::string> names(count);
    std::size_t cursor = 0;
    for (std::size_t entry = 0; entry < count; ++entry) {
        std::string text;
        bool ended = false;
        while (cursor < size && !ended) {
            const std::uint8_t byte = bytes[cursor++];
            if (byte == 0) {
                ended = true;
            } else {
                text.push_back(static_cast<char>(byte));
            }
        }
        if (!ended) {
            break;
        }
        names[entry] = std::move(text);
    }
    return names;
}

std::vector<std::string> LoadNameList(const std::string& path, std::size_t count, FileIo& io) {
    std::array<std::uint8_t, kNameListByteLimit> buffer{};
    CheckedFile file(io, path);
    const std::size_t size = file.ReadUpTo(buffer.data(), buffer.size());
    file.Close();
    return SplitNameList(buffer.data(), size, count);
}

}  // namespace corvane
