// The live board built from a saved run on the shipped map: its cells and lists, the restored
// cannon facings, a restored line that merges on the first input frame, the queries the popups
// use, and the recycle at the end of a run.
#include <gtest/gtest.h>

#include "board/tile_ground_item.h"
#include "board/tile_map.h"
#include "board/tile_other_item.h"
#include "board_run_fixture.h"
#include "core/game_sorting_layer.h"
#include "platform/scene_object.h"
#include "platform/sprite_renderer.h"

namespace nightwall::testing {
namespace {

using VESK::TilePoint;
using VESK::TileType;

TEST(TileMapInit, CellsListsAndLinesComeFromTheLayoutAndTheSavedRun) {
    BoardRun run;
    VESK::TileMap& b = run.board();
    EXPECT_EQ(run.state(), GameState::user_input);
    // A row is printed as eight tokens, column 0 first. The two C0 tokens at columns 1 and 6 are
    // the castle-tower seats, and the digit is the tower's level.
    EXPECT_EQ(run.Row(0), "-- C0 ## ## ## ## C0 --");
    EXPECT_EQ(run.Row(1), "~~ 30 40 00 10 20 30 ~~");
    EXPECT_EQ(run.Row(7), "-- -- -- -- -- -- -- --");
    EXPECT_EQ(run.Cell(0, 3)->Type, TileType::Water);
    // Up leads to the larger row number, away from the castle in row 0. A neighbour beyond the
    // grid is null, as the corner cell (0, 9) shows below.
    EXPECT_EQ(run.Cell(3, 4)->Up(), run.Cell(3, 5));
    EXPECT_EQ(run.Cell(3, 4)->Down(), run.Cell(3, 3));
    EXPECT_EQ(run.Cell(0, 9)->Left(), nullptr);
    EXPECT_EQ(run.Cell(0, 9)->Up(), nullptr);

    ASSERT_EQ(b.GetGroundPointLst().size(), 36u);
    // Two orders cover the same 36 cells: in this list entry 1 is (1, 2), while in
    // merge_check_map_array further down it is (2, 1). An index from one list must not be used in
    // the other.
    EXPECT_EQ(b.GetGroundPointLst()[0], run.Cell(1, 1));
    EXPECT_EQ(b.GetGroundPointLst()[1], run.Cell(1, 2)) << "the saved list's order: column by column";
    for (const TilePoint* p : b.GetGroundPointLst()) {
        ASSERT_NE(p->Item, nullptr);
        EXPECT_EQ(p->Item->SortingOrder(), p->Order + GameSortingLayer::TileShowOrder);
        EXPECT_EQ(p->Item->Position(), p->Position);
    }
    ASSERT_EQ(b.GetCastleShootPointLst().size(), 2u);
    EXPECT_EQ(b.GetCastleShootPointLst()[0], run.Cell(1, 0));
    EXPECT_NE(run.Cell(6, 0)->OtherItem, nullptr);

    ASSERT_EQ(b.merge_check_map_array().size(), 36u);
    EXPECT_EQ(b.merge_check_map_array()[1], run.Cell(2, 1)) << "the merge order reads row by row";
    ASSERT_EQ(b.drop_line_lst().size(), 6u);
    for (int i = 0; i < 6; ++i) {
        // The six lines cover columns 1 to 6, so line i belongs to column i + 1. Each starts at
        // row 6, the ground row farthest from the castle.
        const VESK::TileDropLine& line = b.drop_line_lst()[i];
        EXPECT_EQ(line.XNumber, i + 1);
        EXPECT_EQ(line.GenerateY, 0);
        EXPECT_EQ(line.StartPoint(), run.Cell(i + 1, 6));
    }
    EXPECT_FALSE(b.init_merge());
    ASSERT_NE(b.tile_select(), nullptr);
    EXPECT_FALSE(b.tile_select()->object().activeSelf());
}

TEST(TileMapInit, SavedCannonsFaceAsTheyWereSaved) {
    BoardRunSetup setup;
    // Each entry is column, row and token, laid over the default board. The < or > after the two
    // digits is the cannon's facing.
    setup.put = {{2, 3, "21<"}, {5, 3, "22>"}};
    BoardRun run(setup);
    EXPECT_EQ(run.Row(3), "~~ 20 21< 40 00 22> 20 ~~");
}

TEST(TileMapInit, RestoredLineMergesOnTheFirstInputFrame) {
    // The strings are ground rows 1 to 6, each holding columns 1 to 6. Row 1 opens with three 00
    // items, the only line needed here. No Frame call follows before the checks, so the
    // constructor itself has already run the first input frame.
    BoardRun run(std::vector<std::string>{"00 00 00 10 20 30", "00 10 20 30 40 00", "20 30 40 00 10 20",
                                          "40 00 10 20 30 40", "10 20 30 40 00 10", "30 40 00 10 20 30"});
    EXPECT_FALSE(run.board().init_merge());
    EXPECT_EQ(run.state(), GameState::merge) << "the first frame of input started the merge";
    EXPECT_EQ(run.board().GetLastLoopMergeTimes(), 1);
    run.Settle();
    EXPECT_EQ(run.state(), GameState::user_input);
    EXPECT_EQ(run.Token(run.Row(1), 1), "01") << "a line found from the whole board merges at its leftmost cell";
    EXPECT_TRUE(run.GroundFull());
}

TEST(TileMapInit, HitPointsOnlyInsideThePlayfield) {
    BoardRun run;
    HeadlessGame& g = run.harness.game();
    struct Case {
        float x, y;
        // Columns 1-7 and rows 1-9 can be hit. Column 0 and row 0 are refused although they are on
        // the grid, while (8, 5) and (3, 10) lie just past its far edges.
        bool hit;
    } cases[] = {{0, 3, false}, {3, 0, false}, {1, 1, true}, {7, 9, true}, {7, 5, true}, {8, 5, false}, {3, 10, false}};
    for (const Case& c : cases) {
        TilePoint* p = run.board().GetHitPoint(g.CellToScreen({c.x, c.y}));
        EXPECT_EQ(p != nullptr, c.hit) << c.x << "," << c.y;
        if (p) {
            EXPECT_EQ(p->Range, VESK::TileRange(static_cast<int>(c.x), static_cast<int>(c.y)));
        }
    }
}

TEST(TileMapInit, LevelZeroListAndLiftedOrders) {
    BoardRunSetup setup;
    setup.put = {{1, 1, "31"}, {6, 6, "12"}};
    BoardRun run(setup);
    VESK::TileMap& b = run.board();
    const auto level0 = b.GetLevel0ItemsLst();
    // The second digit of a token is the level, so the two placed items drop out of the 36 and
    // leave 34. With (1, 1) gone, the column-by-column order puts (1, 2) in front.
    EXPECT_EQ(level0.size(), 34u);
    EXPECT_EQ(level0.front(), run.Cell(1, 2));
    b.UpGroundItemOrder(6003);
    // The new base replaces the old one and the cell's own Order is added to it, so lifted items
    // keep their order among themselves.
    EXPECT_EQ(run.ItemAt(3, 4)->SortingOrder(), 6003 + run.Cell(3, 4)->Order);
    b.ResetGroundItemOrder();
    EXPECT_EQ(run.ItemAt(3, 4)->SortingOrder(), 200 + run.Cell(3, 4)->Order);
}

TEST(TileMapInit, RecycleReturnsEveryItemEvenThoseStillFalling) {
    BoardRun run;
    run.Drag(1, 3, {-0.9f, 0});  // thrown into the water: the column's falls wait for the slides
    // These two checks make sure the board really is in the middle of a refill. Recycling a
    // settled board would pass the rest without testing the pending falls.
    ASSERT_EQ(run.state(), GameState::swap_move);
    ASSERT_TRUE(run.board().dropper_data().HasValue());
    run.board().Recycle();
    for (int x = 0; x < VESK::kBoardColumns; ++x)
        for (int y = 0; y < VESK::kBoardRows; ++y) {
            EXPECT_EQ(run.Cell(x, y)->Item, nullptr);
            EXPECT_EQ(run.Cell(x, y)->OtherItem, nullptr);
        }
    EXPECT_FALSE(run.board().dropper_data().HasValue());
    // Looks through the scene because an item waiting to fall may belong to no cell, and the loop
    // over the cells would miss it.
    EXPECT_EQ(run.harness.game().scene().FindObjectOfType<VESK::TileGroundItem>(), nullptr)
        << "no board item is left standing in the scene";
}

}  // namespace
}  // namespace nightwall::testing
