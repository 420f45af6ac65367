// The scripted first run played through the real game, step by step: what each step singles out,
// says and waits for, the scripted board and its refills, the moves it spends and pays, and what
// is stored (nothing until the script is over, then the flag).
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "data/player_data_convert.h"
#include "platform/ui_text.h"
#include "tutorial_run.h"

namespace nightwall::testing {
namespace {

using VESK::TileRange;

// For positions, which pass through screen conversions; sizes and the indicator's rectangle are
// compared exactly.
constexpr float kNear = 1e-3f;

/// The shipped layout's ground laid out as the script wants it.
const std::vector<std::string> kScriptedRows = {
    "~~ 10 00 30 30 00 40 ~~", "~~ 40 30 20 00 20 20 ~~", "~~ 00 10 10 00 10 10 ~~",
    "~~ 30 10 40 20 20 40 ~~", "~~ 20 40 00 20 00 00 ~~", "~~ 20 30 40 10 40 20 ~~",
};

void ExpectScriptedBoard(TutorialRun& run) {
    // Board rows 1 to 6 sit at indices 0 to 5 here. Row 0 is not part of the scripted ground and
    // has its own check.
    for (int y = 1; y <= 6; ++y) EXPECT_EQ(run.Row(y), kScriptedRows[static_cast<std::size_t>(y - 1)]) << "row " << y;
}

// The order matters, here and in Column1: ExpectStep compares the mask's rectangles with the cells
// one by one.
std::vector<TileRange> Row2() { return {{1, 2}, {2, 2}, {3, 2}, {4, 2}, {5, 2}, {6, 2}}; }
std::vector<TileRange> Column1() { return {{1, 1}, {1, 2}, {1, 3}, {1, 4}, {1, 5}, {1, 6}}; }

// What one step must show and wait for. The cells are not read when moves_indicator is set, nor
// arrow_cell when arrow is -1.
struct StepCase {
    int step;
    std::vector<TileRange> cells;  // what the mask singles out (none: the moves indicator, or nothing)
    bool moves_indicator;
    int arrow;  // -1: no arrows
    TileRange arrow_cell;
    bool next;                       // waits for the "next" button
    std::optional<TileRange> hand;   // where the hand starts (drag or tap)
    const char* text;
};

// One row per step, in order. Each row has either the "next" button or a hand, never both, because
// a step waits for one kind of input. Steps 3 and 4 share cells and text, and the hand's start
// alone tells them apart: (2,4), then (1,4).
const StepCase kSteps[] = {
    {0, {}, false, -1, {}, true, std::nullopt, "Defend your Castle by merging resources!"},
    {1, {{3, 2}, {4, 2}, {5, 2}, {6, 2}}, false, -1, {}, false, TileRange{3, 2}, "Swipe to merge them!"},
    {2, Row2(), false, ArrowEffGroup::kCannon, {4, 2}, true, std::nullopt, "Cannon shoots left and right!"},
    {3, {{1, 3}, {2, 3}, {3, 3}, {1, 4}, {2, 4}}, false, -1, {}, false, TileRange{2, 4},
     "Some merges require multiple swipes"},
    {4, {{1, 3}, {2, 3}, {3, 3}, {1, 4}, {2, 4}}, false, -1, {}, false, TileRange{1, 4},
     "Some merges require multiple swipes"},
    {5, Column1(), false, ArrowEffGroup::kCatapult, {1, 3}, true, std::nullopt, "Ballista shoots up and down."},
    {6, {}, true, -1, {}, true, std::nullopt, "The number of remaining moves is shown here."},
    {7, {{3, 4}, {2, 5}, {3, 5}, {3, 6}}, false, -1, {}, false, TileRange{2, 5}, "Merge gold bars to make a chest!"},
    {8, {{3, 6}}, false, -1, {}, false, TileRange{3, 6}, "Chest gives you extra moves!"},
    {9, {}, true, -1, {}, true, std::nullopt, "Merge to higher chests to get more moves!"},
    {10, {}, true, -1, {}, true, std::nullopt, "When all moves are spent, dragons will attack!"},
};

// Checks a step without giving its input. A failed ASSERT leaves just this function, so the caller
// has to test for a fatal failure itself.
void ExpectStep(TutorialRun& run, const StepCase& c) {
    SCOPED_TRACE("step " + std::to_string(c.step));
    ASSERT_EQ(run.Step(), c.step);
    EXPECT_EQ(run.state(), GameState::tutorial_input);
    // Unlike the lessons that pause the game, the scripted steps run at normal time scale.
    EXPECT_EQ(run.TimeScale(), 1.0f);
    run.Seconds(0.7f);  // the text is written and the hand, where there is one, has come up

    const std::vector<Rect> shown = run.panel().mask_group()->ShownRects();
    if (c.moves_indicator) {
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0], run.panel().StepIndicatorRect());
    } else {
        // Step 0 lists no cells, so this also requires an empty mask there.
        ASSERT_EQ(shown.size(), c.cells.size());
        for (std::size_t i = 0; i < shown.size(); ++i) {
            const platform::Vec2 at = CellWorld(c.cells[i].X, c.cells[i].Y);
            EXPECT_NEAR(shown[i].position.x, at.x, kNear) << i;
            EXPECT_NEAR(shown[i].position.y, at.y, kNear) << i;
            EXPECT_EQ(shown[i].size, Tutorial::cube_tile_size);
        }
    }
    ArrowEffGroup& arrows = *run.panel().arrow_group();
    EXPECT_EQ(arrows.ShownIndex(), c.arrow);
    if (c.arrow >= 0) {
        EXPECT_NEAR(arrows.WorldPosition().x, CellWorld(c.arrow_cell.X, c.arrow_cell.Y).x, kNear);
        EXPECT_NEAR(arrows.WorldPosition().y, CellWorld(c.arrow_cell.X, c.arrow_cell.Y).y, kNear);
    }
    // The head arrow belongs to the moves indicator: it must be up in those steps and down in the
    // others.
    EXPECT_EQ(run.panel().head_guid_trans()->activeSelf(), c.moves_indicator);
    EXPECT_EQ(run.panel().next_trans()->activeSelf(), c.next);
    EXPECT_EQ(run.panel().desc_text()->text(), c.text);
    TutorialHand& hand = *run.panel().tutorial_hand();
    EXPECT_EQ(hand.IsShowing(), c.hand.has_value());
    if (c.hand) {
        // The hand is placed HandDrop below the cell's centre, not on it.
        const platform::Vec2 at = CellWorld(c.hand->X, c.hand->Y) + platform::Vec2{0.0f, -Tutorial::HandDrop};
        EXPECT_NEAR(hand.WorldPosition().x, at.x, kNear);
        EXPECT_NEAR(hand.WorldPosition().y, at.y, kNear);
    }
}

