// A highlighted rectangle of the guides: where it stands in the world the board is drawn in, and
// how big it is on the canvas. Rule: `position` is a centre in board world units (a cell's world
// position, or an indicator carried over from the canvas); `size` is in canvas units, so a cell
// and an indicator are sized the way the screen is laid out.
#pragma once

#include "platform/vec2.h"

namespace nightwall {

struct Rect {
    platform::Vec2 position{};
    platform::Vec2 size{};
    bool operator==(const Rect&) const = default;
};

}  // namespace nightwall
