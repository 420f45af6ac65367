// Cells: identifiers, neighbour links at the grid's edges, drawing order, holding items and the two
// merge tests between neighbours.
#include "board/tile_point.h"

#include <gtest/gtest.h>

#include <vector>

#include "board/tile_ground_item.h"
#include "board/tile_range.h"
#include "merge_board_fixture.h"

namespace nightwall::VESK {
namespace {

using testing::MergeBoard;

// Cells are checked on their own here, without the merge finder: the number and text that stand
// for a position, the links to the four neighbours, the drawing order passed to a held item, and
// the two comparisons between neighbouring items. Most tests take their cells from a MergeBoard,
// which links them into a grid of 8 columns and 10 rows.
TEST(TilePoint, RangeIdentifiersAndText) {
    // The identifier is column * 1000 + row, so (3,4) gives 3004. Column 0 leaves just the row,
    // which is why (0,9) is 9 and has to convert back without a column part.
    EXPECT_EQ(TileRange(3, 4).GetRangeId(), 3004);
    EXPECT_EQ(TileRange::CreateByRangeId(3004), TileRange(3, 4));
    EXPECT_EQ(TileRange(0, 9).GetRangeId(), 9);
    EXPECT_EQ(TileRange::CreateByRangeId(9), TileRange(0, 9));
    EXPECT_EQ(TileRange::CreateByRangeId(7000), TileRange(7, 0));
    EXPECT_EQ(TileRange(3, 4).ToString(), "(3,4)");
}

TEST(TilePoint, NeighboursCountInRowsAndStopAtTheGridEdge) {
    MergeBoard b;
    const TilePoint* p = b.at(3, 4);
    EXPECT_EQ(p->Left(), b.at(2, 4));
    EXPECT_EQ(p->Up(), b.at(3, 5)) << "Up is one row lower on screen";
    EXPECT_EQ(p->Right(), b.at(4, 4));
    EXPECT_EQ(p->Down(), b.at(3, 3));
    // Row 9 is the last one, and Up counts towards higher rows, so it is the bottom of the screen
    // that has no Up neighbour.
    EXPECT_EQ(b.at(3, 9)->Up(), nullptr);
    EXPECT_EQ(b.at(3, 0)->Down(), nullptr);
    EXPECT_EQ(b.at(0, 4)->Left(), nullptr);
    EXPECT_EQ(b.at(7, 4)->Right(), nullptr);
    // 5 * 10 + 6 * 80 = 530. A step of 80 for each row is more than the 70 that the last column
    // adds, so a whole row draws over the row above it.
    EXPECT_EQ(b.at(5, 6)->Order, 5 * 10 + 6 * 80);
}

TEST(TilePoint, HoldingAnItemDrawsItAboveItsCell) {
    MergeBoard b;
    TileGroundItem* item = b.Put(2, 3, 1);
    TilePoint* p = b.at(5, 6);
    p->HoldItem(item, false);
    EXPECT_EQ(item->SortingOrder(), p->Order + 200);
    // Sorting again here would give 1 * 10 + 1 * 80 + 200 = 290 instead of the 730 from (5,6).
    b.at(1, 1)->HoldItem(item, true);
    EXPECT_EQ(item->SortingOrder(), p->Order + 200) << "ignoreSort keeps the order";
    b.at(0, 0)->SimulateHoldItem(item);
    EXPECT_EQ(item->SortingOrder(), p->Order + 200) << "the hint's shadow cells never touch the item";
    // The simulated hold does put the item into the cell, so releasing hands it back once and
    // leaves the cell empty.
    EXPECT_EQ(b.at(0, 0)->ReleaseItem(), item);
    EXPECT_FALSE(b.at(0, 0)->HasItem());
    EXPECT_EQ(b.at(0, 0)->ReleaseItem(), nullptr);
}

// The two tests differ at level 4: such items still count as the same, but they can no longer
// merge.
TEST(TilePoint, MergeTestsBetweenNeighbours) {
    struct Case {
        const char* pair;  // two cells of a picture row
        bool can_merge;
        bool same_id;
    };
    const std::vector<Case> cases = {
        {"00 00", true, true},   {"33 33", true, true},   {"44 44", false, true}, {"34 34", false, true},
        {"33 34", false, false}, {"10 20", false, false}, {"00 ..", false, false}, {".. ..", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pair);
        // The pair fills columns 0 and 1, and six empty cells complete the row of eight.
        MergeBoard b({std::string(c.pair) + " .. .. .. .. .. .."});
        EXPECT_EQ(b.at(0, 0)->CanMerge(b.at(1, 0)), c.can_merge);
        EXPECT_EQ(b.at(1, 0)->CanMerge(b.at(0, 0)), c.can_merge);
        EXPECT_EQ(b.at(0, 0)->IsSameItemMerrgeId(b.at(1, 0)), c.same_id);
        // Neighbour links are null at the grid's edge, so both tests have to answer false for
        // null.
        EXPECT_FALSE(b.at(0, 0)->CanMerge(nullptr));
        EXPECT_FALSE(b.at(0, 0)->IsSameItemMerrgeId(nullptr));
    }
}

}  // namespace
}  // namespace nightwall::VESK
