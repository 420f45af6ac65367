// Falls: their durations under 48 tiles/s², the delays, the entry speed of new items, and the
// drop pose and landing given at the right moments.
#include "board/tile_dropper.h"

#include <gtest/gtest.h>

#include <cmath>

#include "board_test_grid.h"
#include "core/game_sorting_layer.h"

namespace nightwall::VESK {
namespace {

using platform::Vec2;
using testing::BoardTestGrid;

constexpr float kFrame = 1.0f / 60.0f;

// Steps the fall by whole frames until it finishes; returns the frame-time sum.
float runToEnd(TileDropper& f, float dt = kFrame) {
    float t = 0.0f;
    // The limit keeps a fall that never finishes from hanging the test. The sum returned can
    // exceed the true length by up to one step.
    for (int i = 0; i < 10000 && !f.IsFinished(); ++i) {
        f.Update(dt);
        t += dt;
    }
    return t;
}

TEST(TileDropper, ExistingItemFallTimes) {
    struct Case {
        int tiles;
        float duration;
    } cases[] = {{1, 0.2041241f}, {2, 0.2886751f}, {4, 0.4082483f}, {9, 0.6123724f}};
    // The expected times are sqrt(2 * tiles / 48), for example sqrt(8 / 48) = 0.408 s for four
    // tiles. The tile size of 1.5 must not show in them, because the acceleration is counted in
    // tiles.
    for (const Case& c : cases) {
        BoardTestGrid g(1.5f);
        TileGroundItem* item = g.Put(2, 0, 1);
        TileDropper f(g.at(2, c.tiles), g.at(2, 0), g.tile, 0.0f);
        EXPECT_NEAR(f.Duration, c.duration, 1e-5f) << c.tiles;
        EXPECT_FALSE(g.at(2, 0)->HasItem()) << "the item leaves its cell when the fall is made";
        EXPECT_EQ(f.Item, item);
        EXPECT_FLOAT_EQ(f.StartVel, 0.0f);
        EXPECT_FLOAT_EQ(f.Progress(f.Duration), 1.0f);
    }
}

TEST(TileDropper, MotionIsUniformAccelerationFromRest) {
    BoardTestGrid g(2.0f);
    TileGroundItem* item = g.Put(4, 1, 0);
    TileDropper f(g.at(4, 5), g.at(4, 1), g.tile, 0.0f);
    // Half of 48 gives the 24 in the distance below; y gets smaller as the item falls to higher
    // row numbers.
    f.Update(0.1f);
    // 24 tiles/s² · 0.01 s² = 0.24 tile of the 4.
    EXPECT_NEAR(item->Position().y, g.at(4, 1)->Position.y - 0.24f * g.tile, 1e-4f);
    EXPECT_FLOAT_EQ(item->Position().x, g.at(4, 1)->Position.x);
    runToEnd(f);
    EXPECT_EQ(item->Position(), g.at(4, 5)->Position);
    EXPECT_FALSE(g.at(4, 5)->HasItem()) << "the target holds the item only at EndDrop";
    // Reaching the end of the fall only places the item at the target. The cell takes it over in
    // this separate call, which must follow the last Update.
    f.EndDrop();
    EXPECT_EQ(g.at(4, 5)->Item, item);
    EXPECT_EQ(item->SortingOrder(), g.at(4, 5)->Order + GameSortingLayer::TileShowOrder);
}

TEST(TileDropper, DelayHoldsTheItemStill) {
    BoardTestGrid g(1.0f);
    TileGroundItem* item = g.Put(3, 2, 0);
    const Vec2 start = item->Position();
    TileDropper f(g.at(3, 3), g.at(3, 2), g.tile, 0.05f);
    // The delay is stored as negative time spent, so the fall proper starts when Spend reaches
    // zero.
    EXPECT_FLOAT_EQ(f.Spend, -0.05f);
    f.Update(0.03f);
    f.Update(0.02f);
    EXPECT_EQ(item->Position(), start);
    EXPECT_FALSE(f.isDropSet);
    // Steps of 1 ms keep the overrun of the last frame within the 2 ms tolerance.
    const float t = runToEnd(f, 0.001f);
    EXPECT_NEAR(t, std::sqrt(2.0f / 48.0f), 0.002f);
}

TEST(TileDropper, NewItemsEnterFasterTheLaterTheyCome) {
    BoardTestGrid g(1.0f);
    TileGroundItem* a = g.Put(5, 0, 2);
    const Vec2 start = g.at(5, 0)->Position;
    // New items belong to no cell while they fall, so the item is taken off the cell that only
    // served to place it.
    g.at(5, 0)->ReleaseItem();
    struct Case {
        int g;
        int target_y;
    } cases[] = {{0, 3}, {1, 2}, {2, 1}};
    for (const Case& c : cases) {
        // An item that comes g-th falls as if it had started from rest g tiles above the entry
        // row. It waits for the time that stretch takes and then enters with the speed gained on
        // it. For g = 1 the head is 0.204 s, the speed 9.8 tiles/s and the two-tile fall lasts
        // 0.354 - 0.204 = 0.149 s. In all three cases g and the target row add up to 3, so the
        // items would land at the same moment.
        TileDropper f(g.at(5, c.target_y), a, start, g.tile, 0.1f, c.g);
        const float head = std::sqrt(2.0f * c.g / 48.0f);
        const float tiles = static_cast<float>(c.target_y);
        EXPECT_NEAR(f.StartVel, 48.0f * head, 1e-4f);
        EXPECT_NEAR(f.Duration, std::sqrt(2.0f * (tiles + c.g) / 48.0f) - head, 1e-5f);
        EXPECT_NEAR(f.Spend, -0.1f - head, 1e-6f);
        EXPECT_NEAR(f.Progress(f.Duration), 1.0f, 1e-5f);
        // Speed at the start of the fall, in tiles per second: the start speed.
        const float eps = 1e-3f;
        // This is the mean speed over the first millisecond, which acceleration lifts by about
        // 0.024 above the start speed; the tolerance leaves room for that.
        EXPECT_NEAR(f.Progress(eps) * tiles / eps, f.StartVel, 0.05f + 48.0f * eps);
    }
}

TEST(TileDropper, PoseAtThreeHundredthsAndLandingATenthBeforeTheEnd) {
    BoardTestGrid g(1.0f);
    TileGroundItem* item = g.Put(1, 1, 0);
    // A known order from before the fall, so the change that comes with the pose can be seen.
    item->SetSortingOrder(1);
    TileDropper f(g.at(1, 5), g.at(1, 1), g.tile, 0.0f);  // 0.408 s
    f.Update(0.02f);
    EXPECT_FALSE(f.isDropSet);
    EXPECT_EQ(item->SortingOrder(), 1);
    f.Update(0.01f);
    EXPECT_TRUE(f.isDropSet);
    EXPECT_EQ(item->SortingOrder(), g.at(1, 5)->Order + GameSortingLayer::TileShowOrder);
    // 0.28 s spent of 0.408 leaves 0.128 s, still more than the tenth at which the landing starts.
    f.Update(0.25f);
    EXPECT_FALSE(f.isDropAnimPlay);
    f.Update(0.05f);  // 0.33 s: 0.078 s left
    EXPECT_TRUE(f.isDropAnimPlay);
}

TEST(TileDropper, FallTooShortForItsPoseLandsWithoutIt) {
    BoardTestGrid g(1.0f);
    TileGroundItem* item = g.Put(6, 3, 0);
    item->SetSortingOrder(1);
    g.at(6, 3)->ReleaseItem();
    // The sixth new item of a column enters so fast that its one-tile fall lasts 0.044 s.
    TileDropper f(g.at(6, 4), item, g.at(6, 3)->Position, g.tile, 0.0f, 5);
    // Five tiles of head start give sqrt(12 / 48) - sqrt(10 / 48) = 0.5 - 0.456 = 0.044 s.
    ASSERT_LT(f.Duration, TileDropper::drop_set_Delay + TileDropper::land_lead);
    // Skips the 0.456 s that the sixth item would wait before entering.
    f.Spend = 0.0f;
    // At 0.01 s only 0.034 s are left, so the landing is due before the pose's 0.03 s have passed.
    f.Update(0.01f);
    EXPECT_TRUE(f.isDropAnimPlay);
    EXPECT_FALSE(f.isDropSet);
    runToEnd(f);
    EXPECT_FALSE(f.isDropSet) << "a pose not given before the landing is never given";
    EXPECT_EQ(item->SortingOrder(), 1);
}

TEST(TileDropper, SpendNeverPassesTheDuration) {
    BoardTestGrid g(1.0f);
    g.Put(0, 0, 0);
    TileDropper f(g.at(0, 1), g.at(0, 0), g.tile, 0.0f);
    // One step far longer than the fall: the time is cut off at the duration, so the item stops
    // exactly on its target and not beyond it.
    f.Update(5.0f);
    EXPECT_FLOAT_EQ(f.Spend, f.Duration);
    EXPECT_TRUE(f.IsFinished());
    EXPECT_EQ(f.Item->Position(), g.at(0, 1)->Position);
}

}  // namespace
}  // namespace nightwall::VESK
