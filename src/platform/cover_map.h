// Which parts of the output a frame's later quads cover with opaque pixels, so that the software
// renderer skips drawing what would only be drawn over (dragons of a swarm under the bodies of
// those behind them). The output is cut into tiles; a tile remembers the last quad whose opaque
// part holds it whole, and a quad's pixels in a tile a later quad holds are never seen.
// Rules: only a tile wholly inside an opaque part counts, so nothing that shows is skipped;
// resetting at the same size allocates nothing.
#pragma once

#include <vector>

#include <SDL.h>

namespace platform {

class CoverMap {
public:
    static constexpr int kTile = 16;

    /// Nothing covered, over an output of w x h.
    void Reset(int w, int h);
    /// Quad number `quad` of the frame draws opaque pixels over all of `opaque`.
    void Cover(const SDL_Rect& opaque, int quad);
    /// The part of `r` that quads after `quad` do not certainly cover (within the output): false
    /// when none of it shows.
    bool Shown(const SDL_Rect& r, int quad, SDL_Rect& part) const;

private:
    int width_ = 0, height_ = 0;
    int cols_ = 0, rows_ = 0;
    std::vector<int> last_;  // per tile: the last quad holding it whole, or -1
};

}  // namespace platform
