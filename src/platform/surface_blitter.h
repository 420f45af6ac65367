// Copies and blends sprites straight into the software renderer's output, several pixels at a
// time. SDL's own blended blit takes one pixel per step, with a branch on its alpha; on a busy
// night at 1080 x 1920 that loop was most of the frame.
// Rules: the arithmetic is SDL's, to the bit (a clear texel leaves the output alone, an opaque
// one replaces it, the rest are (s * a >> 8) + (d * (255 - a) >> 8) per channel, the alpha
// channel taking s * 255 >> 8 for its first term), so a picture is the same whichever of the
// two drew it; nothing is drawn outside the clip; nothing allocates.
#pragma once

#include <cstdint>

#include <SDL.h>

namespace platform {

/// A rectangle of 32-bit pixels somewhere in memory: `stride` pixels from one row to the next.
struct PixelView {
    const std::uint32_t* pixels = nullptr;
    int stride = 0;
    int width = 0, height = 0;
    /// Optional, a byte per texel (the same stride): what the 8 x 8 texels from it rightwards and
    /// down are, kAllOpaque, kAllClear or 0 (a mix, or not known).
    const std::uint8_t* blocks = nullptr;
    static constexpr std::uint8_t kAllOpaque = 1, kAllClear = 2;
};

class SurfaceBlitter {
public:
    /// Draws into `surface` (32 bits a pixel, in the sources' channel order), within `clip`
    /// (null: the whole surface).
    SurfaceBlitter(SDL_Surface* surface, const SDL_Rect* clip);

    bool ok() const { return pixels_ != nullptr; }
    /// The whole surface.
    const SDL_Rect& bounds() const { return bounds_; }
    /// The part drawn into (within the bounds).
    const SDL_Rect& clip() const { return clip_; }
    /// `src` of `from` one to one at `dst`'s top left, replacing what is there.
    void Copy(const PixelView& from, const SDL_Rect& src, const SDL_Rect& dst) const;
    /// The same, blended by each texel's alpha.
    void Blend(const PixelView& from, const SDL_Rect& src, const SDL_Rect& dst) const;

    /// One row of `n` texels blended over `out`: the arithmetic above, eight pixels at a time
    /// where the processor can (AVX2), else four (SSE2); `widest` false keeps to four (for the
    /// test of that path).
    static void BlendRow(const std::uint32_t* in, std::uint32_t* out, int n, bool widest = true);

    /// The output's row y (y within the bounds) and the pixels from one row to the next.
    std::uint32_t* Row(int y) const { return pixels_ + static_cast<std::ptrdiff_t>(y) * stride_; }
    int stride() const { return stride_; }
    /// Narrows `src` and `dst` (the same size) to the clip and `src` to `from`; false when
    /// nothing is left.
    bool Clip(const PixelView& from, SDL_Rect& src, SDL_Rect& dst) const;

private:

    std::uint32_t* pixels_ = nullptr;
    int stride_ = 0;
    SDL_Rect bounds_{};
    SDL_Rect clip_{};
};

}  // namespace platform
