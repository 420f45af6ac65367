// Holds a frame's blits back until they are drawn together, so that what a later opaque blit
// covers is never blended: on a busy night most of a dragon lies under the dragons drawn after
// it, and blending it was most of the frame.
// How: the output is cut into tiles of 8 x 8 pixels. Going from the last blit to the first, a
// tile becomes covered once a blit lays fully opaque texels over the whole of it (a copy's, or
// an opaque block of a source that knows its blocks); each blit is drawn only in the tiles not
// yet covered by the blits after it, and not where its source's block is all clear. A covered
// pixel would have been replaced by an opaque texel and a clear texel changes nothing, so the
// picture is the same to the bit.
// Rules: the sources' pixels must stay as they are until Run (SpriteCopies runs the queue before
// it writes over a copy; anything drawn into the output by other means runs it first); its room
// is sized to the output as it first draws, so a frame allocates only when it holds half as
// many blits again as the busiest night.
#pragma once

#include <cstdint>
#include <vector>

#include <SDL.h>

#include "platform/surface_blitter.h"

namespace platform {

class BlitQueue {
public:
    static constexpr int kTile = 8;
    /// Held blits that cover the output fewer times over than this are drawn as they came: a
    /// still menu, a day, an early night (their frames drew a little slower sifted).
    static constexpr int kMinLayers = 4;

    /// `min_layers`: kMinLayers but in tests.
    explicit BlitQueue(int min_layers = kMinLayers) : min_layers_(min_layers) {}

    /// Blits into `out` from now on, held back when `hold` (else drawn at once, as they come).
    void Begin(const SurfaceBlitter& out, bool hold);
    /// What a SurfaceBlitter does, at Run.
    void Copy(const PixelView& from, const SDL_Rect& src, const SDL_Rect& dst);
    void Blend(const PixelView& from, const SDL_Rect& src, const SDL_Rect& dst);
    /// Draws the blits held, in order, each only where no later one covers it; the queue is then empty.
    void Run();

    const SurfaceBlitter& out() const { return *out_; }
    bool holding() const { return hold_; }
    /// Pixels blitted and pixels found covered (and so not drawn) since Begin.
    std::int64_t pixelsDrawn() const { return drawn_; }
    std::int64_t pixelsSkipped() const { return skipped_; }

private:
    struct Blit {
        PixelView from;
        SDL_Rect src, dst;  // clipped, the same size
        bool blend;
        int first_part = 0, parts = 0;
    };
    // A rectangle of a blit's destination left to draw.
    struct Part {
        std::int16_t x0, y0, x1, y1;
    };

    void Add(const PixelView& from, const SDL_Rect& src, const SDL_Rect& dst, bool blend);
    /// Sizes the map of covered tiles to the output.
    void FitTiles();
    /// Finds the parts of `b` not covered by the blits after it, then adds the tiles it covers.
    void Sift(Blit& b);
    /// Adds the part of `b` over tiles a..e of tile row `ty`; `below_single`: it is the row's
    /// only run, and the row above had only one (the two may make one part).
    void AddPart(Blit& b, int ty, int a, int e, bool below_single);
    void Draw(const Blit& b, const Part& part) const;

    const SurfaceBlitter* out_ = nullptr;
    bool hold_ = false;
    std::vector<Blit> blits_;
    std::vector<Part> parts_;
    std::vector<std::uint64_t> covered_;  // a bit per tile, rows of words_ words
    std::vector<std::uint64_t> row_;      // a row's tiles to draw
    int tiles_x_ = 0, tiles_y_ = 0, words_ = 0;
    std::int64_t area_ = 0;  // of the blits held
    int min_layers_;
    std::int64_t drawn_ = 0, skipped_ = 0;
};

}  // namespace platform
