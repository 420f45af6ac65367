// The idle hint: its slices and frame timing, which swap it picks (largest group, then the lowest
// cell, then the direction order), the swaps it never suggests, that the live board never changes,
// the show cycle's timings, the outline, and the cycle stopping with the board's object.
#include "board/merge_check_helper.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/tile_ground_item.h"
#include "board/tile_side_generator.h"
#include "core/game_sorting_layer.h"
#include "merge_board_fixture.h"
#include "platform/component.h"
#include "platform/scene.h"
#include "side_generator_fixture.h"

namespace nightwall::board_test {
namespace {

using namespace VESK;
using Hint = VESK::MergeCheckHelper;
using platform::Vec2;
using testing::Cells;
using testing::MergeBoard;

// Eight empty ground cells. A picture has to give its rows from the top without gaps, so E stands
// in for the rows above and between those that matter; rows after the last one given stay ground.
const std::string E = ".. .. .. .. .. .. .. ..";
constexpr float kFrame = 1.0f / 60.0f;

// Rows 1 and 5 each hold one swap making three: moving (3,1) left, or moving (3,5) left.
const MergeBoard::Rows kTwoThrees = {E, "00 00 10 00 .. .. .. ..", E, E, E, "10 10 00 10 .. .. .. .."};

// Holds one board and one hint at a time. The fixture shares its name with the class under test,
// so the tests reach that class through the alias Hint.
class MergeCheckHelper : public ::testing::Test {
protected:
    void Build(const MergeBoard::Rows& rows, TileSideGenerator* generator = nullptr) {
        board = std::make_unique<MergeBoard>(rows);
        MakeHint(generator);
    }
    // The hint copies the cells' kinds once, as it is built with the board.
    void MakeHint(TileSideGenerator* generator = nullptr) {
        // The board's object owns the cycle's routine.
        owner = board->scene.CreateObject("board")->AddComponent<platform::Component>();
        // Cells are looked up through the board member, by column and row. The last two arguments
        // are the idle wait in seconds and the number of slices the 80 cells are searched in,
        // which the first test checks as the bounds 0, 20, 40, 60 and 80.
        hint = std::make_unique<Hint>(*owner, [this](int x, int y) { return board->at(x, y); }, generator, 3.0f, 4);
    }
    // Idle wait, the copy frame, four slices and the finishing frame.
    void Search() {
        // StartCheck sets the wait clock back to zero, so one step of 3.0 s ends the wait exactly.
        // That frame does nothing else, which leaves the copy, the four slices and the finish for
        // the six short frames below.
        hint->StartCheck();
        hint->CheckUpdate(3.0f);
        for (int i = 0; i < 6; ++i) hint->CheckUpdate(kFrame);
        // Step 2 means the search has finished, with or without a hint. A fatal assertion leaves
        // only this helper, not the test that called it, so the calling test still runs its own
        // checks afterwards.
        ASSERT_EQ(hint->check_step(), 2);
    }
    // Turns the hint into one line of text: the cell whose item moves, the cell it moves to (the
    // group's centre) and the group's size. Without a group it gives "none" before touching the
    // point, because both are null after a reset.
    std::string Choice() const {
        const TileMergeGroup* g = hint->max_merge_group();
        if (!g) return "none";
        return hint->max_merge_point()->Range.ToString() + " to " + g->Point->Range.ToString() + " makes " +
               std::to_string(g->Count());
    }

