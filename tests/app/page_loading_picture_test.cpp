// The art held once draws what the art held whole draws: a view whose pages were loaded one a
// frame (the atlas dropping its pixels after each, as the window and the page load them) gives,
// pixel for pixel, the picture of a view made from the whole atlas, in the offscreen picture's
// channel order and in a window's: by day, through the fade into the night, at full night (its
// copies made as the light leaves day) and back at day, a disabled button's grey page included
// (decoded again, the atlas's pixels being gone).
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <iostream>
#include <vector>

#include "driver/game_view.h"
#include "platform/offscreen_target.h"
#include "support/game_harness.h"
#include "support/grey_play_button.h"

namespace nightwall {
namespace {

const platform::TextureAtlas& WholeArt() {
    static const platform::TextureAtlas atlas = LoadArt(std::cerr);
    return atlas;
}

std::vector<std::array<std::uint8_t, 4>> PixelsOf(platform::OffscreenTarget& target) {
    target.Flush();
    std::vector<std::array<std::uint8_t, 4>> out;
    out.reserve(static_cast<std::size_t>(target.width()) * static_cast<std::size_t>(target.height()));
    for (int y = 0; y < target.height(); ++y)
        for (int x = 0; x < target.width(); ++x) out.push_back(target.Pixel(x, y));
    return out;
}

int Differing(const std::vector<std::array<std::uint8_t, 4>>& a, const std::vector<std::array<std::uint8_t, 4>>& b) {
    int n = 0;
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) n += a[i] == b[i] ? 0 : 1;
    return n + static_cast<int>(a.size() > b.size() ? a.size() - b.size() : b.size() - a.size());
}

int WorstChannel(const std::vector<std::array<std::uint8_t, 4>>& a, const std::vector<std::array<std::uint8_t, 4>>& b) {
    int worst = 0;
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i)
        for (int c = 0; c < 4; ++c) worst = std::max(worst, std::abs(a[i][c] - b[i][c]));
    return worst;
}

TEST(PageLoadingPicture, ArtLoadedPageByPageDrawsAsTheWholeArt) {
    if (WholeArt().spriteCount() == 0) GTEST_SKIP() << "the art was not built";
    testing::GameHarness h;
    h.SkipTutorial();
    HeadlessGame& game = h.Boot();
    game.Frames(20);
    const testing::GreyPlayButton play = testing::MakePlayButtonGreyable(game);
    ASSERT_NE(play.button, nullptr);
    play.grey->SetInteractable(false);
    constexpr int kW = 540, kH = 960;
    game.Resize(kW, kH);

    // In the offscreen picture's order (RGBA bytes) and in a window's (BGRA), each a view of the
    // whole atlas and a view loaded page by page.
    struct Pair {
        explicit Pair(std::uint32_t format, platform::TextureAtlas& art)
            : whole_target(kW, kH, format),
              held_target(kW, kH, format),
              whole(whole_target.renderer(), WholeArt(), platform::FontFiles::Default()),
              held(held_target.renderer(), art, platform::FontFiles::Default()) {}
        platform::OffscreenTarget whole_target, held_target;
        platform::SceneRenderer whole;
        GameView held;
    };
    platform::TextureAtlas rgba_art = LoadArtDescription(std::cerr), bgra_art = LoadArtDescription(std::cerr);
    Pair rgba(SDL_PIXELFORMAT_ABGR8888, rgba_art), bgra(SDL_PIXELFORMAT_ARGB8888, bgra_art);
    const platform::Color night = GameView::NightTint();
    for (auto [pair, art] : {std::pair{&rgba, &rgba_art}, std::pair{&bgra, &bgra_art}}) {
        int pages = 0;
        while (pair->held.LoadNextPage(*art)) ++pages;
        ASSERT_EQ(pages, WholeArt().pageCount());
        for (const platform::AtlasPage& page : art->pages()) EXPECT_TRUE(page.rgba.empty()) << "the atlas kept its pixels";
        pair->whole.SetNightLight(night);
        pair->held.renderer().SetNightLight(night);
    }
    struct Moment {
        const char* name;
        float light;  // 0 day, 1 full night
    };
    for (const Moment& m : {Moment{"day", 0.0f}, Moment{"dusk", 0.3f}, Moment{"later dusk", 0.6f},
                            Moment{"full night", 1.0f}, Moment{"day again", 0.0f}}) {
        SCOPED_TRACE(m.name);
        const platform::Color tint{1.0f + (night.r - 1.0f) * m.light, 1.0f + (night.g - 1.0f) * m.light,
                                   1.0f + (night.b - 1.0f) * m.light, 1.0f};
        game.Frames(2);
        std::vector<std::array<std::uint8_t, 4>> wholes[2];
        int i = 0;
        for (Pair* pair : {&rgba, &bgra}) {
            pair->whole.SetWorldTint(tint);
            pair->held.renderer().SetWorldTint(tint);
            pair->whole.Draw(game.scene());
            pair->held.renderer().Draw(game.scene());
            wholes[i] = PixelsOf(pair->whole_target);
            EXPECT_EQ(Differing(wholes[i], PixelsOf(pair->held_target)), 0) << (i ? "BGRA" : "RGBA");
            ++i;
        }
        // SDL blends the texts' own textures a shade apart in the two orders; the art is the same.
        EXPECT_LE(WorstChannel(wholes[0], wholes[1]), 2);
    }
}

}  // namespace
}  // namespace nightwall