TEST(TutorialFirstRun, ANewPlayersFirstRunIsTheScriptedBoardAtStepZero) {
    TutorialRun run;
    EXPECT_EQ(run.Step(), 0);
    EXPECT_EQ(run.state(), GameState::tutorial_input);
    ExpectScriptedBoard(run);
    EXPECT_EQ(run.Row(0), "-- C0 ## ## ## ## C0 --");
    const PlayerData* record = run.harness.manager().CurrentRecord();
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->wave_count, 0);
    // The record's step is the number of moves left, not the tutorial's step, which is 0 here.
    EXPECT_EQ(record->step, 5);
    EXPECT_EQ(record->hp, 5);
    EXPECT_EQ(record->hit_hole_lst->size(), 6u);
    EXPECT_EQ(record->castle_shooter_datas->size(), 2u);
    EXPECT_FALSE(run.harness.Prefs().HasKey("VESK_Pref_PlayerLevelData")) << "the script's board is not saved";
}

TEST(TutorialFirstRun, EveryStepSinglesOutExplainsAndWaitsForItsOwnInput) {
    TutorialRun run;
    for (const StepCase& c : kSteps) {
        ExpectStep(run, c);
        // Without this return, a step that failed to arrive would be played from anyway and each
        // later step would report a misleading failure.
        if (::testing::Test::HasFatalFailure()) return;
        // PlayTo gives the input the current step waits for. From step 10 it goes to 11, which is
        // no step: the script is over and Step() reads -1.
        run.PlayTo(c.step + 1);
    }
    EXPECT_EQ(run.Step(), -1);
    EXPECT_EQ(run.state(), GameState::user_input);
    EXPECT_EQ(run.Flag("VESK_Pref_Tutorial_First"), 1);
    EXPECT_FALSE(run.panel().IsShowing());
}

TEST(TutorialFirstRun, ScriptedMovesAreFreeUntilStepSevenAndTheChestPays) {
    TutorialRun run;
    // Indexed by step, with the moves held on arriving there. Step 7's swipe takes one, 5 to 4, so
    // step 8 starts with 4; the chest opened in step 8 pays two, so step 9 starts with 6.
    const int expected_moves[] = {5, 5, 5, 5, 5, 5, 5, 5, 4, 6, 6};
    for (int step = 0; step <= 10; ++step) {
        ASSERT_EQ(run.Step(), step);
        EXPECT_EQ(run.Moves(), expected_moves[step]) << "at step " << step;
        run.PlayTo(step + 1);
    }
    EXPECT_EQ(run.Moves(), 6);
}

