// Pictures of the game drawn offscreen through the window's own renderer: the main menu, a fresh
// day, a merge in flight, a night with dragons and projectiles, and a tutorial step. Each is kept
// in the build folder (pictures/) for a person to look at, and checked for content: the board
// where the camera puts it, items' pixels in the cells the state names, the night's light, the
// tutorial's cut-out. Also: the software renderer's shortcuts (night copies, skipping an
// unchanged frame) keep the picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <memory>
#include <vector>

#include "board/tile_map.h"
#include "board/tile_point.h"
#include "board/tile_position_calculator.h"
#include "driver/game_view.h"
#include "night/wave_controller.h"
#include "platform/offscreen_target.h"
#include "run/game_manager.h"
#include "run/ui_probe.h"
#include "support/board_picture.h"
#include "support/game_harness.h"
#include "support/shipped_tile_size.h"
#include "tutorial/tutorial_run.h"

namespace nightwall {
namespace {

using testing::GameHarness;
using testing::TutorialRun;

/// The art, loaded once for every picture.
const platform::TextureAtlas& Art() {
    static const platform::TextureAtlas atlas = LoadArt(std::cerr);
    return atlas;
}

class Picture {
public:
    Picture() : target_(1080, 1920), view_(target_.renderer(), Art(), platform::FontFiles::Default()) {}

    /// Draws the game's frame and keeps it as pictures/<name>.png.
    void Take(HeadlessGame& game, const std::string& name) {
        game_ = &game;
        view_.Draw(game);
        target_.Flush();
        std::filesystem::create_directories(NIGHTWALL_PICTURES_DIR);
        std::string error;
        ASSERT_TRUE(target_.SavePng(std::filesystem::path(NIGHTWALL_PICTURES_DIR) / (name + ".png"), error)) << error;
    }
    const platform::RenderStats& stats() { return view_.renderer().stats(); }

