// One column's ground cells, bottom first: the path along which items fall and the row above it
// from which new items pour in.
#pragma once

#include <vector>

#include "board/tile_range.h"

namespace nightwall::VESK {

class TilePoint;

class TileDropLine {
public:
    /// The step between successive falls of a column.
    static constexpr float wait_front_delay = 0.05f;

    explicit TileDropLine(int x_number);

    int XNumber;
    /// The column's ground cells from the bottom up: index 0 is the lowest.
    std::vector<TilePoint*> GroundLst;
    /// The row just above the top ground cell, where new items start their fall.
    int GenerateY = 0;

    TilePoint* StartPoint() const { return GroundLst.empty() ? nullptr : GroundLst[0]; }
    /// Appends the next cell up.
    void AddPoint(TilePoint* point);
    /// The indices into GroundLst of the cells holding an item, in order. The list is the line's
    /// own buffer, rewritten by each call.
    const std::vector<int>& GetOwnedItemIndexLst();

private:
    std::vector<int> owned_;
};

}  // namespace nightwall::VESK
