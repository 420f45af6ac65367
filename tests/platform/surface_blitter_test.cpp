// Our blits must be SDL's to the bit: the window and the pictures draw some sprites through SDL
// and the rest through us, and a frame redrawn in part must equal one drawn whole.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/surface_blitter.h"

namespace platform {
namespace {

struct Surface {
    SDL_Surface* s;
    explicit Surface(int w, int h, std::uint32_t format = SDL_PIXELFORMAT_ABGR8888)
        : s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, format)) {}
    ~Surface() { SDL_FreeSurface(s); }
    std::uint32_t* Row(int y) const { return reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(s->pixels) + y * s->pitch); }
    PixelView View() const { return {Row(0), s->pitch / 4, s->w, s->h}; }
    void Fill(std::uint32_t (*pixel)(int x, int y)) const {
        for (int y = 0; y < s->h; ++y)
            for (int x = 0; x < s->w; ++x) Row(y)[x] = pixel(x, y);
    }
};

// Every alpha against every colour value, the alphas mixed within each group of four texels
// (clear, opaque and in between side by side), rows of a length that leaves a tail.
std::uint32_t Texel(int x, int y) {
    const auto a = static_cast<std::uint32_t>((y + x * 37) & 255), v = static_cast<std::uint32_t>(x & 255);
    return a << 24 | ((v * 7) & 255) << 16 | (255 - v) << 8 | v;
}

TEST(SurfaceBlitter, BlendsAsSdlBlendsOverEveryBackground) {
    struct Case {
        std::uint32_t format;
        bool widest;  // false: four pixels at a time, as on processors without AVX2
    };
    for (const Case& k : {Case{SDL_PIXELFORMAT_ABGR8888, true}, Case{SDL_PIXELFORMAT_ARGB8888, true},
                          Case{SDL_PIXELFORMAT_ABGR8888, false}, Case{SDL_PIXELFORMAT_ARGB8888, false}}) {
        SCOPED_TRACE(::testing::Message() << SDL_GetPixelFormatName(k.format) << (k.widest ? ", widest" : ", by four"));
        Surface src(259, 256, k.format), ours(259, 256, k.format), sdl(259, 256, k.format);
        src.Fill(Texel);
        SDL_SetSurfaceBlendMode(src.s, SDL_BLENDMODE_BLEND);
        for (int d = 0; d < 256; d += 5) {
            const auto back = static_cast<std::uint32_t>((d * 3) & 255) << 24 | static_cast<std::uint32_t>(d) << 16 |
                              static_cast<std::uint32_t>((d * 5) & 255) << 8 | static_cast<std::uint32_t>(255 - d);
            SDL_FillRect(ours.s, nullptr, back);
            SDL_FillRect(sdl.s, nullptr, back);
            SDL_BlitSurface(src.s, nullptr, sdl.s, nullptr);
            for (int y = 0; y < 256; ++y) SurfaceBlitter::BlendRow(src.Row(y), ours.Row(y), 259, k.widest);
            int differing = 0;
            for (int y = 0; y < 256; ++y)
                for (int x = 0; x < 259; ++x) differing += ours.Row(y)[x] == sdl.Row(y)[x] ? 0 : 1;
            ASSERT_EQ(differing, 0) << "background " << d;
        }
    }
}

// Rows of every short length: the last few pixels of a row blend as the rest do, and nothing past
// the row is written.
TEST(SurfaceBlitter, ShortRowsBlendToTheirLastPixelAndNoFurther) {
    Surface src(24, 1), ours(24, 1), plain(24, 1);
    src.Fill(Texel);
    for (int n = 1; n <= 17; ++n) {
        SCOPED_TRACE(::testing::Message() << n << " pixels");
        for (int x = 0; x < 24; ++x) ours.Row(0)[x] = plain.Row(0)[x] = 0xFF102030u + static_cast<std::uint32_t>(x);
        SurfaceBlitter::BlendRow(src.Row(0), ours.Row(0), n);
        SurfaceBlitter::BlendRow(src.Row(0), plain.Row(0), n, false);  // four at a time, then one
        for (int x = 0; x < 24; ++x) EXPECT_EQ(ours.Row(0)[x], plain.Row(0)[x]) << "at " << x;
        for (int x = n; x < 24; ++x) EXPECT_EQ(ours.Row(0)[x], 0xFF102030u + static_cast<std::uint32_t>(x)) << "past the row";
    }
}

// Off the edges and through a clip: only the pixels SDL's blit would touch change, as SDL changes them.
TEST(SurfaceBlitter, StaysWithinTheSurfaceAndTheClipAsSdlDoes) {
    struct Case {
        SDL_Rect dst;
        SDL_Rect clip;  // w 0: none
    };
    const Case cases[] = {
        {{-20, -7, 64, 48}, {0, 0, 0, 0}},   // over the top left corner
        {{90, 70, 64, 48}, {0, 0, 0, 0}},    // over the bottom right corner
        {{10, 10, 64, 48}, {30, 20, 17, 9}}, // clipped inside
        {{10, 10, 64, 48}, {80, 0, 20, 20}}, // clipped away whole
        {{-100, 10, 64, 48}, {0, 0, 0, 0}},  // off the surface
    };
    Surface src(64, 48);
    src.Fill(Texel);
    SDL_SetSurfaceBlendMode(src.s, SDL_BLENDMODE_BLEND);
    for (bool blend : {true, false}) {
        for (const Case& k : cases) {
            SCOPED_TRACE(::testing::Message() << (blend ? "blend" : "copy") << " at " << k.dst.x << "," << k.dst.y
                                              << " clip " << k.clip.w);
            Surface ours(120, 100), sdl(120, 100);
            SDL_FillRect(ours.s, nullptr, 0xFF336699u);
            SDL_FillRect(sdl.s, nullptr, 0xFF336699u);
            const SDL_Rect* clip = k.clip.w > 0 ? &k.clip : nullptr;
            SDL_SetClipRect(sdl.s, clip);
            SDL_SetSurfaceBlendMode(src.s, blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
            SDL_Rect to = k.dst;
            SDL_BlitSurface(src.s, nullptr, sdl.s, &to);
            const SurfaceBlitter blitter(ours.s, clip);
            if (blend) blitter.Blend(src.View(), {0, 0, 64, 48}, k.dst);
            else blitter.Copy(src.View(), {0, 0, 64, 48}, k.dst);
            int differing = 0;
            for (int y = 0; y < 100; ++y)
                for (int x = 0; x < 120; ++x) differing += ours.Row(y)[x] == sdl.Row(y)[x] ? 0 : 1;
            EXPECT_EQ(differing, 0);
        }
    }
}

}  // namespace
}  // namespace platform
