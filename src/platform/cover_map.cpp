// Marking and reading the covered tiles.
#include "platform/cover_map.h"

#include <algorithm>

namespace platform {

void CoverMap::Reset(int w, int h) {
    width_ = std::max(0, w);
    height_ = std::max(0, h);
    // Rounds up so a partial tile at the edge gets its own column: a width of 1080 gives 1095 / 16
    // = 68 columns, the last only 8 pixels wide.
    cols_ = (width_ + kTile - 1) / kTile;
    rows_ = (height_ + kTile - 1) / kTile;
    last_.assign(static_cast<std::size_t>(cols_) * static_cast<std::size_t>(rows_), -1);
}

void CoverMap::Cover(const SDL_Rect& opaque, int quad) {
    // Clamped to the output first, so the divisions below see no negative numbers; a tile past
    // the output's edge is held when the part within is.
    const int x0 = std::max(0, opaque.x), y0 = std::max(0, opaque.y);
    const int x1 = std::min(width_, opaque.x + opaque.w), y1 = std::min(height_, opaque.y + opaque.h);
    if (x1 <= x0 || y1 <= y0) return;
    // Rounded inwards, since a partly covered tile must not count: x from 5 to 40 gives tx0 = 1
    // and tx1 = 2, marking just tile 1 (pixels 16 to 31).
    const int tx0 = (x0 + kTile - 1) / kTile, ty0 = (y0 + kTile - 1) / kTile;
    const int tx1 = x1 == width_ ? cols_ : x1 / kTile, ty1 = y1 == height_ ? rows_ : y1 / kTile;
    // Overwrites without comparing, so quads must come in rising order or a lower number would
    // replace a higher one.
    for (int ty = ty0; ty < ty1; ++ty)
        std::fill_n(last_.begin() + static_cast<std::ptrdiff_t>(ty) * cols_ + tx0, std::max(0, tx1 - tx0), quad);
}

bool CoverMap::Shown(const SDL_Rect& r, int quad, SDL_Rect& part) const {
    const int x0 = std::max(0, r.x), y0 = std::max(0, r.y);
    const int x1 = std::min(width_, r.x + r.w), y1 = std::min(height_, r.y + r.h);
    if (x1 <= x0 || y1 <= y0) return false;
    // Rounded outwards, unlike in Cover, and inclusive: every tile that r touches is tested.
    const int tx0 = x0 / kTile, ty0 = y0 / kTile, tx1 = (x1 - 1) / kTile, ty1 = (y1 - 1) / kTile;
    int sx0 = tx1 + 1, sx1 = tx0 - 1, sy0 = ty1 + 1, sy1 = ty0 - 1;  // the tiles that show
    for (int ty = ty0; ty <= ty1; ++ty) {
        const int* row = last_.data() + static_cast<std::ptrdiff_t>(ty) * cols_;
        for (int tx = tx0; tx <= tx1; ++tx) {
            // An equal number still shows, because a quad does not hide itself.
            if (row[tx] > quad) continue;
            sx0 = std::min(sx0, tx);
            sx1 = std::max(sx1, tx);
            sy0 = std::min(sy0, ty);
            sy1 = ty;
        }
    }
    if (sx1 < sx0) return false;
    // One box round all showing tiles, so it may include covered ones between them; clamping keeps
    // it inside r.
    const int px0 = std::max(x0, sx0 * kTile), py0 = std::max(y0, sy0 * kTile);
    const int px1 = std::min(x1, (sx1 + 1) * kTile), py1 = std::min(y1, (sy1 + 1) * kTile);
    part = {px0, py0, px1 - px0, py1 - py0};
    return true;
}

}  // namespace platform
