// Blits held back and drawn round what covers them must leave the very pixels drawing them at
// once leaves, over any overlap, off the edges and through a clip, with their sources' blocks
// known or not; what a later opaque blit covers, and a block all clear, is not drawn; and a copy
// written over while blits still wait to read it is read first.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "platform/blit_queue.h"
#include "platform/sprite_copies.h"

namespace platform {
namespace {

struct Surface {
    SDL_Surface* s;
    Surface(int w, int h) : s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ABGR8888)) {
        SDL_FillRect(s, nullptr, 0xFF406080u);
    }
    ~Surface() { SDL_FreeSurface(s); }
    std::uint32_t At(int x, int y) const {
        return reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch)[x];
    }
    int Differing(const Surface& o) const {
        int n = 0;
        for (int y = 0; y < s->h; ++y)
            for (int x = 0; x < s->w; ++x) n += At(x, y) == o.At(x, y) ? 0 : 1;
        return n;
    }
};

// A sprite as the night's dragons are: clear margins, a rim of every alpha, an opaque middle
// with a clear hole in it; with its blocks (what each 8 x 8 from a texel is) worked out plainly.
struct Sprite {
    int w, h;
    std::vector<std::uint32_t> pixels;
    std::vector<std::uint8_t> blocks;
    Sprite(int width, int height) : w(width), h(height), pixels(static_cast<std::size_t>(w * h)), blocks(pixels.size()) {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const int edge = std::min({x, y, w - 1 - x, h - 1 - y});
                const bool hole = x >= w / 2 - 4 && x < w / 2 + 12 && y >= h / 2 - 4 && y < h / 2 + 12;
                const std::uint32_t a = edge < 2 || hole ? 0u : edge < 5 ? static_cast<std::uint32_t>((x * 31 + y * 17) % 256) : 255u;
                pixels[static_cast<std::size_t>(y * w + x)] = a << 24 | static_cast<std::uint32_t>(x * 5 % 256) << 16 |
                                                              static_cast<std::uint32_t>(y * 3 % 256) << 8 | 0x40u;
            }
        for (int y = 0; y + 8 <= h; ++y)
            for (int x = 0; x + 8 <= w; ++x) {
                bool opaque = true, clear = true;
                for (int j = 0; j < 8; ++j)
                    for (int i = 0; i < 8; ++i) {
                        const std::uint32_t a = pixels[static_cast<std::size_t>((y + j) * w + x + i)] >> 24;
                        opaque = opaque && a == 255;
                        clear = clear && a == 0;
                    }
                blocks[static_cast<std::size_t>(y * w + x)] = opaque ? PixelView::kAllOpaque : clear ? PixelView::kAllClear : 0;
            }
    }
    PixelView View(bool with_blocks) const { return {pixels.data(), w, w, h, with_blocks ? blocks.data() : nullptr}; }
};

struct Blit {
    const Sprite* sprite;
    bool blocks, blend;
    SDL_Rect src, dst;
};

void Draw(const std::vector<Blit>& blits, Surface& into, const SDL_Rect* clip, bool hold, BlitQueue& queue) {
    const SurfaceBlitter out(into.s, clip);
    queue.Begin(out, hold);
    for (const Blit& b : blits) {
        if (b.blend) queue.Blend(b.sprite->View(b.blocks), b.src, b.dst);
        else queue.Copy(b.sprite->View(b.blocks), b.src, b.dst);
    }
    queue.Run();
}

