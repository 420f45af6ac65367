// Drop line bookkeeping.
#include "board/tile_drop_line.h"

#include "board/tile_point.h"

namespace nightwall::VESK {

// Collects a column's cells from the bottom up and lists which hold items, in buffers reserved for
// kBoardRows entries.
TileDropLine::TileDropLine(int x_number) : XNumber(x_number) {
    GroundLst.reserve(kBoardRows);
    owned_.reserve(kBoardRows);
}

void TileDropLine::AddPoint(TilePoint* point) {
    GroundLst.push_back(point);
    // Rows count downward, so a top cell in row 3 gives 2; the last cell added must be the
    // highest.
    GenerateY = point->Range.Y - 1;
}

const std::vector<int>& TileDropLine::GetOwnedItemIndexLst() {
    owned_.clear();
    for (int i = 0; i < static_cast<int>(GroundLst.size()); ++i)
        if (GroundLst[i]->HasItem()) owned_.push_back(i);
    return owned_;
}

}  // namespace nightwall::VESK
