// Drop and refill on the live board: which falls a column gets, their delays and start speeds,
// the fall times under 48 tiles/s², columns without a gap, and the merge check on the frame the
// last fall lands.
#include <gtest/gtest.h>

#include <cmath>

#include "board/tile_dropper.h"
#include "board/tile_ground_item.h"
#include "board/tile_map.h"
#include "board_run_fixture.h"

namespace nightwall::testing {
namespace {

using VESK::TileDropper;

// Time to fall one tile from rest, from t = sqrt(2 * d / a) with d = 1 and a = 48: about 0.204 s.
const float kOneTile = std::sqrt(2.0f / 48.0f);

class TileMapDrop : public ::testing::Test {
protected:
    /// Takes the items off the cells of column x at the given rows, back to the pool.
    void Empty(int x, std::initializer_list<int> rows) {
        // The item is detached from its cell before it goes back to the pool, so the cell is left
        // truly empty. The rows given must hold an item.
        for (int y : rows) run.harness.manager().ReturnTileGroundItem(run.Cell(x, y)->ReleaseItem());
    }
    // Falls are kept under the cell they end in, not the one they come from. The result is null if
    // nothing falls there.
    const TileDropper* Fall(int x, int y) { return run.board().dropper_data().GetValue(run.Cell(x, y)); }
    // Making falls and running them are separate steps: checkPointDrop only fills the table, and
    // the run has to be in the drop state for the items to move.
    void RunDrop() {
        run.harness.manager().State = GameState::drop;
        run.Settle();
    }

