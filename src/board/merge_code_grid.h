// The merge codes of a grid's 80 cells in one flat array, kept in step with the cells: a cell bound
// here writes its item's code whenever it takes or loses an item, so the merge finder reads 80
// bytes instead of following every cell to its item.
// Rule: a code is 0 for no item and for an item that never merges (level 4), else it names the
// item's type and level, so equal codes merge. A grid is fixed in memory while its cells live.
#pragma once

#include <array>
#include <cstdint>

#include "board/tile_range.h"

namespace nightwall::VESK {

class TileGroundItem;
class TilePoint;

/// 0 for none and for items that never merge; 1 + type * 4 + level otherwise.
std::uint8_t MergeCodeOf(const TileGroundItem* item);

class MergeCodeGrid {
public:
    static constexpr int kCells = kBoardColumns * kBoardRows;
    /// Cells are stored in reading order: the top row first, left to right within a row.
    static constexpr int IndexOf(int x, int y) { return y * kBoardColumns + x; }

    MergeCodeGrid() = default;
    MergeCodeGrid(const MergeCodeGrid&) = delete;
    MergeCodeGrid& operator=(const MergeCodeGrid&) = delete;

    /// Makes the cell (inside the grid by its Range) keep its code here from now on.
    void Bind(TilePoint* cell);
    TilePoint* Cell(int index) const { return cells_[static_cast<std::size_t>(index)]; }
    std::uint8_t Code(int index) const { return codes_[static_cast<std::size_t>(index)]; }
    const std::uint8_t* Codes() const { return codes_.data(); }
    void SetCode(int index, std::uint8_t code) { codes_[static_cast<std::size_t>(index)] = code; }

private:
    alignas(8) std::array<std::uint8_t, kCells> codes_{};
    std::array<TilePoint*, kCells> cells_{};
};

}  // namespace nightwall::VESK
