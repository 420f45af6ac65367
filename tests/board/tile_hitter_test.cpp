// The held item's drag: the axis rule, the one-tile clamp, the neighbour that moves towards the
// held item's cell, the water fade, the selection after 0.05 s and the slides handed back.
#include "board/tile_hitter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "board/tile_point_tool_memory_data.h"
#include "board_test_grid.h"
#include "platform/sprite_renderer.h"
#include "services/audio_player.h"

namespace nightwall::board_test {
namespace {

using platform::Vec2;
using testing::BoardTestGrid;
using VESK::TileGroundItem;
using VESK::TilePoint;
using VESK::TilePointToolMemoryData;
using VESK::TileSwapper;
using VESK::TileType;
using Hitter = VESK::TileHitter;

constexpr float kFrame = 1.0f / 60.0f;

// A hitter over a test grid, with the board's slide table stood in by a local one.
class TileHitter : public ::testing::Test {
protected:
    // With a tile size of 20, drag offsets turn into rates by dividing by 20: 7 gives 0.35 and 15
    // gives 0.75.
    explicit TileHitter(float tile = 20.0f) : g(tile) {
        // Hands out the slide for a cell. One that is still on the table is popped and continued
        // from its current rate, so a slide is driven either by the table or by the hitter, not by
        // both. Otherwise a new one is made.
        request = [this](TilePoint* p, Vec2 dir) {
            if (std::optional<TileSwapper> s = slides.PopValue(p)) return *s;
            return TileSwapper(p, dir, g.tile);
        };
        // The way back: the slide goes onto the table under its own cell, where SafeUpdate drives
        // it from then on.
        ret = [this](const TileSwapper& s) { slides.Add(s.Point, s); };
    }

    // Touches the exact centre of the cell, so no touch offset enters the numbers, and passes no
    // selection marker.
    Hitter Hold(int x, int y) { return Hitter(g.at(x, y), g.at(x, y)->Position, g.tile, nullptr); }
    // The offset is measured from the start of the drag and not from the previous call: 8 followed
    // by 12 means 12 in total.
    void Drag(Hitter& h, Vec2 offset, float dt = kFrame) { h.Update(h.OriginPos + offset, dt, request, ret); }

