// One edge of an outline: where its middle lies (side units) and which side of it is filled.
// LineType: 0 none filled, 1 horizontal with the cell above filled, 2 vertical with the cell to
// its right, 3 horizontal with the cell below, 4 vertical with the cell to its left, 5 horizontal
// inside, 6 vertical inside. Only 1 to 4 are border edges and are drawn.
#pragma once

#include "platform/vec2.h"

namespace nightwall {

struct TileSideLineData {
    platform::Vec2 Position{};
    int LineType = 0;
};

}  // namespace nightwall