    BoardRun run;
};

TEST_F(TileMapDrop, TwoLowestCellsEmptiedPourTheColumnDownInSteps) {
    VESK::TileGroundItem* from4 = run.ItemAt(3, 4);
    Empty(3, {6, 5});
    ASSERT_TRUE(run.board().checkPointDrop(run.Cell(3, 6)));
    // Ground rows are 1 to 6. The four items in rows 4 to 1 move down to 6 to 3, and two new ones
    // fill rows 2 and 1.
    EXPECT_EQ(run.board().dropper_data().Count(), 6);
    // Falls of two tiles from rest take sqrt(4 / 48), about 0.289 s. The last item is timed as if
    // it fell two tiles too but appears after the first of them: it waits 0.204 s longer, enters
    // at 48 * 0.204 = 9.8 tiles per second and needs only the remaining 0.085 s.
    struct Case {
        int target_y;
        float wait;      // seconds before the fall starts
        float duration;
        float start_vel;
    } cases[] = {
        {6, 0.0f, std::sqrt(4.0f / 48.0f), 0.0f},  // the lowest mover starts at once
        {5, 0.05f, std::sqrt(4.0f / 48.0f), 0.0f},  // each one stacked on it 0.05 s later
        {4, 0.10f, std::sqrt(4.0f / 48.0f), 0.0f},
        {3, 0.15f, std::sqrt(4.0f / 48.0f), 0.0f},
        {2, 0.20f, std::sqrt(4.0f / 48.0f), 0.0f},  // new items 0.05 s after the last mover
        {1, 0.25f + kOneTile, std::sqrt(4.0f / 48.0f) - kOneTile, 48.0f * kOneTile},
    };
    for (const Case& c : cases) {
        const TileDropper* f = Fall(3, c.target_y);
        ASSERT_NE(f, nullptr) << c.target_y;
        // Spend begins below zero by the waiting time and counts up, so the fall itself starts
        // when it reaches 0.
        EXPECT_NEAR(-f->Spend, c.wait, 1e-5f) << c.target_y;
        EXPECT_NEAR(f->Duration, c.duration, 1e-5f) << c.target_y;
        EXPECT_NEAR(f->StartVel, c.start_vel, 1e-4f) << c.target_y;
    }
    EXPECT_EQ(Fall(3, 6)->Item, from4);
    EXPECT_EQ(run.Cell(3, 4)->Item, nullptr) << "movers leave their cells when the falls are made";
    EXPECT_EQ(Fall(3, 1)->Start, run.Cell(3, 0)->Position) << "new items start from the row above the ground";
    EXPECT_GT(Fall(3, 1)->Item->Position().y, run.Cell(3, 0)->Position.y + 5.0f) << "and wait out of sight";
    RunDrop();
    EXPECT_EQ(run.ItemAt(3, 6), from4);
    EXPECT_TRUE(run.GroundFull());
    EXPECT_EQ(run.state(), GameState::user_input);
}

TEST_F(TileMapDrop, OnlyTheTopCellEmptiedGetsOneNewItemAtOnce) {
    Empty(5, {1});
    ASSERT_TRUE(run.board().checkPointDrop(run.Cell(5, 1)));
    ASSERT_EQ(run.board().dropper_data().Count(), 1);
    const TileDropper* f = Fall(5, 1);
    ASSERT_NE(f, nullptr);
    // With no mover below it to wait for, the new item has no delay, unlike the new items in the
    // test above.
    EXPECT_FLOAT_EQ(f->Spend, 0.0f);
    EXPECT_NEAR(f->Duration, kOneTile, 1e-6f);
    EXPECT_FLOAT_EQ(f->StartVel, 0.0f);
}

TEST_F(TileMapDrop, NoGapNoFall) {
    EXPECT_FALSE(run.board().checkMapDrop());
    // checkPointDrop may be called for a cell that is full, is not ground or is null; it answers
    // false and makes no falls.
    EXPECT_FALSE(run.board().checkPointDrop(run.Cell(3, 3))) << "a full cell starts nothing";
    EXPECT_FALSE(run.board().checkPointDrop(run.Cell(0, 3))) << "nor does water";
    EXPECT_FALSE(run.board().checkPointDrop(nullptr));
}

TEST(TileMapDropTimes, FallTimesOfOneAndFourTiles) {
    struct Case {
        std::initializer_list<int> emptied;
        int target_y;
        float delay;
        float duration;
    } cases[] = {{{6}, 6, 0.05f, kOneTile}, {{6, 5, 4, 3}, 6, 0.0f, std::sqrt(8.0f / 48.0f)}};
    // Emptying row 6 gives a one-tile fall: (0.05 + 0.204) * 60 = 15.2, so it lands in frame 16.
    // Emptying rows 3 to 6 gives four tiles: 0.408 * 60 = 24.5, so frame 25.
    for (const Case& c : cases) {
        BoardRun fresh;
        for (int y : c.emptied) fresh.harness.manager().ReturnTileGroundItem(fresh.Cell(2, y)->ReleaseItem());
        fresh.board().checkPointDrop(fresh.Cell(2, 6));
        const TileDropper* f = fresh.board().dropper_data().GetValue(fresh.Cell(2, 6));
        ASSERT_NE(f, nullptr);
        VESK::TileGroundItem* item = f->Item;
        const float duration = f->Duration;  // the fall is gone from the table once it lands
        fresh.harness.manager().State = GameState::drop;
        int frames = 0;
        // The limit of 100 frames turns an item that does not arrive into a failed count instead
        // of an endless loop.
        while (item->Position() != fresh.Cell(2, 6)->Position && frames < 100) {
            fresh.Frame();
            ++frames;
        }
        EXPECT_NEAR(duration, c.duration, 1e-5f);
        // The small amount taken off before rounding up stops a float error from adding a frame
        // when the time falls on a whole one.
        EXPECT_EQ(frames, static_cast<int>(std::ceil((c.delay + c.duration) * 60.0f - 1e-3f)))
            << "lands in the frame its time is up";
    }
}

TEST_F(TileMapDrop, TheFrameTheLastFallLandsChecksTheBoard) {
    Empty(4, {2});
    run.board().checkMapDrop();
    run.harness.manager().State = GameState::drop;
    while (run.board().dropper_data().HasValue()) {
        EXPECT_EQ(run.state(), GameState::drop);
        run.Frame();
    }
    // The loop ends right after the frame that emptied the table, so the state must have changed
    // within that same frame and not one later.
    EXPECT_NE(run.state(), GameState::drop);
}

TEST_F(TileMapDrop, NothingFallsOutsideTheDropState) {
    Empty(4, {5});
    run.board().checkPointDrop(run.Cell(4, 5));
    const TileDropper* f = Fall(4, 5);
    ASSERT_NE(f, nullptr);
    const platform::Vec2 at = f->Item->Position();
    run.harness.manager().State = GameState::swap_move;
    run.Frame();
    EXPECT_EQ(f->Item->Position(), at);
}

}  // namespace
}  // namespace nightwall::testing
