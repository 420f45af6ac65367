// The board's moves that the tutorial's script plays: a swipe sent back, a scripted swap that
// merges or ends the cycle without spending a move, and the scripted chest opening.
#include <gtest/gtest.h>

#include "board/tile_ground_item.h"
#include "board/tile_map.h"
#include "board_run_fixture.h"
#include "core/player_step.h"

namespace nightwall::testing {
namespace {

// Calls the board's scripted tutorial moves directly on a BoardRun and checks the state the run
// enters and its move counter. Each test places any items it needs, makes the scripted call, reads
// the state at once, and then lets frames pass with Frame or Settle to see where the run ends up.
TEST(TileMapTutorial, SwipeSentBackReturnsToTheTutorialsInput) {
    BoardRun run;
    run.board().ReturnSwapper(run.board().RequestSwapper(run.Cell(3, 4), {1, 0}));
    run.board().TutorialSwapBack();
    EXPECT_EQ(run.state(), GameState::swap_move);
    run.Frame(2);
    EXPECT_EQ(run.state(), GameState::tutorial_input);
}

TEST(TileMapTutorial, ScriptedSwapMergesOrEndsTheCycleWithoutSpendingAMove) {
    struct Case {
        bool makes_line;
        GameState after_slides;
    } cases[] = {{true, GameState::merge}, {false, GameState::user_input}};
    for (const Case& c : cases) {
        BoardRunSetup setup;
        // With "10" at (3, 5), the swap lifts it into row 4 beside (1, 4) and (2, 4), which makes
        // three in a row; with "40" no line forms.
        setup.put = {{1, 4, "10"}, {2, 4, "10"}, {3, 4, "30"}, {3, 5, c.makes_line ? "10" : "40"}};
        BoardRun run(setup);
        VESK::TilePoint* from = run.Cell(3, 5);
        VESK::TilePoint* to = run.Cell(3, 4);
        run.board().SwapPoints(from, to);
        run.board().TutorialSwapMerge(from, to);
        EXPECT_EQ(run.state(), GameState::swap_move);
        run.Frame();
        EXPECT_EQ(run.state(), c.after_slides) << c.makes_line;
        run.Settle();
        EXPECT_EQ(run.Step(), 5) << "the tutorial spends its own moves";
    }
}

TEST(TileMapTutorial, ScriptedChestOpeningPaysAndRefills) {
    BoardRunSetup setup;
    setup.put = {{3, 6, "42"}};
    BoardRun run(setup);
    run.board().TutorialOpendChest(run.Cell(3, 6));
    EXPECT_EQ(run.state(), GameState::tap_action);
    // "42" is a level-2 chest, so its steps come on top of the starting 5. No frame has run yet,
    // so the payment happens inside the call.
    EXPECT_EQ(run.Step(), 5 + PlayerStep::GetChestStepByLevel(2));
    EXPECT_TRUE(run.board().dropper_data().HasValue()) << "the column above the chest is ready to fall";
    run.Settle();
    EXPECT_EQ(run.state(), GameState::user_input);
    EXPECT_TRUE(run.GroundFull());
}

}  // namespace
}  // namespace nightwall::testing
