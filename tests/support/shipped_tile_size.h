// The shipped map's tile size: one cell is 1.35 world units, so the 8 columns fill the 10.8-unit
// view. Tests that reason in world units scale cell distances by it.
#pragma once

namespace nightwall {
inline constexpr float kShippedTileSize = 1.35f;
}  // namespace nightwall