// The first six refills are the script's: 4 and 2 after step 1, 2 and 2 after step 4, 1 and 3
// after step 7's chest (the lower cell of a column is filled first).
TEST(TutorialFirstRun, RefillsFollowTheScriptedList) {
    TutorialRun run;
    run.PlayTo(2);
    EXPECT_EQ(run.Row(1), "~~ 10 00 30 30 40 20 ~~");
    // A cell reads as type, then level. Step 1 swaps (3,2) with (4,2), lining up three 20s that
    // merge into the 21 at x 4 and empty x 5 and 6. Row 1's tiles drop into those gaps, and the
    // refills 4 and 2 appear above as 40 and 20.
    EXPECT_EQ(run.Row(2), "~~ 40 30 00 21> 00 40 ~~");
    run.PlayTo(5);
    EXPECT_EQ(run.Row(1), "~~ 10 20 20 30 40 20 ~~");
    // Step 4 brings the third 10 up to (1,3), which becomes 11. Columns 2 and 3 each move down one
    // cell, and the two refills of type 2 land on top of them in row 1.
    EXPECT_EQ(run.Row(3), "~~ 11 30 00 00 10 10 ~~");
    run.PlayTo(8);
    EXPECT_EQ(run.Row(1), "~~ 10 20 30 30 40 20 ~~");
    // The chest's merge empties two cells of the same column, so both refills go into column 3:
    // first the 1 in row 2, then the 3 above it in row 1.
    EXPECT_EQ(run.Row(2), "~~ 40 00 10 21> 00 40 ~~");
    EXPECT_EQ(run.Row(6), "~~ 20 30 41 10 40 20 ~~");
    // The three pairs of refills have used up the script's six, so these draws come after the
    // list. Their values are not fixed; they must just be valid types.
    for (int i = 0; i < 20; ++i) {
        const int type = run.tutorial().GetDropItemType();
        EXPECT_GE(type, 0);
        EXPECT_LT(type, Tutorial::item_type_count);
    }
}

TEST(TutorialFirstRun, NothingIsStoredDuringTheScriptAndTheRunIsSavedFromTheNextCycle) {
    TutorialRun run;
    run.PlayTo(10);
    EXPECT_FALSE(run.harness.Prefs().HasKey("VESK_Pref_PlayerLevelData"));
    EXPECT_EQ(run.Flag("VESK_Pref_Tutorial_First"), 0);
    run.PlayTo(11);
    EXPECT_EQ(run.Flag("VESK_Pref_Tutorial_First"), 1);
    // The first ordinary swipe after the script is what gets the run saved. It costs one of the 6
    // moves, hence the 5 stored.
    run.Swipe(1, 6, kRight);
    ASSERT_EQ(run.state(), GameState::user_input);
    const auto saved = PlayerDataConvert::LoadLocalData();
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ(saved->wave_count, 0);
    EXPECT_EQ(saved->step, 5);
}

// A run left during the script (the pause menu's quit here; an app closed has stored nothing
// either) starts the script again from step 0 on a freshly built board.
TEST(TutorialFirstRun, ARunLeftDuringTheScriptStartsItAgainFromStepZero) {
    TutorialRun run;
    run.PlayTo(8);
    run.harness.manager().GameQuit();
    // The quit is followed by a frame before the step is read, and the new start likewise, so each
    // takes effect before its checks.
    run.game().Frame();
    EXPECT_EQ(run.Step(), -1);
    run.harness.manager().GameStart();
    run.game().Frame();
    EXPECT_EQ(run.Step(), 0);
    EXPECT_EQ(run.state(), GameState::tutorial_input);
    ExpectScriptedBoard(run);
    EXPECT_EQ(run.Moves(), 5);
    // By step 8 the first run had used all six scripted refills, so seeing 4 and 2 again proves
    // that the list was rewound along with the board.
    run.PlayTo(2);
    EXPECT_EQ(run.Row(1), "~~ 10 00 30 30 40 20 ~~") << "the refills start the list again";
}

TEST(TutorialFirstRun, AStoreWrittenDuringTheScriptStartsItAgainInTheNextProcess) {
    // Lives outside the inner scope, so it outlasts the first run as a stored file would. The
    // scope also destroys that run before the next harness is built, so the two never exist
    // together.
    platform::MemoryPrefsStore kept;
    {
        TutorialRun run;
        run.PlayTo(6);
        // Keys that were never written are left out rather than copied as 0, so the next run sees
        // them as absent too.
        for (const char* key : kLessonKeys)
            if (run.harness.Prefs().HasKey(key)) kept.SetInt(key, run.harness.Prefs().GetInt(key));
        EXPECT_FALSE(run.harness.Prefs().HasKey("VESK_Pref_PlayerLevelData"));
    }
    GameHarness next;
    for (const char* key : kLessonKeys)
        if (kept.HasKey(key)) next.Prefs().SetInt(key, kept.GetInt(key));
    // The kept values are put in before this call so that the run finds them when it starts.
    // skip_tutorial is off, leaving the stored flags to decide whether the script plays.
    next.StartRun(/*skip_tutorial=*/false);
    ASSERT_NE(Tutorial::Instance(), nullptr);
    EXPECT_EQ(Tutorial::Instance()->TutorialStep(), 0);
    EXPECT_EQ(next.state(), GameState::tutorial_input);
    EXPECT_EQ(next.Row(2), kScriptedRows[1]);
}

}  // namespace
}  // namespace nightwall::testing
