// One corner of an outline, between four cells (side units), and its kind: 1 to 4 outer corners,
// 5 and 6 straight joints, 7 to 10 inner corners, 11 a pinch of two diagonal cells.
#pragma once

#include "platform/vec2.h"

namespace nightwall {

struct TileSidePointData {
    platform::Vec2 Position{};
    int PointType = 0;
};

}  // namespace nightwall
