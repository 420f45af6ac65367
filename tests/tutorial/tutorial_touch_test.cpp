// The script's touch: only the scripted swipe or tap counts, anything else leaves the board and
// the step as they were; the hand's timing around the finger; the "next" button's first second.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/tile_ground_item.h"
#include "core/game_sorting_layer.h"
#include "tutorial_run.h"

namespace nightwall::testing {
namespace {

// Copies the text of rows 1 to 6, so a snapshot taken before a gesture can be compared with the
// board after it, cell by cell.
std::vector<std::string> Board(TutorialRun& run) {
    std::vector<std::string> rows;
    for (int y = 1; y <= 6; ++y) rows.push_back(run.Row(y));
    return rows;
}

struct WrongSwipe {
    const char* what;
    int x, y;
    platform::Vec2 dir;
};

TEST(TutorialTouch, ASwipeThatIsNotTheScriptedOneMovesNothing) {
    // Step 1 wants (3,2) dragged right onto (4,2). The first case joins the same two cells from
    // the wrong end, so it shows that the starting cell counts and not just the pair.
    const WrongSwipe cases[] = {
        {"from the second cell onto the first", 4, 2, kLeft},
        {"from a cell the script does not name", 5, 2, kLeft},
        {"from a cell outside the highlight", 2, 5, kRight},
        {"from the first cell towards another neighbour", 3, 2, kDown},
        {"from the first cell away from the aim", 3, 2, kLeft},
    };
    for (const WrongSwipe& c : cases) {
        // A new run for each case keeps one refused swipe from affecting the next. PlayTo(1)
        // presses the next button once to leave step 0.
        TutorialRun run;
        run.PlayTo(1);
        const auto before = Board(run);
        run.Swipe(c.x, c.y, c.dir);
        EXPECT_EQ(Board(run), before) << c.what;
        EXPECT_EQ(run.Step(), 1) << c.what;
        EXPECT_EQ(run.state(), GameState::tutorial_input) << c.what;
        EXPECT_EQ(run.Moves(), 5) << c.what;
    }
}

// Only the aim cell is pulled towards the finger: a drag from the scripted cell towards another
// neighbour leaves that neighbour where it is.
TEST(TutorialTouch, OnlyTheAimCellSlidesTowardsTheHeldItem) {
    TutorialRun run;
    run.PlayTo(1);
    VESK::TileMap& board = run.harness.board();
    run.game().PointerDown({3, 2});
    run.game().Frame();
    // Board rows grow downwards, so 2.4 is a drag of 0.4 cell towards (3,3), which the script does
    // not name. No swap may be prepared, and the item at (3,3) must stay exactly on its cell.
    run.game().PointerMove({3, 2.4f});
    run.game().Frames(3);
    EXPECT_FALSE(board.back_swap_data().HasValue());
    EXPECT_FALSE(run.tutorial().Hitter()->Swapper.has_value());
    EXPECT_EQ(board.GetTilePoint(3, 3)->Item->Position(), CellWorld(3, 3));
    // The same finger, still down, now turns towards the aim. The refused drag must not have
    // spoiled the hold: (4,2) becomes the swapper and its item moves left to meet the held one.
    run.game().PointerMove({3.4f, 2});
    run.game().Frames(3);
    ASSERT_TRUE(run.tutorial().Hitter()->Swapper.has_value());
    EXPECT_EQ(run.tutorial().Hitter()->Swapper->Point, board.GetTilePoint(4, 2));
    EXPECT_LT(board.GetTilePoint(4, 2)->Item->Position().x, CellWorld(4, 2).x);
    // Released 0.4 cell out, short of half way, so the swap is not made and step 1 stays.
    run.game().PointerUp();
    run.game().Settle();
    EXPECT_EQ(run.Step(), 1);
}

TEST(TutorialTouch, AScriptedSwipeReleasedBeforeHalfWaySlidesBackAndTheStepStays) {
    // 0.5 is the boundary case: a drag of exactly half a cell still slides back.
    for (float tiles : {0.3f, 0.5f}) {
        TutorialRun run;
        run.PlayTo(1);
        const auto before = Board(run);
        // Uses the game's own Swipe, because the helper's would also settle the board and the
        // swap_move state could not be seen.
        run.game().Swipe(3, 2, kRight, tiles);
        EXPECT_EQ(run.state(), GameState::swap_move) << tiles << ": the items slide home";
        run.game().Settle();
        EXPECT_EQ(run.state(), GameState::tutorial_input) << tiles;
        EXPECT_EQ(Board(run), before) << tiles;
        EXPECT_EQ(run.Step(), 1) << tiles;
        VESK::TilePoint* from = run.harness.board().GetTilePoint(3, 2);
        EXPECT_EQ(from->Item->Position(), from->Position) << tiles;
        EXPECT_FALSE(run.tutorial().Hitter().has_value()) << tiles;
    }
}

TEST(TutorialTouch, StepThreesSwipeMakesNoMergeAndStepFourFollowsAtOnce) {
    TutorialRun run;
    run.PlayTo(3);
    // Unsettled here as well, so that the single frame below can show step 4 following directly on
    // the slide.
    run.game().Swipe(2, 4, kLeft);
    EXPECT_EQ(run.state(), GameState::swap_move);
    run.game().Frame();
    EXPECT_EQ(run.Step(), 4) << "the cycle ends as the slides end, without a merge";
    EXPECT_EQ(run.state(), GameState::tutorial_input);
    // The first token is the border, so a token's index is its x. The swipe exchanged x 1 and x 2,
    // which now read 10 and 30.
    EXPECT_EQ(run.Row(4), "~~ 10 30 40 20 20 40 ~~");
    EXPECT_EQ(run.Moves(), 5);
}

TEST(TutorialTouch, StepEightsChestReleasedOffItIsPutDownAndNothingHappens) {
    TutorialRun run;
    run.PlayTo(8);
    VESK::TilePoint* chest = run.harness.board().GetTilePoint(3, 6);
    // The token at x 3 is 41, the chest that this step wants tapped.
    ASSERT_EQ(run.Row(6), "~~ 20 30 41 10 40 20 ~~");
    run.game().PointerDown({3, 6});
    run.game().Frame();
    EXPECT_EQ(chest->Item->SortingOrder(), GameSortingLayer::TileHoldOrder) << "the pressed chest is lifted";
    // A whole cell to the right would be a full swipe elsewhere. Here the row must read the same
    // afterwards, and the chest must return from the hold order to its normal sorting order.
    run.game().PointerMove({4, 6});
    run.game().Frames(3);
    run.game().PointerUp();
    run.game().Frame();
    run.game().Settle();
    EXPECT_EQ(run.Step(), 8);
    EXPECT_EQ(run.state(), GameState::tutorial_input);
    EXPECT_EQ(run.Row(6), "~~ 20 30 41 10 40 20 ~~");
    EXPECT_EQ(chest->Item->SortingOrder(), chest->Order + GameSortingLayer::TileShowOrder);
    EXPECT_EQ(run.Moves(), 4);
    // A proper tap still works after the failed one, so the step was not left stuck. Opening the
    // chest takes the moves from 4 to 6.
    run.Tap(3, 6);
    EXPECT_EQ(run.Step(), 9);
    EXPECT_EQ(run.Moves(), 6);
}

TEST(TutorialTouch, ATapOnAnotherCellAtStepEightDoesNothing) {
    TutorialRun run;
    run.PlayTo(8);
    const auto before = Board(run);
    run.Tap(4, 6);
    EXPECT_EQ(Board(run), before);
    EXPECT_EQ(run.Step(), 8);
}

// The hand comes up 0.6 s into a step, stays away while the finger is down on the scripted cell,
// and comes back 2.6 s after the finger lets go.
TEST(TutorialTouch, TheHandShowsAfterSixTenthsAndAgainTwoPointSixAfterARelease) {
    TutorialRun run;
    run.PlayTo(1);
    TutorialHand& hand = *run.panel().tutorial_hand();
    // The two waits bracket the 0.6 s delay: 33 frames are 0.55 s, and 6 more make 0.65 s.
    run.Seconds(0.55f);
    EXPECT_FALSE(hand.IsShowing());
    run.Seconds(0.1f);
    EXPECT_TRUE(hand.IsShowing());

    run.game().PointerDown({3, 2});
    run.game().Frame();
    EXPECT_FALSE(hand.IsShowing());
    // Only 0.3 of a cell, so the later release slides the item back and step 1 goes on. Holding
    // for 3 s outlasts the 2.6 s delay, which shows that the finger being down keeps the hand
    // away.
    run.game().PointerMove({3.3f, 2});
    run.Seconds(3.0f);
    EXPECT_FALSE(hand.IsShowing()) << "never while the finger is down";
    run.game().PointerUp();
    run.game().Frame();
    run.game().Settle();
    ASSERT_EQ(run.state(), GameState::tutorial_input);
    // The frames spent on the release and on settling may already count towards the 2.6 s, so this
    // wait leaves them 0.15 s of room. The next 0.3 s carries the total to at least 2.75 s.
    run.Seconds(2.45f);
    EXPECT_FALSE(hand.IsShowing());
    run.Seconds(0.3f);
    EXPECT_TRUE(hand.IsShowing());
}

TEST(TutorialTouch, TheHandTapsAtStepEightAndNeverShowsAtAButtonStep) {
    TutorialRun run;
    // Far longer than the 0.6 s after which a swipe step shows its hand.
    run.Seconds(2.0f);
    EXPECT_FALSE(run.panel().tutorial_hand()->IsShowing()) << "step 0 waits for the button";
    run.PlayTo(8);
    run.Seconds(0.7f);
    TutorialHand& hand = *run.panel().tutorial_hand();
    ASSERT_TRUE(hand.IsShowing());
    // One further tap loop gives the hand time to press again, hence at least two presses.
    run.Seconds(TutorialHand::kTapLoop);
    EXPECT_GE(hand.PressCount(), 2) << "a tapping hand, not a drag";
    EXPECT_NEAR(hand.WorldPosition().x, CellWorld(3, 6).x, 1e-3f);
}

TEST(TutorialTouch, TheNextButtonCannotBePressedDuringItsFirstSecond) {
    TutorialRun run;
    ASSERT_EQ(run.Step(), 0);
    // The waits and presses add up: 18 frames, 2 for the press, 30, 2 more and then 12 make 64
    // frames, about 1.07 s, just past the button's first second. Both earlier presses must leave
    // step 0 in place.
    run.Seconds(0.3f);  // still waiting to come in
    EXPECT_FALSE(run.panel().CanPressNext());
    run.PressNext();
    EXPECT_EQ(run.Step(), 0);
    run.Seconds(0.5f);  // growing, about 0.9 s after it was asked for
    EXPECT_FALSE(run.panel().CanPressNext());
    run.PressNext();
    EXPECT_EQ(run.Step(), 0);
    run.Seconds(0.2f);
    EXPECT_TRUE(run.panel().CanPressNext());
    run.PressNext();
    EXPECT_EQ(run.Step(), 1);
    EXPECT_FALSE(run.panel().CanPressNext()) << "an action step has no button";
    // The finger goes to the place where the button stood, and the step must not move on.
    run.PressNext();
    EXPECT_EQ(run.Step(), 1);
}

}  // namespace
}  // namespace nightwall::testing
