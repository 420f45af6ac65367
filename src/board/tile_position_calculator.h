// Conversions between cell coordinates and world positions. The board's centre is the world
// origin; cell (0,0) is at (-3.5 t, 4.5 t) for tile size t.
#pragma once

#include <cmath>

#include "board/tile_range.h"
#include "platform/vec2.h"

namespace nightwall {

class TilePositionCalculator {
public:
    static constexpr float bias_x = 3.5f;
    static constexpr float bias_y = 4.5f;

    static platform::Vec2 ConverRangeToPosition(int x, int y, float t) {
        return {(static_cast<float>(x) - bias_x) * t, (bias_y - static_cast<float>(y)) * t};
    }
    static platform::Vec2 ConverRangeToPosition(VESK::TileRange r, float t) { return ConverRangeToPosition(r.X, r.Y, t); }
    /// A point on a border belongs to the cell to its right and to the cell below it. A point
    /// however far off (or not a number) gives a cell far off the board, never an overflow.
    static VESK::TileRange ConverPositionToRange(platform::Vec2 p, float t) {
        return {ToCell(p.x / t + 4.0f), ToCell(5.0f - p.y / t)};
    }
    /// The row coordinate as a real number (the night measures dragons in it).
    static float GetUnitY(float pos_y, float t) { return bias_y - pos_y / t; }
    static float GetWorldY(float unit_y, float t) { return (bias_y - unit_y) * t; }
    /// Column 0 and row 0 are outside the playfield.
    static constexpr bool IsPointRange(int x, int y) { return x >= 1 && x <= 7 && y >= 1 && y <= 9; }
    static constexpr bool IsPointRange(VESK::TileRange r) { return IsPointRange(r.X, r.Y); }

    /// Farthest cell a position converts to: far outside any board, well inside the int range.
    static constexpr float kFarCell = 1'000'000.0f;

    // Overloads without a tile size take it from the run driver (IBoardDriver).
    static platform::Vec2 ConverRangeToPosition(int x, int y);
    static platform::Vec2 ConverRangeToPosition(VESK::TileRange r);
    static VESK::TileRange ConverPositionToRange(platform::Vec2 p);
    static float GetUnitY(float pos_y);
    static float GetWorldY(float unit_y);

private:
    // Clamps before the cast: casting a float beyond the int range is undefined.
    static int ToCell(float v) {
        v = std::floor(v);
        if (!(v > -kFarCell)) return -static_cast<int>(kFarCell);  // also NaN
        if (v > kFarCell) return static_cast<int>(kFarCell);
        return static_cast<int>(v);
    }
};

}  // namespace nightwall