    /// The pixel where a board cell's centre is drawn.
    std::array<std::uint8_t, 4> AtCell(int x, int y, platform::Vec2 offset = {}) const {
        const platform::Vec2 w =
            TilePositionCalculator::ConverRangeToPosition(x, y, kShippedTileSize) + offset * kShippedTileSize;
        const platform::Vec2 s = game_->scene().camera().WorldToScreen(w);
        return target_.Pixel(static_cast<int>(s.x), 1920 - 1 - static_cast<int>(s.y));
    }
    /// Pixels around a cell's centre that are not the grass of the ground (an item is there).
    int NotGrassAround(int x, int y) const {
        int count = 0;
        for (float dy = -0.3f; dy <= 0.31f; dy += 0.1f)
            for (float dx = -0.3f; dx <= 0.31f; dx += 0.1f) {
                const auto p = AtCell(x, y, {dx, dy});
                const bool grass = p[1] > p[0] + 30 && p[1] > p[2] + 30;
                count += grass ? 0 : 1;
            }
        return count;  // of 49
    }
    static int Brightness(std::array<std::uint8_t, 4> p) { return p[0] + p[1] + p[2]; }
    /// The mean colour (r, g, b) over the board and the meadow below it: columns 0 to 7 (water
    /// included), rows 1 to 9, sampled on a grid in every cell.
    std::array<double, 3> MeanOverBoardAndMeadow() const {
        std::array<double, 3> sum{};
        int n = 0;
        for (int y = 1; y <= 9; ++y)
            for (int x = 0; x <= 7; ++x)
                for (float dy = -0.4f; dy <= 0.41f; dy += 0.2f)
                    for (float dx = -0.4f; dx <= 0.41f; dx += 0.2f) {
                        const auto p = AtCell(x, y, {dx, dy});
                        for (int c = 0; c < 3; ++c) sum[static_cast<std::size_t>(c)] += p[static_cast<std::size_t>(c)];
                        ++n;
                    }
        for (double& s : sum) s /= n;
        return sum;
    }

private:
    platform::OffscreenTarget target_;
    GameView view_;
    HeadlessGame* game_ = nullptr;
};

class Pictures : public ::testing::Test {
protected:
    void SetUp() override {
        if (Art().spriteCount() == 0) GTEST_SKIP() << "the art was not built";
    }
};

// A night of shooters aiming at dragons, shots in flight (or the state it came to).
HeadlessGame& StartNightWithShots(GameHarness& h) {
    std::vector<std::string> rows = testing::kQuietBoard;
    rows[0] = "-- C3 ## ## ## ## C3 --";
    rows[3] = "~~ 04 14 24 04 14 24 ~~";
    h.SaveRun(testing::RecordFromPicture(rows, 0, 5, 12));
    HeadlessGame& game = h.StartRun();
    for (int i = 0; i < 40 * 60; ++i) {
        game.Frame();
        WaveController* waves = h.manager().GetWaveController();
        if (h.state() == GameState::wave && waves && waves->EnemyCount() >= 3 && waves->ProjectileCount() >= 2) break;
    }
    return game;
}

int RotatedQuads(const platform::DrawList& list) {
    int rotated = 0;
    for (std::size_t q = 0; q + 3 < list.vertices().size(); q += 4) {
        const SDL_Vertex* v = &list.vertices()[q];
        const platform::Vec2 c[4] = {{v[0].position.x, v[0].position.y}, {v[1].position.x, v[1].position.y},
                                     {v[2].position.x, v[2].position.y}, {v[3].position.x, v[3].position.y}};
        const platform::Vec2 t[4] = {{v[0].tex_coord.x, v[0].tex_coord.y}, {v[1].tex_coord.x, v[1].tex_coord.y},
                                     {v[2].tex_coord.x, v[2].tex_coord.y}, {v[3].tex_coord.x, v[3].tex_coord.y}};
        rotated += platform::DrawList::IsAxisAligned(c, t) ? 0 : 1;
    }
    return rotated;
}

TEST_F(Pictures, TheMainMenu) {
    GameHarness h;
    h.SkipTutorial();
    HeadlessGame& game = h.Boot();
    Picture picture;
    picture.Take(game, "main_menu");
    EXPECT_EQ(picture.stats().missing_sprites, 0);
}

TEST_F(Pictures, AFreshDayShowsTheBoardWithAnItemInEveryGroundCell) {
    GameHarness h;
    HeadlessGame& game = h.StartRun();
    game.Settle();
    Picture picture;
    picture.Take(game, "fresh_day");
    EXPECT_EQ(picture.stats().missing_sprites, 0);
    EXPECT_GT(picture.stats().sprites, 36);
    // The world's own batching, without the head-up display over it (its icons and panels lie
    // on several pages and its texts each draw alone).
    platform::SceneObject* hud = game.scene().Find("Canvas");
    ASSERT_NE(hud, nullptr);
    hud->SetActive(false);
    Picture world;
    world.Take(game, "fresh_day_world");
    hud->SetActive(true);
    EXPECT_LT(world.stats().batches, world.stats().sprites) << "sprites of one page and order share a draw call";
    // The water beside the board is where the camera puts columns 0 and 7.
    for (int y = 1; y <= 6; ++y)
        for (int x : {0, 7}) {
            const auto p = picture.AtCell(x, y);
            EXPECT_GT(p[2], p[0] + 40) << "water at (" << x << "," << y << ")";
        }
    for (int y = 1; y <= 6; ++y)
        for (int x = 1; x <= 6; ++x) {
            ASSERT_NE(h.board().GetTilePoint(x, y)->Item, nullptr);
            EXPECT_GT(picture.NotGrassAround(x, y), 6) << "an item drawn at (" << x << "," << y << ")";
        }
}

TEST_F(Pictures, AMergeInFlight) {
    std::vector<std::string> rows = testing::kQuietBoard;
    rows[1] = "~~ 00 00 10 00 40 20 ~~";  // (3,1) swapped with (3,2) makes a line of three towers
    rows[2] = "~~ 10 20 00 40 10 30 ~~";
    GameHarness h;
    h.SaveRun(testing::RecordFromPicture(rows, 5, 5, 1));
    HeadlessGame& game = h.StartRun();
    game.Settle();
    game.PointerDown({3, 2});
    game.Frame();
    for (int i = 1; i <= 6; ++i) {
        game.PointerMove({3, 2.0f - i / 6.0f});
        game.Frame();
    }
    game.PointerUp();
    for (int i = 0; i < 120 && h.state() != GameState::merge; ++i) game.Frame();
    ASSERT_EQ(h.state(), GameState::merge);
    game.Frames(6);
    Picture picture;
    picture.Take(game, "merge_in_flight");
    EXPECT_EQ(picture.stats().missing_sprites, 0);
    EXPECT_GT(picture.stats().sprites, 36);
}

TEST_F(Pictures, ANightWithDragonsAndProjectilesInMoonlight) {
    int grass_by_day = 0;
    std::array<double, 3> day_mean{};
    {
        GameHarness day_h;
        HeadlessGame& day = day_h.StartRun();
        day.Settle();
        Picture day_picture;
        day_picture.Take(day, "day_for_night");
        grass_by_day = Picture::Brightness(day_picture.AtCell(3, 8));
        day_mean = day_picture.MeanOverBoardAndMeadow();
    }

    GameHarness h;
    HeadlessGame& game = StartNightWithShots(h);
    ASSERT_EQ(h.state(), GameState::wave);
    ASSERT_GE(h.manager().GetWaveController()->ProjectileCount(), 2);
    game.Frames(60);  // the moonlight has faded in
    Picture picture;
    picture.Take(game, "night");
    EXPECT_EQ(picture.stats().missing_sprites, 0);
    const auto grass = picture.AtCell(3, 8);
    EXPECT_LT(Picture::Brightness(grass), grass_by_day - 60) << "the world is in moonlight";
    EXPECT_GE(grass[2], grass[0]) << "a cool light";
    // Moonlight, not an overcast day: the board and the meadow at most 60 % as bright as by day
    // (grey by the eye's weights), and bluer.
    const std::array<double, 3> night_mean = picture.MeanOverBoardAndMeadow();
    auto grey = [](const std::array<double, 3>& c) { return 0.299 * c[0] + 0.587 * c[1] + 0.114 * c[2]; };
    EXPECT_LE(grey(night_mean), 0.6 * grey(day_mean)) << "night at " << grey(night_mean) / grey(day_mean) << " of the day";
    EXPECT_GT(night_mean[2] / night_mean[1], day_mean[2] / day_mean[1] + 0.1) << "bluer than the day";
}

TEST_F(Pictures, ATutorialStepSinglesOutItsCells) {
    TutorialRun run;
    run.PlayTo(1);
    run.game().Frames(60);
    Picture picture;
    picture.Take(run.game(), "tutorial_step");
    EXPECT_EQ(picture.stats().missing_sprites, 0);
    EXPECT_GT(picture.stats().texts + picture.stats().ui_images, 2);
    // Step 1 singles out the swipe from (3, 2) to (4, 2); (3, 5) lies under the shade.
    const int lit = Picture::Brightness(picture.AtCell(3, 2, {0.0f, 0.4f}));
    const int shaded = Picture::Brightness(picture.AtCell(3, 5, {0.0f, 0.4f}));
    EXPECT_GT(lit, shaded + 100);
}

// A prop in use shades everything but the ground, whose cells the mask cuts clear: the board is
// as bright as before, the water and the castle are darker, and evenly so, also in line with the
// seams where two cells' cut-outs overlap.
TEST_F(Pictures, APropInUseShadesAllButTheGround) {
    GameHarness h;
    h.Prefs().SetInt("VESK_Pref_Prop_0", 1);
    h.SaveRun(testing::RecordFromPicture(testing::kQuietBoard));
    HeadlessGame& game = h.StartRun();
    game.Frames(30);
    Picture before;
    before.Take(game, "prop_before");
    ASSERT_EQ(UiProbe::Press(game, "SwapButton"), "");
    game.Frames(30);
    ASSERT_EQ(h.state(), GameState::prop_use);
    Picture picture;
    picture.Take(game, "prop_in_use");
    EXPECT_EQ(picture.stats().missing_sprites, 0);
    for (int y = 1; y <= 6; ++y)
        for (int x = 1; x <= 6; ++x)
            EXPECT_NEAR(Picture::Brightness(picture.AtCell(x, y, {0.0f, 0.4f})),
                        Picture::Brightness(before.AtCell(x, y, {0.0f, 0.4f})), 12)
                << "the ground at (" << x << "," << y << ") is not shaded";
    EXPECT_LT(Picture::Brightness(picture.AtCell(0, 3)), Picture::Brightness(before.AtCell(0, 3)) - 100);
    // Above the board, straight over the seam between columns 2 and 3, the wall is shaded as much
    // as over column 3's middle.
    auto shade = [&](int x, platform::Vec2 offset) {
        return static_cast<double>(Picture::Brightness(picture.AtCell(x, 0, offset))) /
               std::max(1, Picture::Brightness(before.AtCell(x, 0, offset)));
    };
    EXPECT_LT(shade(2, {0.5f, 0.0f}), 0.7);
    EXPECT_NEAR(shade(2, {0.5f, 0.0f}), shade(3, {}), 0.1);
}

// The night copies of the pages stand in for tinting every pixel: drawn either way, the night
// looks the same (within SDL's rounding).
TEST_F(Pictures, TheNightCopiesLookLikeTheTintedNight) {
    GameHarness h;
    h.SaveRun(testing::RecordFromPicture(testing::kQuietBoard, 0, 5, 12));
    HeadlessGame& game = h.StartRun();
    platform::OffscreenTarget target(270, 480);
    game.Resize(270, 480);
    platform::SceneRenderer renderer(target.renderer(), Art(), platform::FontFiles::Default());
    renderer.SetWorldTint(GameView::NightTint());
    renderer.Draw(game.scene());
    target.Flush();
    std::vector<std::array<std::uint8_t, 4>> tinted;
    for (int y = 0; y < 480; y += 3)
        for (int x = 0; x < 270; x += 3) tinted.push_back(target.Pixel(x, y));
    renderer.SetNightLight(GameView::NightTint());
    renderer.Draw(game.scene());
    target.Flush();
    int worst = 0;
    std::size_t i = 0;
    for (int y = 0; y < 480; y += 3)
        for (int x = 0; x < 270; x += 3, ++i) {
            const auto p = target.Pixel(x, y);
            for (int c = 0; c < 3; ++c) worst = std::max(worst, std::abs(p[c] - tinted[i][c]));
        }
    EXPECT_LE(worst, 3);
}

// An idle screen is not drawn again; any change (here a band over a notch) is.
TEST_F(Pictures, OnlyAChangedFrameIsDrawnAgain) {
    GameHarness h;
    HeadlessGame& game = h.StartRun();
    platform::OffscreenTarget target(270, 480);
    game.Resize(270, 480);
    GameView view(target.renderer(), Art(), platform::FontFiles::Default());
    EXPECT_TRUE(view.DrawIfChanged(game));
    EXPECT_FALSE(view.DrawIfChanged(game));
    view.renderer().SetCoveredInsets(20, 0);
    EXPECT_TRUE(view.DrawIfChanged(game));
    EXPECT_FALSE(view.DrawIfChanged(game));
    view.Draw(game);
    EXPECT_TRUE(view.DrawIfChanged(game)) << "after a plain Draw the next one draws";
}

// The software renderer draws a changed frame again only where it changed (the menu's Play
// button breathes): after many such frames the picture is the one a whole drawing makes.
TEST_F(Pictures, AFrameDrawnAgainWhereItChangedLooksDrawnWhole) {
    GameHarness h;
    h.SkipTutorial();
    HeadlessGame& game = h.Boot();
    platform::OffscreenTarget target(270, 480);
    game.Resize(270, 480);
    GameView view(target.renderer(), Art(), platform::FontFiles::Default());
    int drawn = 0;
    for (int i = 0; i < 45; ++i) {
        game.Frame();
        drawn += view.DrawIfChanged(game) ? 1 : 0;
    }
    ASSERT_GT(drawn, 10) << "the menu stood still";
    target.Flush();
    std::vector<std::array<std::uint8_t, 4>> partly;
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 270; ++x) partly.push_back(target.Pixel(x, y));
    view.Draw(game);
    target.Flush();
    int differing = 0;
    for (int y = 0, i = 0; y < 480; ++y)
        for (int x = 0; x < 270; ++x, ++i) differing += target.Pixel(x, y) == partly[static_cast<std::size_t>(i)] ? 0 : 1;
    EXPECT_EQ(differing, 0);
}

// Scaled, flipped, faded and rotated sprites are blitted from ready copies, opaque middles
// copied without blending, and a light between day and night tints the background once per
// step: the picture looks as SDL draws the same batches itself, but for a texel's choice along
// the edges (at half size nearly every sprite is scaled; at full size the background is one to one).
TEST_F(Pictures, TheSpriteCopiesLookAsSdlDrawsTheSprites) {
    struct Case {
        int w, h;
        float night;  // 1: the full night's light
    };
    for (const Case& k : {Case{540, 960, 1.0f}, Case{1080, 1920, 0.5f}}) {
        SCOPED_TRACE(::testing::Message() << k.w << " x " << k.h << ", night " << k.night);
        GameHarness h;
        HeadlessGame& game = StartNightWithShots(h);
        game.Frames(60);
        platform::OffscreenTarget target(k.w, k.h);
        game.Resize(k.w, k.h);
        platform::SceneRenderer renderer(target.renderer(), Art(), platform::FontFiles::Default());
        const platform::Color n = GameView::NightTint();
        renderer.SetNightLight(n);
        renderer.SetWorldTint({1.0f + (n.r - 1.0f) * k.night, 1.0f + (n.g - 1.0f) * k.night,
                               1.0f + (n.b - 1.0f) * k.night, 1.0f});
        renderer.Draw(game.scene());
        target.Flush();
        const platform::DrawList& list = renderer.drawList();
        EXPECT_GT(RotatedQuads(list), 0) << "no shooter turned to aim";
        std::vector<std::array<std::uint8_t, 4>> copied;
        for (int y = 0; y < k.h; ++y)
            for (int x = 0; x < k.w; ++x) copied.push_back(target.Pixel(x, y));
        SDL_SetRenderDrawColor(target.renderer(), 0, 0, 0, 255);
        SDL_RenderClear(target.renderer());
        list.Submit(target.renderer(), true, nullptr);
        target.Flush();
        // Edges may take the neighbouring texel: every 8 x 8 block's mean colour stays within a shade.
        constexpr int kBlock = 8;
        double worst = 0.0;
        for (int by = 0; by + kBlock <= k.h; by += kBlock)
            for (int bx = 0; bx + kBlock <= k.w; bx += kBlock) {
                int sums[3] = {};
                for (int y = by; y < by + kBlock; ++y)
                    for (int x = bx; x < bx + kBlock; ++x) {
                        const auto p = target.Pixel(x, y), q = copied[static_cast<std::size_t>(y * k.w + x)];
                        for (int c = 0; c < 3; ++c) sums[c] += p[static_cast<std::size_t>(c)] - q[static_cast<std::size_t>(c)];
                    }
                for (int c = 0; c < 3; ++c) worst = std::max(worst, std::abs(sums[c]) / double(kBlock * kBlock));
            }
        EXPECT_LT(worst, 16.0) << "a part of the picture is off by more than a shade";
    }
}

// The copies are kept from frame to frame (a shooter holding its aim is not laid out again): a
// renderer that has drawn the night for a while draws a frame exactly as a fresh one does.
TEST_F(Pictures, CopiesKeptFromEarlierFramesDrawAsFreshOnes) {
    GameHarness h;
    HeadlessGame& game = StartNightWithShots(h);
    constexpr int kW = 540, kH = 960;
    game.Resize(kW, kH);
    platform::OffscreenTarget kept_target(kW, kH);
    GameView kept(kept_target.renderer(), Art(), platform::FontFiles::Default());
    for (int i = 0; i < 30; ++i) {
        game.Frame();
        kept.Draw(game);
    }
    kept_target.Flush();
    ASSERT_GT(RotatedQuads(kept.renderer().drawList()), 0) << "no shooter aims";
    platform::OffscreenTarget fresh_target(kW, kH);
    GameView fresh(fresh_target.renderer(), Art(), platform::FontFiles::Default());
    fresh.Draw(game);
    fresh_target.Flush();
    ASSERT_GT(kept.renderer().stats().sprites, 36);
    int differing = 0;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) differing += kept_target.Pixel(x, y) == fresh_target.Pixel(x, y) ? 0 : 1;
    EXPECT_EQ(differing, 0);
}


