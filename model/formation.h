#pragma once
// A squad's 5 x 5 formation: cell n (row n / 5, column n % 5, row 0 at the top) is bit n of
// the record's little-endian mask. Bits 25 to 31 of a mask belong to no cell.

#include <array>
#include <cstdint>
#include <string>

namespace corvane {

class Formation {
public:
    static constexpr int kSize = 5;

    Formation() = default;
    // Bits 25 to 31 are dropped.
    static Formation FromMask(std::uint32_t mask);
    // Bits 25 to 31 clear.
    std::uint32_t Mask() const;

    bool Cell(int row, int column) const;
    void Toggle(int row, int column);
    bool Empty() const;

    // The formation as it stands on the map for a rotation (taken mod 4): 3 is the
    // formation as drawn, 0 turns it a quarter counter-clockwise, 1 a half, 2 a quarter
    // clockwise.
    Formation Turned(int rotation) const;

    bool operator==(const Formation&) const = default;

private:
    std::array<bool, kSize * kSize> cells_{};
};

// Eight characters "0"/"1", bit 0 first.
std::string ByteToBitString(std::uint8_t value);

// The 32 bits of a mask as text, byte 0 first and each byte bit 0 first, so character n
// stands for cell n.
std::string MaskBitString(std::uint32_t mask);

}  // namespace corvane
