/*
 * Turns a squad's mask into a grid of booleans and back, and flips, tests and rotates its cells.
 * The array index is the bit number throughout, so both mask conversions walk the array directly,
 * while access by row and column goes through one bounds-checked index.
 */
#include "model/formation.h"

#include <algorithm>
#include <stdexcept>

namespace corvane {
namespace {

std::size_t CellIndex(int row, int column) {
    if (row < 0 || row >= Formation::kSize || column < 0 || column >= Formation::kSize) {
        throw std::out_of_range("formation cell outside the grid");
    }
    return static_cast<std::size_t>(row * Formation::kSize + column);
}

}  // namespace

Formation Formation::FromMask(std::uint32_t mask) {
    Formation formation;
    // The array's length ends the loop at bit 24, so higher bits vanish here. Mask 0x41 sets cell
    // 0 and cell 6, the latter at row 1, column 1.
    for (std::size_t n = 0; n < formation.cells_.size(); ++n) {
        formation.cells_[n] = ((mask >> n) & 1U) != 0;
    }
    return formation;
}

std::uint32_t Formation::Mask() const {
    std::uint32_t mask = 0;
    for (std::size_t n = 0; n < cells_.size(); ++n) {
        if (cells_[n]) {
            mask |= std::uint32_t{1} << n;
        }
    }
    return mask;
}

bool Formation::Cell(int row, int column) const {
    return cells_[CellIndex(row, column)];
}

void Formation::Toggle(int row, int column) {
    bool& cell = cells_[CellIndex(row, column)];
    cell = !cell;
}

bool Formation::Empty() const {
    return std::none_of(cells_.begin(), cells_.end(), [](bool cell) { return cell; });
}

Formation Formation::Turned(int rotation) const {
    constexpr int last = kSize - 1;
    Formation turned;
    for (int i = 0; i < kSize; ++i) {
        for (int j = 0; j < kSize; ++j) {
            int row = i;
            int column = j;
            // A remainder keeps its sign in C++: -1 % 4 is -1, and adding 4 makes it 3. A stored 5
            // becomes 1.
            switch (((rotation % 4) + 4) % 4) {
                case 0:
                    // The top right cell (0, 4) lands on (0, 0).
                    row = last - j;
                    column = i;
                    break;
                case 1:
                    row = last - i;
                    column = last - j;
                    break;
                case 2:
                    row = j;
                    column = last - i;
                    break;
                default:
                    break;
            }
            // Each case maps the 25 cells one to one, so every target cell is written once.
            turned.cells_[CellIndex(row, column)] = Cell(i, j);
        }
    }
    return turned;
}

std::string ByteToBitString(std::uint8_t value) {
    std::string bits(8, '0');
    for (int k = 0; k < 8; ++k) {
        if ((value >> k) & 1) {
            bits[static_cast<std::size_t>(k)] = '1';
        }
    }
    return bits;
}

std::string MaskBitString(std::uint32_t mask) {
    std::string bits;
    for (int byte = 0; byte < 4; ++byte) {
        // The cast keeps the low byte of the shifted mask; 0x100 gives a '1' as character 8.
        bits += ByteToBitString(static_cast<std::uint8_t>(mask >> (8 * byte)));
    }
    return bits;
}

}  // namespace corvane
