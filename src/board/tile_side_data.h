// The outline of a set of cells: its border edges and its corners, computed over the set's
// bounding box. Rule: rebuilding reuses the buffers, so redrawing an outline of a known size
// allocates nothing.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "board/tile_side_line_data.h"
#include "board/tile_side_point_data.h"
#include "board/tile_side_position.h"

namespace nightwall {

class TileSideData {
public:
    TileSideData() = default;
    explicit TileSideData(std::span<const TileSidePosition> side_lst) { Build(side_lst); }

    /// Recomputes the outline of `side_lst`; an empty list logs an error and yields no pieces.
    void Build(std::span<const TileSidePosition> side_lst);

    /// Lowest x and lowest y of the set.
    TileSidePosition StartPos;
    /// Border edges (types 1 to 4): the horizontal ones first, then the vertical ones.
    std::vector<TileSideLineData> LineLst;
    /// Corners of a type above 0.
    std::vector<TileSidePointData> PointLst;

private:
    bool filled(int i, int j) const { return filled_[static_cast<std::size_t>(i * height_ + j)] != 0; }
    int horType(int i, int j) const;
    int verType(int j, int k) const;
    void buildHorizontal(int min_x, int min_y);
    void buildVertical(int min_x, int min_y);
    void buildCorners(int min_x, int min_y);
    int cornerType(int j, int k) const;

    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint8_t> filled_;  // [i * H + j]
    std::vector<std::uint8_t> hor_;     // horizontal edge types, [i * (H + 1) + j]
    std::vector<std::uint8_t> ver_;     // vertical edge types, [j * H + k]
};

}  // namespace nightwall
