// A corner piece of an outline, as the edge generator drives it.
#pragma once

#include "board/tile_side_point_data.h"

namespace nightwall {

class ITileSidePoint {
public:
    virtual ~ITileSidePoint() = default;
    virtual void ShowData(const TileSidePointData& data, float size) = 0;
    virtual void HideData() = 0;
    virtual float GetConnerLength() const = 0;
};

}  // namespace nightwall