    // Members are destroyed from the last to the first, so at the end of a test the hint goes
    // before the board that its lookup and its owner belong to.
    std::unique_ptr<MergeBoard> board;
    platform::Component* owner = nullptr;
    std::unique_ptr<Hint> hint;
};

TEST_F(MergeCheckHelper, SlicesTheBoardInFourAndShowsOnTheFifthFrameAfterTheCopy) {
    Build(kTwoThrees);
    // Four slices need five bounds: slice i covers the cells from bound i up to, but not
    // including, bound i + 1, so 80 / 4 gives steps of 20.
    EXPECT_EQ(hint->check_break_lst(), (std::vector<int>{0, 20, 40, 60, 80}));
    EXPECT_FALSE(hint->IsPlaying());
    hint->CheckUpdate(5.0f);
    EXPECT_FLOAT_EQ(hint->wait_spend(), 0.0f) << "nothing happens while not playing";

    hint->StartCheck();
    // Three steps of 1.0 s add up to the 3.0 s wait without rounding, so the third is the frame
    // that ends it.
    for (int i = 0; i < 3; ++i) hint->CheckUpdate(1.0f);
    EXPECT_EQ(hint->check_step(), 0) << "the frame the wait ends does nothing else";
    hint->CheckUpdate(kFrame);
    EXPECT_EQ(hint->check_step(), 1) << "copy frame";
    EXPECT_EQ(hint->current_break_index(), 0);
    TileGroundItem* hinted = board->at(3, 1)->Item;
    // The index counts the slices already done. After the fourth it has reached the last bound,
    // yet the step is still 1, because choosing and showing the hint are left to one more frame.
    for (int slice = 1; slice <= 4; ++slice) {
        hint->CheckUpdate(kFrame);
        EXPECT_EQ(hint->check_step(), 1);
        EXPECT_EQ(hint->current_break_index(), slice);
    }
    // Until the finishing frame the live item keeps its usual sorting order; the raised order is
    // the first thing the show changes on the real board.
    EXPECT_NE(hinted->SortingOrder(), GameSortingLayer::TileHoldOrder);
    hint->CheckUpdate(kFrame);
    EXPECT_EQ(hint->check_step(), 2) << "the fifth frame after the copy finishes the search";
    EXPECT_EQ(Choice(), "(3,1) to (2,1) makes 3");
    EXPECT_EQ(hinted->SortingOrder(), GameSortingLayer::TileHoldOrder);
    // The hint keeps two cells for the same coordinates: the live one, whose item is animated, and
    // its own copy, on which the swaps were tried. Code that moves items must use the live one.
    EXPECT_EQ(hint->max_merge_map_point(), board->at(3, 1));
    EXPECT_NE(hint->max_merge_point(), board->at(3, 1)) << "the hint's own cell is a shadow cell";
}

TEST_F(MergeCheckHelper, PicksTheLargestGroupThenTheLowestCellThenLeftBelowRightAbove) {
    struct Case {
        const char* name;
        MergeBoard::Rows rows;
        const char* choice;
    };
    // In the second case the 20 at (2,9) trades places with the 00 at (2,8), so row 8 reads 20 20
    // 20 20 and the four beats the three in row 1. In the fourth case a row-first index puts (5,1)
    // at 1 * 8 + 5 = 13 and (3,5) at 43, while a column-first one would turn them round, so the
    // case tells the two orders apart. In the three "same cell" cases a single item can complete a
    // line of three in two directions, and only the direction order decides.
    const std::vector<Case> cases = {
        {"one swap", {E, "00 00 10 00 .. .. .. .."}, "(3,1) to (2,1) makes 3"},
        {"a four far down beats a three at the top",
         {E, "00 00 10 00 .. .. .. ..", E, E, E, E, E, E, "20 20 00 20 .. .. .. ..", ".. .. 20 .. .. .. .. .."},
         "(2,9) to (2,8) makes 4"},
        {"equal groups: the lower cell index wins", kTwoThrees, "(3,1) to (2,1) makes 3"},
        {"equal groups: the index reads rows first, so the upper row wins over the left column",
         {E, ".. .. 00 00 10 00 .. ..", E, E, E, "10 10 00 10 .. .. .. .."}, "(5,1) to (4,1) makes 3"},
        {"same cell: left before the row below",
         {E, E, E, "00 00 10 00 .. .. .. ..", ".. .. .. 20 .. .. .. ..", ".. .. .. 00 .. .. .. ..",
          ".. .. .. 00 .. .. .. .."},
         "(3,3) to (2,3) makes 3"},
        {"same cell: the row below before right",
         {E, E, E, ".. .. .. 00 10 00 00 ..", ".. .. .. 20 .. .. .. ..", ".. .. .. 00 .. .. .. ..",
          ".. .. .. 00 .. .. .. .."},
         "(3,3) to (3,4) makes 3"},
        {"same cell: right before the row above",
         {E, ".. .. .. 00 .. .. .. ..", ".. .. .. 00 .. .. .. ..", ".. .. .. 20 .. .. .. ..",
          ".. .. .. 00 10 00 00 .."},
         "(3,4) to (4,4) makes 3"},
        {"no swap makes a line", {E, "00 10 20 30 40 .. .. ..", "10 20 30 40 00 .. .. .."}, "none"},
        {"level-4 items are never moved", {E, "00 00 04 00 .. .. .. ..", E}, "none"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a new board and a new hint, so no choice or step from the case before can
        // carry over.
        Build(c.rows);
        Search();
        EXPECT_EQ(Choice(), c.choice);
    }
}

// Uses the row that gives a hint in the other tests, with only the kind of the target cell
// changed, so "none" can come from nothing but that kind.
TEST_F(MergeCheckHelper, NeverSuggestsASwapWithACellThatIsNotGround) {
    for (TileType kind : {TileType::Water, TileType::Wall, TileType::CastleTower, TileType::None}) {
        SCOPED_TRACE(TileTypeName(kind));
        // Moving the item on (3,1) onto (2,1) would make three, but (2,1) is not ground.
        board = std::make_unique<MergeBoard>(MergeBoard::Rows{E, "00 00 .. 00 .. .. .. .."});
        // The kind has to be set before MakeHint, since the hint reads the kinds only when it is
        // built. That is why this test does not go through Build.
        board->at(2, 1)->SetType(kind);
        // A picture cannot show an item on a cell that is not ground, so it is put there by hand.
        // With the cell left empty, the missing swap partner could explain the result just as well
        // as the kind.
        board->Put(2, 1, 1, 0);
        MakeHint();
        Search();
        EXPECT_EQ(Choice(), "none");
    }
}

// The rows hold several swaps that make a line, among them the four in row 8, so swaps are tried
// and have to be undone in many places.
TEST_F(MergeCheckHelper, SearchingLeavesTheLiveBoardAsItWas) {
    const MergeBoard::Rows rows = {E, "00 00 10 00 .. .. .. ..", "20 10 20 20 .. .. .. ..", E, E,
                                   "10 10 00 10 .. .. .. ..", E, E, "20 20 00 20 .. .. .. ..", ".. .. 20 .. .. .. .. .."};
    Build(rows);
    const std::string before = board->Picture();
    Search();
    EXPECT_EQ(board->Picture(), before);
    // The picture shows only type and level, so two like items that changed places would look the
    // same in it. Comparing the item pointers cell by cell also catches a trial swap left standing
    // in the hint's own copy.
    for (int x = 0; x < kBoardColumns; ++x)
        for (int y = 0; y < kBoardRows; ++y) EXPECT_EQ(hint->SimulatePoint(x, y)->Item, board->at(x, y)->Item);
}

TEST_F(MergeCheckHelper, NoHintSettlesUntilReset) {
    Build({E, "00 10 00 10 .. .. .. ..", E});
    Search();
    EXPECT_EQ(Choice(), "none");
    // A finished search without a result stays at step 2. Further frames must not start another
    // one, however long the board lies idle.
    for (int i = 0; i < 10; ++i) hint->CheckUpdate(kFrame);
    EXPECT_EQ(hint->check_step(), 2);

    // The board changes; after a reset the next idle period searches it anew.
    board->Load({E, "00 10 00 00 .. .. .. ..", E});
    // The new picture is ground everywhere, like the first, so the kinds the hint copied when it
    // was built still hold. The items are copied afresh by the next search, which now finds that
    // the 00 at (0,1) completes 00 00 00 in columns 1 to 3.
    hint->ResetCheck();
    EXPECT_EQ(hint->check_step(), 0);
    Search();
    EXPECT_EQ(Choice(), "(0,1) to (1,1) makes 3");
}

// One cycle is laid out on the show clock s: gliding out until 0.1, two hops of 0.27 s until 0.64,
// gliding back for 0.15 s until 0.79, then rest until 1.54. A change to one length shifts every
// later band, and the frame times below have to be chosen again.
TEST_F(MergeCheckHelper, ShowCycleGlidesOutHopsGlidesBackAndRests) {
    Build({E, "00 00 10 00 .. .. .. .."});
    Search();
    TileGroundItem* item = board->at(3, 1)->Item;
    const Vec2 p = board->at(3, 1)->Position;
    const Vec2 c = board->at(2, 1)->Position;
    const JumpAnimation& hop = hint->jumpAnimation();
    // The item never travels all the way: it hops between 12% and 27% of the path from its own
    // cell to the target cell.
    EXPECT_EQ(hop.start(), Vec2::Lerp(p, c, 0.12f));
    EXPECT_EQ(hop.aim(), Vec2::Lerp(p, c, 0.27f));
    EXPECT_FLOAT_EQ(hop.duration(), 0.27f);
    EXPECT_FLOAT_EQ(hop.reduce(), 0.8f);

    // Frame times are binary fractions so the show's clock lands exactly on each band.
    hint->CheckUpdate(0.0625f);  // s = 0.0625 < 0.1: gliding out
    // 0.0625 s of the 0.1 s glide is 0.625 of the way from the cell to the start of the hop.
    EXPECT_EQ(item->Position(), Vec2::Lerp(p, hop.start(), 0.625f));
    hint->CheckUpdate(0.0625f);  // s = 0.125: hopping, the hop advanced by this frame's time
    // The hop gets the whole frame time of 0.0625 s, not just the 0.025 s by which s has passed
    // the 0.1 band.
    EXPECT_EQ(hop.spend(), 0.0625f);
    EXPECT_EQ(item->Position(), hop.PositionAt(0.0625f));
    // The hop has now had 0.3125 s in all, which is past the 0.27 s of one hop.
    hint->CheckUpdate(0.25f);  // s = 0.375: the first hop has ended
    EXPECT_EQ(hop.jump_cnt(), 1);
    hint->CheckUpdate(0.25f);  // s = 0.625 < 0.64: still hopping, the second hop has ended
    EXPECT_EQ(hop.jump_cnt(), 2);
    hint->CheckUpdate(0.125f);  // s = 0.75 < 0.79: gliding back
    // At s = 0.75 the glide back is 0.11 / 0.15, about 0.73, of the way home. These fractions are
    // not exact in binary, hence the tolerance where the other positions are compared exactly.
    EXPECT_NEAR(item->Position().x, Vec2::Lerp(hop.start(), p, (0.75f - 0.64f) / 0.15f).x, 1e-5f);
    hint->CheckUpdate(0.25f);  // s = 1.0: resting on its cell
    EXPECT_EQ(item->Position(), p);
    hint->CheckUpdate(0.5f);  // s = 1.5 < 1.54
    EXPECT_EQ(item->Position(), p);
    EXPECT_FLOAT_EQ(hint->show_spend(), 1.5f);

    // The item is put somewhere it could not get to by itself, so the check after the next frame
    // shows that the frame ending the cycle writes no position at all.
    item->SetPosition(Vec2{9, 9});
    hint->CheckUpdate(0.0625f);  // s = 1.5625: the cycle ends, the hop restarts, nothing moves
    // The clock goes back to zero and drops the 0.0225 s by which the frame overran 1.54.
    EXPECT_FLOAT_EQ(hint->show_spend(), 0.0f);
    EXPECT_EQ(hop.jump_cnt(), 0);
    EXPECT_EQ(hop.current(), hop.start());
    EXPECT_EQ(item->Position(), (Vec2{9, 9}));
}

TEST_F(MergeCheckHelper, StartAfterAPauseWaitsAgainThenReplaysTheSameHint) {
    Build({E, "00 00 10 00 .. .. .. .."});
    Search();
    // A single frame of 0.3 s lands between 0.1 and 0.64, in the hopping band, so the hop has time
    // on it that a restart must clear.
    hint->CheckUpdate(0.3f);
    ASSERT_GT(hint->jumpAnimation().spend(), 0.0f);
    hint->StopCheck();
    EXPECT_FALSE(hint->IsPlaying());
    hint->StartCheck();
    EXPECT_FLOAT_EQ(hint->wait_spend(), 0.0f);
    EXPECT_FLOAT_EQ(hint->show_spend(), 0.0f);
    // Two of the three seconds of waiting. StartCheck has cleared the wait and show clocks, but
    // the hop keeps its old time until the wait is over.
    hint->CheckUpdate(2.0f);
    EXPECT_GT(hint->jumpAnimation().spend(), 0.0f) << "still waiting";
    hint->CheckUpdate(1.0f);  // the wait ends: the hop restarts
    EXPECT_FLOAT_EQ(hint->jumpAnimation().spend(), 0.0f);
    EXPECT_EQ(hint->check_step(), 2);
    EXPECT_EQ(Choice(), "(3,1) to (2,1) makes 3") << "the same hint, no new search";
    hint->CheckUpdate(0.0625f);
    EXPECT_FLOAT_EQ(hint->show_spend(), 0.0625f);
}

TEST_F(MergeCheckHelper, TheCycleStopsWithItsBoardsObjectAndStartsAgainOnTheNextStart) {
    Build(kTwoThrees);
    hint->StartCheck();
    hint->CheckUpdate(1.0f);
    owner->object().SetActive(false);
    // Five seconds would end the wait if the cycle still ran; the clock staying at 1.0 shows that
    // it does not.
    hint->CheckUpdate(5.0f);
    EXPECT_FLOAT_EQ(hint->wait_spend(), 1.0f) << "an inactive board's hint stands still";
    owner->object().SetActive(true);
    // Search begins with StartCheck, and it is this call that the test relies on to set the cycle
    // going again after the object is active.
    Search();
    EXPECT_EQ(Choice(), "(3,1) to (2,1) makes 3");
}

TEST_F(MergeCheckHelper, ResetForgetsTheHint) {
    Build({E, "00 00 10 00 .. .. .. .."});
    Search();
    hint->ResetCheck();
    EXPECT_EQ(hint->check_step(), 0);
    EXPECT_EQ(hint->current_break_index(), 0);
    EXPECT_EQ(hint->max_merge_group(), nullptr);
    EXPECT_EQ(hint->max_merge_point(), nullptr);
    EXPECT_EQ(hint->max_merge_map_point(), nullptr);
    EXPECT_TRUE(hint->IsPlaying()) << "reset does not stop; the board pauses it";
}

TEST_F(MergeCheckHelper, OutlinesTheGroupOnTheBoardAndHidesItWhenStopped) {
    platform::Scene side_scene;
    testing::SideGeneratorRig rig(side_scene);
    Build({E, "00 00 10 00 .. .. .. .."}, rig.generator);
    Search();
    // A line of three: 8 edges and 8 corners, the generator on cell (0,0).
    EXPECT_EQ(rig.generator->line_use_lst().size(), 8u);
    EXPECT_EQ(rig.generator->point_use_lst().size(), 8u);
    EXPECT_EQ(rig.generator->object().position(), board->at(0, 0)->Position);
    // The group's leftmost cell is (0,1) on the board and its side position is (0,-1): the column
    // stays and the row changes sign.
    EXPECT_EQ(rig.generator->side_data().StartPos, (TileSidePosition{0, -1}));
    hint->StopCheck();
    EXPECT_TRUE(rig.generator->line_use_lst().empty());
    hint->StartCheck();
    // The stop hid the outline but kept the finished search, so ending the wait is enough to show
    // it again, with no copy or slice frames between.
    hint->CheckUpdate(3.0f);
    EXPECT_EQ(rig.generator->line_use_lst().size(), 8u) << "shown again when the wait ends";
    hint->ResetCheck();
    EXPECT_TRUE(rig.generator->point_use_lst().empty());
}

}  // namespace
}  // namespace nightwall::board_test
