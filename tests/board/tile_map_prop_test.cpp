// The board's side of the props and of the idle hint: leaving input for a prop and coming back
// with the prop's next phase, and the hinted item sliding home when the player takes another one.
#include <gtest/gtest.h>

#include <vector>

#include "board/merge_check_helper.h"
#include "board/tile_ground_item.h"
#include "board/tile_map.h"
#include "board/tile_merger.h"
#include "board_run_fixture.h"
#include "core/game_sorting_layer.h"
#include "data/player_data_convert.h"

namespace nightwall::testing {
namespace {

using VESK::TilePoint;

// What the swap prop's popup does before it hands back: exchange the items and place them.
void PropSwap(BoardRun& run, TilePoint* a, TilePoint* b) {
    // After the exchange a->Item is the item that came from b, so each one is placed at the cell
    // that now holds it. Both cells must hold an item, as neither pointer is checked.
    run.board().SwapPoints(a, b);
    a->Item->SetPosition(a->Position);
    b->Item->SetPosition(b->Position);
}

TEST(TileMapProp, PropStateIgnoresTouchesAndCancelReturnsToInput) {
    BoardRun run;
    run.board().InputChangeToProUse();
    EXPECT_EQ(run.state(), GameState::prop_use);
    // A touch on a filled ground cell would pick its item up during input. Here hitter stays empty
    // because the board is in prop_use.
    run.Press(3, 4);
    EXPECT_FALSE(run.board().hitter().has_value());
    run.Release();
    run.board().PropUseBack(GameState::user_input);
    EXPECT_EQ(run.state(), GameState::user_input);
}

TEST(TileMapProp, SwapPropMakingALineMergesFromTheFirstCellAndCountsFromZero) {
    BoardRunSetup setup;
    // Row 4 starts 10, 10, 30 with another 10 far away at (6, 6). Exchanging (6, 6) and (3, 4)
    // completes three 10s in columns 1-3, while the 30 that moves to (6, 6) forms no group, hence
    // the single group below.
    setup.put = {{1, 4, "10"}, {2, 4, "10"}, {3, 4, "30"}, {6, 6, "10"}};
    BoardRun run(setup);
    run.board().InputChangeToProUse();
    TilePoint* first = run.Cell(6, 6);
    TilePoint* second = run.Cell(3, 4);
    PropSwap(run, first, second);
    const std::vector<TilePoint*> cells{first, second};
    run.board().PropUseBack(GameState::merge, cells);
    EXPECT_EQ(run.state(), GameState::merge);
    EXPECT_EQ(run.board().GetLastLoopMergeTimes(), 1);
    ASSERT_EQ(run.board().tileMerger()->MergeGroupCount(), 1);
    run.Settle();
    EXPECT_EQ(run.state(), GameState::user_input);
    EXPECT_EQ(run.ItemAt(3, 4)->MergeId(), 101);
    EXPECT_EQ(run.Step(), 5) << "a prop spends no move";
    EXPECT_TRUE(run.GroundFull());
}

TEST(TileMapProp, SwapPropWithoutALineGoesBackToInputWithoutEndingTheCycle) {
    BoardRun run;
    // The saved run is read before the prop is used, so the last check compares the whole save and
    // not just the move count.
    const auto before = PlayerDataConvert::LoadLocalData();
    run.board().InputChangeToProUse();
    PropSwap(run, run.Cell(1, 1), run.Cell(5, 6));
    const std::vector<TilePoint*> cells{run.Cell(1, 1), run.Cell(5, 6)};
    // Asks for the merge phase, but the exchanged cells give no group, so the board falls back to
    // input by itself. The caller needn't know beforehand whether the swap made a line.
    run.board().PropUseBack(GameState::merge, cells);
    EXPECT_EQ(run.state(), GameState::user_input);
    EXPECT_EQ(run.board().tileMerger()->MergeGroupCount(), 0);
    EXPECT_EQ(PlayerDataConvert::LoadLocalData(), before) << "not saved until the next cycle ends";
}

TEST(TileMapProp, BombOnABoardWithoutLevelZeroEndsTheCycleAtOnce) {
    // Each item here is level 1, so a bomb has nothing to clear. With no gap to fill, asking for
    // the drop phase must lead straight back to input and not wait for falls that won't come.
    BoardRun run(std::vector<std::string>{"31 41 01 11 21 31", "01 11 21 31 41 01", "21 31 41 01 11 21",
                                          "41 01 11 21 31 41", "11 21 31 41 01 11", "31 41 01 11 21 31"});
    ASSERT_TRUE(run.board().GetLevel0ItemsLst().empty());
    run.board().InputChangeToProUse();
    run.board().PropUseBack(GameState::drop);
    EXPECT_EQ(run.state(), GameState::user_input);
    EXPECT_FALSE(run.board().dropper_data().HasValue());
}

TEST(TileMapProp, BombRefillsWhatItCleared) {
    BoardRunSetup setup;
    // These two items are above level 0 and survive; the other 34 ground cells are emptied.
    setup.put = {{2, 2, "31"}, {5, 5, "12"}};
    BoardRun run(setup);
    run.board().InputChangeToProUse();
    // The list is fetched once, before the first release. ReleaseItem takes the item out of its
    // cell and hands it over, so the manager gets back an item that no cell still holds.
    for (TilePoint* p : run.board().GetLevel0ItemsLst()) run.harness.manager().ReturnTileGroundItem(p->ReleaseItem());
    run.board().PropUseBack(GameState::drop);
    EXPECT_EQ(run.state(), GameState::drop);
    // The count is 0 because this path enters the drop phase without a merge, unlike the swap
    // prop, which starts at 1.
    EXPECT_EQ(run.board().GetLastLoopMergeTimes(), 0);
    run.Settle();
    EXPECT_EQ(run.state(), GameState::user_input);
    EXPECT_TRUE(run.GroundFull());
}

// --- the idle hint's item while the player touches the board ------------------------------------

class TileMapHint : public ::testing::Test {
protected:
    // Row 1 holds two cups of 0 with a third one just below the gap's neighbour: one swap makes a line.
    TileMapHint() : run(HintBoard()) {}
    // Row 1 has a 00 at column 3 by default, so the one added at column 2 makes a pair. Exchanging
    // (4, 2) with (4, 1) brings the third into columns 2-4. It is static because it is called
    // while run is still being constructed.
    static BoardRunSetup HintBoard() {
        BoardRunSetup setup;
        setup.put = {{2, 1, "00"}, {4, 2, "00"}};
        return setup;
    }
    /// Waits until the hint hops, and returns the hinted cell.
    TilePoint* WaitForHop() {
        const VESK::MergeCheckHelper* hint = run.board().merge_check_helper();
        // Gives up after 360 frames, six seconds at 60 frames a second, and returns null, so
        // callers must check the result before using it. The hinted cell is read again each frame
        // because it may not be chosen yet.
        for (int i = 0; i < 60 * 6; ++i) {
            run.Frame();
            TilePoint* cell = hint->max_merge_map_point();
            if (cell && cell->Item && cell->Item->Position() != cell->Position) return cell;
        }
        return nullptr;
    }
    BoardRun run;
};

TEST_F(TileMapHint, HintedItemSlidesHomeWhenAnotherItemIsTaken) {
    TilePoint* hinted = WaitForHop();
    ASSERT_NE(hinted, nullptr);
    EXPECT_EQ(hinted->Item->SortingOrder(), GameSortingLayer::TileHoldOrder);
    // Takes an item away from the hint, then holds for six frames so the hinted item has time to
    // slide back before its position is checked.
    run.Press(6, 6);
    run.Hold(6);
    EXPECT_EQ(hinted->Item->Position(), hinted->Position);
    EXPECT_EQ(hinted->Item->SortingOrder(), hinted->Order + GameSortingLayer::TileShowOrder);
    EXPECT_FALSE(run.board().merge_check_helper()->IsPlaying());
    run.Release();
}

TEST_F(TileMapHint, HintedItemUnderTheFingerIsNotPulledBack) {
    TilePoint* hinted = WaitForHop();
    ASSERT_NE(hinted, nullptr);
    run.Press(static_cast<float>(hinted->Range.X), static_cast<float>(hinted->Range.Y));
    // back_swap_data lists the items sliding home. If the hinted item were in it, the slide and
    // the finger would both move it.
    EXPECT_FALSE(run.board().back_swap_data().ContainsKey(hinted));
    EXPECT_EQ(hinted->Item->Position(), hinted->Position) << "it follows the finger, which is on its cell";
    EXPECT_FALSE(run.board().merge_check_helper()->IsPlaying());
}

TEST_F(TileMapHint, PropStartPutsTheHintedItemBackAtOnce) {
    TilePoint* hinted = WaitForHop();
    ASSERT_NE(hinted, nullptr);
    // No frame runs between this call and the checks, so the item must be put back within the call
    // itself and not by a slide.
    run.board().InputChangeToProUse();
    EXPECT_EQ(hinted->Item->Position(), hinted->Position);
    EXPECT_EQ(hinted->Item->SortingOrder(), hinted->Order + GameSortingLayer::TileShowOrder);
    EXPECT_EQ(run.board().merge_check_helper()->max_merge_group(), nullptr);
    EXPECT_EQ(run.state(), GameState::prop_use);
}

}  // namespace
}  // namespace nightwall::testing
