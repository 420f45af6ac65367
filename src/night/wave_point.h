// A night item and the board cell it stands over: a dragon on its line, or a shooter on its cell.
// Rule: for a dragon the cell is rewritten every frame it moves; a row above 9 means it is still
// below the board and no shooter may choose it.
#pragma once

#include "board/tile_range.h"

namespace nightwall {

template <class T>
struct WavePoint {
    VESK::TileRange Range;
    T* Item = nullptr;

    WavePoint() = default;
    WavePoint(VESK::TileRange range, T* item) : Range(range), Item(item) {}
};

}  // namespace nightwall
