// A rotated sprite's copy is kept while its shape stays the same (a shooter holding its aim): it
// must be reused exactly then, and never for a quad of another shape, however alike. The scaled
// copies of a screen stay while others come and go (the room and the table are made by dropping
// the least recently used), and a kept copy still shows its sprite, and knows its blocks.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/sprite_copies.h"

namespace platform {
namespace {

constexpr int kSide = 64;

class RotatedCopies : public ::testing::Test {
protected:
    RotatedCopies() : pixels_(kSide * kSide * 4), copies_(SDL_PIXELFORMAT_ABGR8888) {
        for (int i = 0; i < kSide * kSide; ++i) {
            pixels_[static_cast<std::size_t>(i) * 4 + 0] = static_cast<std::uint8_t>(i % kSide * 4);
            pixels_[static_cast<std::size_t>(i) * 4 + 1] = static_cast<std::uint8_t>(i / kSide * 4);
            pixels_[static_cast<std::size_t>(i) * 4 + 2] = static_cast<std::uint8_t>(i * 7);
            pixels_[static_cast<std::size_t>(i) * 4 + 3] = 255;
        }
        // The copies only key on the texture: any address stands for one.
        copies_.AddSource(page(), pixels_.data(), kSide, kSide);
    }
    SDL_Texture* page() { return reinterpret_cast<SDL_Texture*>(&pixels_); }

