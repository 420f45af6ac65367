// Slides: where a slide starts from, how fast it runs, and the fade recovery of an item coming
// back from the water.
#include "board/tile_swapper.h"

#include <gtest/gtest.h>

#include "board_test_grid.h"

namespace nightwall::VESK {
namespace {

using platform::Vec2;
using testing::BoardTestGrid;

constexpr Vec2 kRight{1, 0};
constexpr Vec2 kUp{0, 1};

TEST(TileSwapper, RateIsReadOffTheItemsOffset) {
    BoardTestGrid g(2.0f);
    TileGroundItem* item = g.Put(3, 4, 1);
    TilePoint* p = g.at(3, 4);
    struct Case {
        Vec2 offset;
        Vec2 dir;
        float rate;
    } cases[] = {
        {{0, 0}, kRight, 1.0f},       // on its cell: nothing to slide
        {{0.6f, 0}, kRight, 0.7f},    // 0.3 tile towards the start
        {{2.0f, 0}, kRight, 0.0f},    // at the start
        {{3.0f, 0}, kRight, 0.0f},    // beyond the start: clamped
        {{-0.6f, 0}, kRight, 1.0f},   // on the far side of the cell: clamped
        {{0, 1.0f}, kUp, 0.5f},
        {{1.0f, 0}, kUp, 1.0f},       // offset across the slide does not count
    };
    for (const Case& c : cases) {
        item->SetPosition(p->Position + c.offset);
        TileSwapper s(p, c.dir, g.tile);
        EXPECT_NEAR(s.Rate, c.rate, 1e-5f) << c.offset.x << "," << c.offset.y;
        EXPECT_EQ(s.SwapBeginPos, p->Position + c.dir * g.tile);
    }
}

TEST(TileSwapper, SlideTakesATenthOfASecondAndStopsOnTheCell) {
    BoardTestGrid g(1.0f);
    TileGroundItem* item = g.Put(2, 2, 0);
    TilePoint* p = g.at(2, 2);
    item->SetPosition(p->Position + kRight);
    TileSwapper s(p, kRight, g.tile);
    ASSERT_FLOAT_EQ(s.Rate, 0.0f);
    s.Update(0.05f);
    EXPECT_NEAR(item->Position().x, p->Position.x + 0.5f, 1e-5f);
    EXPECT_FALSE(s.IsFinished());
    s.Update(0.06f);
    EXPECT_TRUE(s.IsFinished());
    EXPECT_FLOAT_EQ(s.Rate, 1.0f);
    EXPECT_EQ(item->Position(), p->Position);
}

TEST(TileSwapper, FadedItemRecoversAndEndsUpright) {
    BoardTestGrid g(1.0f);
    TileGroundItem* item = g.Put(1, 3, 2);
    TilePoint* p = g.at(1, 3);
    item->SetPosition(p->Position + Vec2{-0.7f, 0});
    item->SetFade({1, 0}, 0.3f);
    TileSwapper s(p, {-1, 0}, g.tile);
    s.Update(0.02f);
    EXPECT_NEAR(item->FadeRate(), 0.5f, 1e-5f);
    for (int i = 0; i < 5; ++i) s.Update(0.02f);
    EXPECT_FLOAT_EQ(item->FadeRate(), 1.0f);
    EXPECT_FLOAT_EQ(item->object().localRotation(), 0.0f);
}

TEST(TileSwapper, LerpToMovesAtMostOneFramesSlide) {
    BoardTestGrid g(1.0f);
    TileGroundItem* item = g.Put(4, 4, 3);
    TilePoint* p = g.at(4, 4);
    item->SetPosition(p->Position + kUp);
    TileSwapper s(p, kUp, g.tile);
    s.LerpTo(0.9f, 1.0f / 60.0f);
    EXPECT_NEAR(s.Rate, 10.0f / 60.0f, 1e-5f);
    s.LerpTo(0.1f, 1.0f);
    EXPECT_NEAR(s.Rate, 0.1f, 1e-5f);
    s.LerpTo(5.0f, 1.0f);
    EXPECT_FLOAT_EQ(s.Rate, 1.0f);
    s.LerpTo(-5.0f, 1.0f);
    EXPECT_FLOAT_EQ(s.Rate, 0.0f);
    EXPECT_EQ(item->Position(), s.SwapBeginPos);
}

TEST(TileSwapper, EmptyCellSlidesNothing) {
    BoardTestGrid g(1.0f);
    TileSwapper s(g.at(5, 5), kRight, g.tile);
    EXPECT_FLOAT_EQ(s.Rate, 1.0f);
    s.Update(0.1f);
    EXPECT_TRUE(s.IsFinished());
}

}  // namespace
}  // namespace nightwall::VESK