    BoardTestGrid g;
    TilePointToolMemoryData<TileSwapper> slides;
    Hitter::SwapperRequest request;
    Hitter::SwapperReturn ret;
};

TEST_F(TileHitter, AxisStartsVerticalUnlessClearlyHorizontal) {
    g.Put(3, 4, 1);
    Hitter h = Hold(3, 4);
    // 10 right and 7 up: 7 * 1.7 = 11.9 beats 10.
    EXPECT_EQ(h.moveItem(h.OriginPos + Vec2{10, 7}), g.at(3, 3));
    EXPECT_EQ(h.SwapDir, (Vec2{0, 1}));
    EXPECT_EQ(h.ItemDelta, (Vec2{0, 7}));
    EXPECT_NEAR(h.SwapRate, 0.35f, 1e-6f);

    // A fresh hitter is needed because the axis sticks once chosen. Here 7 * 1.7 = 11.9 falls just
    // short of 12, so the drag starts horizontal.
    Hitter k = Hold(3, 4);
    EXPECT_EQ(k.moveItem(k.OriginPos + Vec2{12, 7}), g.at(4, 4));
    EXPECT_EQ(k.SwapDir, (Vec2{1, 0}));
}

TEST_F(TileHitter, AxisKeepsUntilTheOtherIsOnePointSevenTimesLarger) {
    g.Put(3, 4, 1);
    Hitter h = Hold(3, 4);
    h.moveItem(h.OriginPos + Vec2{-10, 0});
    ASSERT_EQ(h.SwapDir, (Vec2{-1, 0}));
    // With 10 along the current axis, the other one must exceed 10 * 1.7 = 17 to take over. 16.9
    // keeps horizontal and 17.1 switches, in either vertical direction.
    EXPECT_EQ(h.moveItem(h.OriginPos + Vec2{-10, 16.9f}), g.at(2, 4));
    EXPECT_EQ(h.SwapDir, (Vec2{-1, 0}));
    EXPECT_EQ(h.moveItem(h.OriginPos + Vec2{-10, -17.1f}), g.at(3, 5)) << "down on screen is the Up row";
    EXPECT_EQ(h.SwapDir, (Vec2{0, -1}));
}

TEST_F(TileHitter, DragIsClampedToOneTileAndRemembersItsLargestRate) {
    TileGroundItem* item = g.Put(3, 4, 1);
    Hitter h = Hold(3, 4);
    // 70 is three and a half tiles, yet the item stops one tile (20) away from its cell.
    h.moveItem(h.OriginPos + Vec2{70, 0});
    EXPECT_FLOAT_EQ(h.SwapRate, 1.0f);
    EXPECT_EQ(item->Position(), (g.at(3, 4)->Position + Vec2{20, 0}));
    // Back at the centre there is no target, and rate and direction are cleared. MaxSwapRate alone
    // keeps the peak, so it still tells how far the item was dragged at some point.
    EXPECT_EQ(h.moveItem(h.OriginPos), nullptr);
    EXPECT_FLOAT_EQ(h.SwapRate, 0.0f);
    EXPECT_EQ(h.SwapDir, Vec2{});
    EXPECT_EQ(item->Position(), g.at(3, 4)->Position);
    EXPECT_FLOAT_EQ(h.MaxSwapRate, 1.0f);
}

TEST_F(TileHitter, TouchOffCentreKeepsItsOffset) {
    TileGroundItem* item = g.Put(3, 4, 1);
    Hitter h(g.at(3, 4), g.at(3, 4)->Position + Vec2{5, 5}, g.tile, nullptr);
    // PointDelta is the cell centre minus the touch, here (-5, -5). Adding it to the pointer keeps
    // the item in place at the start instead of jumping under the finger.
    EXPECT_EQ(h.PointDelta, (Vec2{-5, -5}));
    EXPECT_EQ(h.moveItem(h.OriginPos), nullptr);
    EXPECT_EQ(item->Position(), g.at(3, 4)->Position);
}

TEST_F(TileHitter, DraggingOffTheGridHasNoTarget) {
    g.Put(0, 4, 1);
    Hitter h = Hold(0, 4);
    Drag(h, {-15, 0});
    // Column 0 has no left neighbour, so there is nothing to swap with, but the item still follows
    // the drag and the rate still grows.
    EXPECT_EQ(h.SwapPoint, nullptr);
    EXPECT_FLOAT_EQ(h.SwapRate, 0.75f);
}

TEST_F(TileHitter, DifferentNeighbourMovesTowardsTheHeldCellAndGoesHomeWhenLeft) {
    g.Put(3, 4, 1);
    TileGroundItem* right = g.Put(4, 4, 2);
    Hitter h = Hold(3, 4);
    Drag(h, {8, 0});
    ASSERT_EQ(h.SwapPoint, g.at(4, 4));
    ASSERT_TRUE(h.Swapper.has_value());
    EXPECT_EQ(h.Swapper->Dir, (Vec2{-1, 0}));
    EXPECT_EQ(right->Position(), g.at(4, 4)->Position) << "the neighbour starts moving on the next frame";
    // The long time step lets the slide reach its target in one update. Rate is 1 when an item is
    // home, so a 12 drag gives 1 - 12/20 = 0.4 and the neighbour stands 0.6 of a tile, 12 units,
    // from its cell.
    Drag(h, {12, 0}, 1.0f);
    EXPECT_NEAR(h.Swapper->Rate, 0.4f, 1e-5f);
    EXPECT_NEAR(right->Position().x, g.at(4, 4)->Position.x - 12.0f, 1e-4f);
    // Returning to the centre removes the target, so the hitter gives the slide back. From here
    // only the table moves the neighbour home, and a finished slide leaves the table.
    Drag(h, {0, 0});
    EXPECT_FALSE(h.Swapper.has_value());
    EXPECT_EQ(h.SwapPoint, nullptr);
    ASSERT_TRUE(slides.ContainsKey(g.at(4, 4)));
    for (int i = 0; i < 10; ++i) slides.SafeUpdate([](TileSwapper& s) { s.Update(kFrame); });
    EXPECT_EQ(right->Position(), g.at(4, 4)->Position);
    EXPECT_FALSE(slides.HasValue());
}

TEST_F(TileHitter, EqualNeighbourNeverMoves) {
    g.Put(3, 4, 1);
    TileGroundItem* same = g.Put(3, 3, 1);
    Hitter h = Hold(3, 4);
    Drag(h, {0, 10});
    // The second drag matters: a slide first moves its item on the frame after it is made, so a
    // single frame could not show that this neighbour stays put.
    Drag(h, {0, 15});
    EXPECT_EQ(h.SwapPoint, g.at(3, 3));
    EXPECT_FALSE(h.Swapper.has_value());
    EXPECT_TRUE(h.IsSwapedSameItem());
    EXPECT_EQ(same->Position(), g.at(3, 3)->Position);
}

TEST_F(TileHitter, LevelZeroFadesOverWaterAndRecoversWhenTurnedAway) {
    TileGroundItem* item = g.Put(3, 4, 1);
    g.at(2, 4)->SetType(TileType::Water);
    Hitter h = Hold(3, 4);
    Drag(h, {-10, 0});
    EXPECT_FLOAT_EQ(item->FadeRate(), 1.0f) << "the fade starts on the second frame over the water";
    Drag(h, {-14, 0});
    // The fade follows the drag: 14 of 20 is 0.7 of the way over the water, which leaves a fade
    // rate of 0.3.
    EXPECT_NEAR(item->FadeRate(), 0.3f, 1e-5f);
    EXPECT_TRUE(h.IsSwapedWatter());
    // With 12 vertical against 0 horizontal the axis switches, the target is no longer the water
    // cell, and the fade is reset.
    Drag(h, {0, -12});
    EXPECT_FLOAT_EQ(item->FadeRate(), 1.0f);
}

TEST_F(TileHitter, BuiltPiecesDoNotFadeOverWater) {
    TileGroundItem* item = g.Put(3, 4, 1, 2);
    g.at(2, 4)->SetType(TileType::Water);
    Hitter h = Hold(3, 4);
    Drag(h, {-10, 0});
    // Two frames again, because a fade would only show from the second one. Level 2 is the
    // difference from the test above.
    Drag(h, {-18, 0});
    EXPECT_FLOAT_EQ(item->FadeRate(), 1.0f);
}

TEST_F(TileHitter, SelectedAfterProtectTime) {
    g.Put(3, 4, 1);
    platform::SceneObject* marker_obj = g.scene.CreateObject("tile_select");
    auto* marker = marker_obj->AddComponent<platform::SpriteRenderer>();
    marker_obj->SetActive(false);
    Hitter h(g.at(3, 4), g.at(3, 4)->Position, g.tile, marker);
    h.Update(h.OriginPos, 0.025f, request, ret);
    EXPECT_FALSE(h.IsSelect);
    EXPECT_FALSE(marker_obj->activeSelf());
    // Two steps of 0.025 s add up to exactly 0.05 s, so the limit is inclusive: reaching it
    // selects the item, without having to pass it.
    h.Update(h.OriginPos, 0.025f, request, ret);
    EXPECT_TRUE(h.IsSelect);
    EXPECT_TRUE(marker_obj->activeSelf());
    EXPECT_EQ(marker_obj->position(), g.at(3, 4)->Position);
    EXPECT_FLOAT_EQ(marker->alpha(), 0.0f);
    // The marker is switched on fully transparent, and the scene's steps fade it in, not the
    // hitter's Update. Twelve frames are 0.2 s, enough to reach full alpha.
    for (int i = 0; i < 12; ++i) g.scene.Step(kFrame);
    EXPECT_FLOAT_EQ(marker->alpha(), 1.0f);
    h.HideSelect();
    EXPECT_FALSE(marker_obj->activeSelf());
}

TEST_F(TileHitter, WhooshOncePerCrossingOfTheMiddle) {
    g.Put(3, 4, 1);
    g.Put(4, 4, 2);
    Hitter h = Hold(3, 4);
    // The history is static and shared by the tests in this program, so sounds from earlier ones
    // would spoil the count.
    AudioPlayer::ClearHistory();
    // The middle of a 20 tile is 10. Going from 8 to 11 crosses it once and from 14 back to 9 once
    // more; the steps that stay on one side are silent.
    for (float x : {4.0f, 8.0f, 11.0f, 12.0f, 14.0f, 9.0f, 6.0f}) Drag(h, {x, 0});
    const auto& hist = AudioPlayer::History();
    EXPECT_EQ(std::count(hist.begin(), hist.end(), "whoosh"), 2);
}

TEST_F(TileHitter, SwapReturnSettlesBothItemsOnTheirNewCells) {
    TileGroundItem* held = g.Put(3, 4, 1);
    TileGroundItem* other = g.Put(3, 3, 2);
    Hitter h = Hold(3, 4);
    Drag(h, {0, 8});
    Drag(h, {0, 12}, 1.0f);
    // The board exchanges the items, then the hitter hands over the slides.
    g.at(3, 4)->ReleaseItem();
    g.at(3, 3)->ReleaseItem();
    g.at(3, 4)->HoldItem(other);
    g.at(3, 3)->HoldItem(held);
    h.SwapReturn(request, ret);
    ASSERT_EQ(slides.Count(), 2);
    // The drag had covered only 12 of 20, yet both slides come back at rate 1, that is, already
    // home. One update is then enough to clear the table.
    EXPECT_FLOAT_EQ(slides.GetValue(g.at(3, 4))->Rate, 1.0f);
    EXPECT_FLOAT_EQ(slides.GetValue(g.at(3, 3))->Rate, 1.0f);
    slides.SafeUpdate([](TileSwapper& s) { s.Update(kFrame); });
    EXPECT_FALSE(slides.HasValue());
    EXPECT_EQ(held->Position(), g.at(3, 3)->Position);
    EXPECT_EQ(other->Position(), g.at(3, 4)->Position);
}

TEST_F(TileHitter, BackReturnSlidesBothHome) {
    TileGroundItem* held = g.Put(3, 4, 1);
    TileGroundItem* other = g.Put(3, 5, 2);
    Hitter h = Hold(3, 4);
    Drag(h, {0, -8});
    Drag(h, {0, -12}, 1.0f);
    h.BackReturn(request, ret);
    EXPECT_FALSE(h.Swapper.has_value());
    ASSERT_EQ(slides.Count(), 2);
    // The items stay with their cells here, so the held one starts at 1 - 12/20 = 0.4 and both
    // must travel the remaining 0.6 on the table.
    EXPECT_NEAR(slides.GetValue(g.at(3, 4))->Rate, 0.4f, 1e-5f);
    for (int i = 0; i < 7; ++i) slides.SafeUpdate([](TileSwapper& s) { s.Update(kFrame); });
    EXPECT_FALSE(slides.HasValue());
    EXPECT_EQ(held->Position(), g.at(3, 4)->Position);
    EXPECT_EQ(other->Position(), g.at(3, 5)->Position);
}

// Level 0 decides much of this: type 4 is a chest, type 2 a cannon and type 0 a tower only above
// level 0. Type 0 at level 0 is the wall, and it counts as level 0 too.
TEST_F(TileHitter, OwnerKinds) {
    struct Case {
        int type, level;
        bool chest, cannon, tower, wall, level0;
    } cases[] = {
        {4, 1, true, false, false, false, false}, {4, 0, false, false, false, false, true},
        {2, 3, false, true, false, false, false}, {2, 0, false, false, false, false, true},
        {0, 2, false, false, true, false, false}, {0, 0, false, false, false, true, true},
        {3, 0, false, false, false, false, true},
    };
    for (const Case& c : cases) {
        BoardTestGrid grid(1.0f);
        grid.Put(2, 2, c.type, c.level);
        Hitter h(grid.at(2, 2), grid.at(2, 2)->Position, 1.0f, nullptr);
        EXPECT_EQ(h.IsOwnerChest(), c.chest) << c.type << "_" << c.level;
        EXPECT_EQ(h.IsOwnerCannon(), c.cannon) << c.type << "_" << c.level;
        EXPECT_EQ(h.IsOwnerTower(), c.tower) << c.type << "_" << c.level;
        EXPECT_EQ(h.IsOwnerWall(), c.wall) << c.type << "_" << c.level;
        EXPECT_EQ(h.IsOwnerLevel0(), c.level0) << c.type << "_" << c.level;
    }
}

}  // namespace
}  // namespace nightwall::board_test
