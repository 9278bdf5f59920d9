// A picture grabbed from the screen.
#pragma once

#include <cstdint>
#include <vector>

namespace xbench {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;  // 3 bytes a pixel, rows top to bottom

    bool operator==(const Image& other) const = default;
};

}  // namespace xbench