// The software renderer's shortcuts (sprites outside the part drawn skipped, copies kept from
// frame to frame and dropped least recently used first, far stretches sampled straight into
// the output, a copy's clear and opaque parts read from its sprite, only the changed part of a
// frame drawn again) against none of them: the same frames, pixel for pixel. The swarm of a late
// wave piles dragons over dragons.
TEST_F(Pictures, TheShortcutsDrawTheFramesAsThePlainWayDoes) {
    enum class Screen { Menu, Day, Night, Swarm };
    struct Case {
        Screen screen;
        int w, h;
    };
    for (const Case& k : {Case{Screen::Menu, 1080, 1920}, Case{Screen::Menu, 540, 960}, Case{Screen::Day, 540, 960},
                          Case{Screen::Night, 1080, 1920}, Case{Screen::Night, 540, 960}, Case{Screen::Swarm, 540, 960}}) {
        SCOPED_TRACE(::testing::Message() << "screen " << static_cast<int>(k.screen) << ", " << k.w << " x " << k.h);
        GameHarness h;
        h.SkipTutorial();
        if (k.screen == Screen::Swarm) h.SaveRun(testing::RecordFromPicture(testing::kQuietBoard, 0, 5, 200));
        HeadlessGame& game = k.screen == Screen::Menu    ? h.Boot()
                             : k.screen == Screen::Night ? StartNightWithShots(h)
                                                         : h.StartRun();
        if (k.screen == Screen::Swarm) {
            for (int i = 0; i < 60 * 20 && h.state() != GameState::wave; ++i) game.Frame();
            game.Frames(60 * 3);
            ASSERT_EQ(h.state(), GameState::wave);
            ASSERT_GT(h.manager().GetWaveController()->EnemyCount(), 100);
        }
        game.Resize(k.w, k.h);
        platform::OffscreenTarget lean_target(k.w, k.h), plain_target(k.w, k.h);
        GameView lean(lean_target.renderer(), Art(), platform::FontFiles::Default());
        GameView plain(plain_target.renderer(), Art(), platform::FontFiles::Default());
        plain.renderer().SetShortcuts(false);
        int compared = 0, differing_frames = 0;
        for (int i = 0; i < 48; ++i) {
            game.Frame();
            lean.DrawIfChanged(game);
            plain.Draw(game);
            if (i % 6 != 5) continue;
            lean_target.Flush();
            plain_target.Flush();
            const SDL_Surface* a = platform::OffscreenTarget::SurfaceOf(lean_target.renderer());
            const SDL_Surface* b = platform::OffscreenTarget::SurfaceOf(plain_target.renderer());
            ASSERT_TRUE(a && b);
            int rows = 0;
            for (int y = 0; y < k.h; ++y)
                rows += std::memcmp(static_cast<const std::uint8_t*>(a->pixels) + y * a->pitch,
                                    static_cast<const std::uint8_t*>(b->pixels) + y * b->pitch,
                                    static_cast<std::size_t>(k.w) * 4) == 0 ? 0 : 1;
            ++compared;
            if (rows > 0) ADD_FAILURE() << "frame " << i << ": " << rows << " rows differ";
            differing_frames += rows > 0 ? 1 : 0;
        }
        EXPECT_EQ(compared, 8);
        EXPECT_EQ(differing_frames, 0);
    }
}

}  // namespace
}  // namespace nightwall
