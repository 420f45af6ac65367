// A column's drop line: its ground cells bottom first, the row new items start from, and which
// of its cells hold items.
#include "board/tile_drop_line.h"

#include <gtest/gtest.h>

#include <vector>

#include "board_test_grid.h"

namespace nightwall::VESK {
namespace {

using testing::BoardTestGrid;

TEST(TileDropLine, CellsBottomFirstAndTheRowAboveTheTop) {
    BoardTestGrid g(1.0f, TileType::None);
    for (int y = 2; y <= 7; ++y) g.at(3, y)->SetType(TileType::Ground);
    TileDropLine line(3);
    for (int y = 9; y >= 0; --y)
        if (g.at(3, y)->Type == TileType::Ground) line.AddPoint(g.at(3, y));
    ASSERT_EQ(line.GroundLst.size(), 6u);
    EXPECT_EQ(line.StartPoint(), g.at(3, 7));
    EXPECT_EQ(line.GroundLst.back(), g.at(3, 2));
    EXPECT_EQ(line.GenerateY, 1);
    EXPECT_EQ(line.XNumber, 3);
}

TEST(TileDropLine, OwnedIndicesInOrder) {
    BoardTestGrid g(1.0f);
    TileDropLine line(1);
    for (int y = 6; y >= 1; --y) line.AddPoint(g.at(1, y));
    EXPECT_TRUE(line.GetOwnedItemIndexLst().empty());
    g.Put(1, 6, 0);  // index 0
    g.Put(1, 3, 0);  // index 3
    g.Put(1, 1, 0);  // index 5
    EXPECT_EQ(line.GetOwnedItemIndexLst(), (std::vector<int>{0, 3, 5}));
}

TEST(TileDropLine, EmptyLineHasNoStart) {
    TileDropLine line(0);
    EXPECT_EQ(line.StartPoint(), nullptr);
}

}  // namespace
}  // namespace nightwall::VESK
