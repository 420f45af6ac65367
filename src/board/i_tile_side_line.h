// An edge piece of an outline, as the edge generator drives it.
#pragma once

#include "board/tile_side_line_data.h"

namespace nightwall {

class ITileSideLine {
public:
    virtual ~ITileSideLine() = default;
    /// Places and shows the piece for `data` (pieces of a non-border type hide instead).
    virtual void ShowData(const TileSideLineData& data, float size, float conner_length) = 0;
    virtual void HideData() = 0;
};

}  // namespace nightwall
