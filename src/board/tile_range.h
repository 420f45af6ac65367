// Cell coordinates on the 8 x 10 board and the cell identifier used by saves and the night.
// X is the column from the left (0..7), Y the row from the top (0..9).
#pragma once

#include <string>

namespace nightwall::VESK {

struct TileRange {
    int X = 0;
    int Y = 0;

    constexpr TileRange() = default;
    constexpr TileRange(int x, int y) : X(x), Y(y) {}
    constexpr bool operator==(const TileRange&) const = default;

    /// X * 1000 + Y: cell (3,4) is 3004.
    constexpr int GetRangeId() const { return X * 1000 + Y; }
    static constexpr TileRange CreateByRangeId(int id) { return {id / 1000, id % 1000}; }
    /// "(3,4)": the night names its shooters' objects with it.
    std::string ToString() const { return "(" + std::to_string(X) + "," + std::to_string(Y) + ")"; }
};

/// The grid size is fixed in code, not read from the map data.
inline constexpr int kBoardColumns = 8;
inline constexpr int kBoardRows = 10;

}  // namespace nightwall::VESK