TEST(BlitQueue, HeldBlitsDrawWhatBlitsDrawnAtOnceDraw) {
    const Sprite big(110, 96), small(37, 29);
    struct Case {
        const char* what;
        int blits;
        bool blocks;
        SDL_Rect clip;  // w 0: none
    };
    const Case cases[] = {
        {"a swarm, blocks known", 400, true, {0, 0, 0, 0}},
        {"a swarm, blocks not known", 400, false, {0, 0, 0, 0}},
        {"a swarm through a clip", 400, true, {37, 21, 150, 113}},
        {"a few apart (too few layers to sift)", 6, true, {0, 0, 0, 0}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        std::mt19937 random(7);
        std::vector<Blit> blits;
        for (int i = 0; i < k.blits; ++i) {
            const Sprite* s = random() % 3 ? &big : &small;
            // Any part of the sprite, anywhere on and off the output; a third opaque copies.
            const int sx = static_cast<int>(random() % 9), sy = static_cast<int>(random() % 9);
            const SDL_Rect src{sx, sy, s->w - sx - static_cast<int>(random() % 9), s->h - sy - static_cast<int>(random() % 9)};
            const SDL_Rect dst{static_cast<int>(random() % 300) - 60, static_cast<int>(random() % 260) - 60, src.w, src.h};
            blits.push_back({s, k.blocks, random() % 3 != 0, src, dst});
        }
        const SDL_Rect* clip = k.clip.w > 0 ? &k.clip : nullptr;
        Surface held(250, 210), at_once(250, 210);
        BlitQueue queue;
        Draw(blits, held, clip, true, queue);
        const std::int64_t skipped = queue.pixelsSkipped();
        Draw(blits, at_once, clip, false, queue);
        EXPECT_EQ(held.Differing(at_once), 0);
        if (k.blits > 100) {
            EXPECT_GT(skipped, 0) << "nothing was found covered";
        }
    }
}

TEST(BlitQueue, WhatALaterOpaqueBlitCoversOrAClearBlockIsNotDrawn) {
    const Sprite sprite(48, 48);
    Surface out(100, 100);
    BlitQueue queue(0);  // sifted however few the layers
    struct Case {
        const char* what;
        std::vector<Blit> blits;
        std::int64_t skipped;
    };
    const Case cases[] = {
        // The copy covers tiles 0..4 both ways: the sprite under it whole.
        {"under an opaque copy", {{&sprite, true, true, {0, 0, 32, 32}, {3, 5, 32, 32}}, {&sprite, true, false, {0, 0, 40, 40}, {0, 0, 40, 40}}}, 32 * 32},
        // The sprite drawn twice in one place, on whole tiles: of its tiles at 8, 16, 24 and 32
        // both ways 7 are opaque (the others touch the hole at 20..35), covering the first
        // drawing's, and the one at 24 lies wholly in the hole, drawn by neither.
        {"under its own opaque middle", {{&sprite, true, true, {0, 0, 48, 48}, {16, 16, 48, 48}}, {&sprite, true, true, {0, 0, 48, 48}, {16, 16, 48, 48}}}, 7 * 64 + 2 * 64},
        // Alone, the hole's clear block is skipped where a tile lies wholly on it.
        {"a clear block", {{&sprite, true, true, {24, 24, 16, 16}, {24, 24, 16, 16}}}, 8 * 8},
        {"blocks not known", {{&sprite, false, true, {24, 24, 16, 16}, {24, 24, 16, 16}}}, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Draw(k.blits, out, nullptr, true, queue);
        EXPECT_EQ(queue.pixelsSkipped(), k.skipped);
    }
}

// Copies made while blits wait, in more sizes than the room holds: the waiting blits are drawn
// before their copies are written over.
TEST(BlitQueue, ACopyWrittenOverIsReadFirst) {
    const Sprite sprite(64, 64);
    std::vector<std::uint8_t> rgba(sprite.pixels.size() * 4);
    for (std::size_t i = 0; i < sprite.pixels.size(); ++i)
        for (int c = 0; c < 4; ++c) rgba[i * 4 + static_cast<std::size_t>(c)] = static_cast<std::uint8_t>(sprite.pixels[i] >> (8 * c));
    SDL_Texture* page = reinterpret_cast<SDL_Texture*>(&rgba);  // the copies only key on it
    Surface held(300, 300), at_once(300, 300);
    for (Surface* into : {&held, &at_once}) {
        SpriteCopies copies(SDL_PIXELFORMAT_ABGR8888);
        copies.AddSource(page, rgba.data(), 64, 64);
        copies.FitOutput(300, 300);
        const SurfaceBlitter out(into->s, nullptr);
        BlitQueue queue;
        queue.Begin(out, into == &held);
        copies.SetPendingBlits(&queue);
        for (int i = 0; i < 300; ++i) {
            SDL_Rect dst{(i * 37) % 260 - 20, (i * 53) % 260 - 20, 40 + i, 40 + i % 200}, src{};
            PixelView view{};
            ASSERT_TRUE(copies.Copy(page, {0, 0, 64, 64}, dst, false, false, {255, 255, 255, 255}, view, src));
            queue.Blend(view, src, dst);
        }
        queue.Run();
        copies.SetPendingBlits(nullptr);
    }
    EXPECT_EQ(held.Differing(at_once), 0);
}

}  // namespace
}  // namespace platform
