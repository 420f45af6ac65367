// A position in the edge generator's own integer coordinates, y growing upwards: board cell
// (X, Y) is passed as (X, -Y), so with the generator on cell (0,0) and a piece size of one tile,
// side position (x, y) is the centre of that cell.
#pragma once

namespace nightwall {

struct TileSidePosition {
    int X = 0;
    int Y = 0;
    constexpr TileSidePosition() = default;
    constexpr TileSidePosition(int x, int y) : X(x), Y(y) {}
    constexpr bool operator==(const TileSidePosition&) const = default;
};

}  // namespace nightwall