    // The whole page as a 40-pixel square turned by `degrees` about (cx, cy).
    struct Drawn {
        SDL_Rect src, dst;
        std::vector<std::uint32_t> pixels;
    };
    Drawn Turned(float cx, float cy, float degrees) {
        const float a = degrees * 3.14159265f / 180.0f, c = std::cos(a) * 20.0f, s = std::sin(a) * 20.0f;
        const float corners[4][2] = {{-c + s, -s - c}, {c + s, s - c}, {c - s, s + c}, {-c - s, -s + c}};
        const float uvs[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        SDL_Vertex v[4];
        for (int k = 0; k < 4; ++k)
            v[k] = {{cx + corners[k][0], cy + corners[k][1]}, {255, 255, 255, 255}, {uvs[k][0], uvs[k][1]}};
        PixelView out{};
        Drawn d{};
        EXPECT_TRUE(copies_.Rotated(page(), v, out, d.src, d.dst));
        for (int y = 0; y < d.src.h; ++y)
            for (int x = 0; x < d.src.w; ++x)
                d.pixels.push_back(out.pixels[static_cast<std::ptrdiff_t>(d.src.y + y) * out.stride + d.src.x + x]);
        return d;
    }

    std::vector<std::uint8_t> pixels_;
    SpriteCopies copies_;
};

TEST_F(RotatedCopies, TheSameShapeMovedByWholePixelsReusesItsCopy) {
    const Drawn first = Turned(100.3f, 80.6f, 30.0f);
    const Drawn moved = Turned(105.3f, 77.6f, 30.0f);
    EXPECT_EQ(moved.src.x, first.src.x);
    EXPECT_EQ(moved.src.y, first.src.y);
    EXPECT_EQ(moved.dst.x, first.dst.x + 5);
    EXPECT_EQ(moved.dst.y, first.dst.y - 3);
    EXPECT_EQ(moved.pixels, first.pixels);
}

TEST_F(RotatedCopies, AnotherShapeOfTheSameSizeIsLaidOutAfresh) {
    const Drawn first = Turned(100.3f, 80.6f, 30.0f);
    struct Case {
        float dx, dy, degrees;
    };
    // Changes too small to change the quad's bounds.
    for (const Case& k : {Case{0.01f, 0.0f, 30.0f}, Case{0.0f, 0.01f, 30.0f}, Case{0.0f, 0.0f, 30.02f}}) {
        SCOPED_TRACE(::testing::Message() << "moved " << k.dx << "," << k.dy << ", turned to " << k.degrees);
        const Drawn other = Turned(100.3f + k.dx, 80.6f + k.dy, k.degrees);
        EXPECT_FALSE(other.src.x == first.src.x && other.src.y == first.src.y) << "an old copy was reused";
    }
}


// The page scaled to w x h drawn (the copy made, or found).
bool Scaled(SpriteCopies& copies, SDL_Texture* page, int w, int h) {
    SDL_Rect dst{0, 0, w, h}, src{};
    PixelView out{};
    return copies.Copy(page, {0, 0, kSide, kSide}, dst, false, false, {255, 255, 255, 255}, out, src);
}

// The page scaled to w x h, as a kept copy holds it.
std::vector<std::uint32_t> ScaledPixels(SpriteCopies& copies, SDL_Texture* page, int w, int h) {
    SDL_Rect dst{0, 0, w, h}, src{};
    PixelView out{};
    std::vector<std::uint32_t> pixels;
    if (!copies.Copy(page, {0, 0, kSide, kSide}, dst, false, false, {255, 255, 255, 255}, out, src)) return pixels;
    for (int y = 0; y < src.h; ++y)
        for (int x = 0; x < src.w; ++x) pixels.push_back(out.pixels[static_cast<std::ptrdiff_t>(src.y + y) * out.stride + src.x + x]);
    return pixels;
}

// The same page; each case makes its own copies.
using KeptCopies = RotatedCopies;

// A big copy used every frame, and each frame one new size of another (a tween): the big one is
// never made again, though the new sizes fill the room many times over (or the table, with many
// small ones), and what it holds at the end is what a fresh copy holds.
TEST_F(KeptCopies, AScreensCopyStaysWhileOthersComeAndGo) {
    struct Case {
        const char* what;
        int frames;
        int (*w)(int), (*h)(int);
    };
    const Case cases[] = {
        {"the room fills", 400, [](int i) { return 40 + i; }, [](int i) { return 40 + i % 300; }},
        {"the table fills", 3000, [](int i) { return 1 + i % 1000; }, [](int i) { return 1 + i / 1000; }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        SpriteCopies copies(SDL_PIXELFORMAT_ABGR8888);
        copies.AddSource(page(), pixels_.data(), kSide, kSide);
        copies.FitOutput(540, 960);
        const std::vector<std::uint32_t> first = ScaledPixels(copies, page(), 900, 600);
        ASSERT_FALSE(first.empty());
        for (int i = 0; i < k.frames; ++i) {
            const std::uint64_t made = copies.copiesMade();
            ASSERT_TRUE(Scaled(copies, page(), 900, 600));
            ASSERT_EQ(copies.copiesMade(), made) << "frame " << i << ": the screen's copy was made again";
            ASSERT_TRUE(Scaled(copies, page(), k.w(i), k.h(i)));
        }
        EXPECT_EQ(ScaledPixels(copies, page(), 900, 600), first);
        // The last of the tween's copies holds its sprite too, whatever room it took.
        SpriteCopies fresh(SDL_PIXELFORMAT_ABGR8888);
        fresh.AddSource(page(), pixels_.data(), kSide, kSide);
        const int last = k.frames - 1;
        EXPECT_EQ(ScaledPixels(copies, page(), k.w(last), k.h(last)), ScaledPixels(fresh, page(), k.w(last), k.h(last)));
    }
}

// A copy drawn again carries its blocks (what the 8 x 8 texels from each texel are), as its
// pixels say; drawn once, none (most copies of a light's fade are drawn once).
TEST(CopyBlocks, ACopyDrawnAgainKnowsItsBlocks) {
    constexpr int kW = 48, kH = 40;
    std::vector<std::uint8_t> rgba(kW * kH * 4);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            // Clear, opaque and half-seen bands of uneven widths, and a clear margin.
            const int band = (x / 7 + y / 5) % 3;
            const bool margin = x < 3 || y < 2 || x >= kW - 2;
            std::uint8_t* p = &rgba[static_cast<std::size_t>(y * kW + x) * 4];
            p[0] = static_cast<std::uint8_t>(x * 5);
            p[1] = static_cast<std::uint8_t>(y * 6);
            p[2] = 90;
            p[3] = margin || band == 0 ? 0 : band == 1 ? 255 : 128;
        }
    SDL_Texture* page = reinterpret_cast<SDL_Texture*>(&rgba);
    SpriteCopies copies(SDL_PIXELFORMAT_ABGR8888);
    copies.AddSource(page, rgba.data(), kW, kH);
    auto draw = [&](PixelView& out, SDL_Rect& src) {
        SDL_Rect dst{0, 0, 131, 97};  // scaled up by an uneven amount, so bands and blocks cross
        return copies.Copy(page, {0, 0, kW, kH}, dst, false, false, {255, 255, 255, 255}, out, src);
    };
    PixelView out{};
    SDL_Rect src{};
    ASSERT_TRUE(draw(out, src));
    EXPECT_EQ(out.blocks, nullptr);
    ASSERT_TRUE(draw(out, src));
    ASSERT_NE(out.blocks, nullptr);
    int opaque = 0, clear = 0;
    for (int y = src.y; y + 8 <= src.y + src.h; ++y)
        for (int x = src.x; x + 8 <= src.x + src.w; ++x) {
            std::uint32_t all = 0xFFFFFFFFu, any = 0;
            for (int j = 0; j < 8; ++j)
                for (int i = 0; i < 8; ++i) {
                    all &= out.pixels[static_cast<std::ptrdiff_t>(y + j) * out.stride + x + i];
                    any |= out.pixels[static_cast<std::ptrdiff_t>(y + j) * out.stride + x + i];
                }
            const std::uint8_t want = (all >> 24) == 255 ? PixelView::kAllOpaque : (any >> 24) == 0 ? PixelView::kAllClear : 0;
            ASSERT_EQ(out.blocks[static_cast<std::ptrdiff_t>(y) * out.stride + x], want) << "at " << x << "," << y;
            opaque += want == PixelView::kAllOpaque;
            clear += want == PixelView::kAllClear;
        }
    EXPECT_GT(opaque, 0);
    EXPECT_GT(clear, 0);
}

}  // namespace
}  // namespace platform
