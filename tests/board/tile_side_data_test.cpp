// Outline building: the edges and corners of the shapes the hint draws (single cell, straight
// line, L, diagonal pair), their exact positions, and the empty list.
#include "board/tile_side_data.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "data/log_capture.h"

namespace nightwall {
namespace {

using platform::Vec2;

// Outlines are built from lists of cells and compared by how often each kind of edge and corner
// occurs, then by exact position for a few shapes. A cell's centre is at its whole-number position
// with y growing upwards, so its edges and corners lie half a unit away. The last tests call Build
// again on an existing outline, which has to replace the old pieces even when the new list is
// empty. This helper counts the pieces by kind for those comparisons.
std::map<int, int> CountTypes(const TileSideData& d, bool corners) {
    std::map<int, int> out;
    if (corners)
        for (const TileSidePointData& p : d.PointLst) ++out[p.PointType];
    else
        for (const TileSideLineData& l : d.LineLst) ++out[l.LineType];
    return out;
}

// Returns 0 when no corner lies at pos, which is free for that use because the expected corner
// kinds start at 1. Comparing floats exactly works here since halves have an exact binary form.
int CornerAt(const TileSideData& d, Vec2 pos) {
    for (const TileSidePointData& p : d.PointLst)
        if (p.Position == pos) return p.PointType;
    return 0;
}

TEST(TileSideData, OutlinesTheHintShapes) {
    struct Case {
        const char* name;
        std::vector<TileSidePosition> cells;
        // Kind 1 is a bottom edge, 2 left, 3 top and 4 right. A kind that does not occur has no
        // entry, so an unexpected piece fails the comparison too.
        std::map<int, int> edges;    // LineType -> count
        // Kinds 1 to 4 are the outer corners of a shape, 5 and 6 join two edges in a straight line
        // across or down, 10 is the bend of this L and 11 is where two cells touch diagonally.
        std::map<int, int> corners;  // PointType -> count
    };
    // Three cells in a row have three bottom and three top edges and one at each end, 8 in all.
    // Their corners are 4 outer ones and 4 straight joins, two above and two below. The diagonal
    // pair has 8 edges but only 7 corners: the top right corner of one cell and the bottom left
    // corner of the other are the same point and become a single piece of kind 11.
    const std::vector<Case> cases = {
        {"single cell", {{0, 0}}, {{1, 1}, {2, 1}, {3, 1}, {4, 1}}, {{1, 1}, {2, 1}, {3, 1}, {4, 1}}},
        {"horizontal line of three",
         {{2, -1}, {3, -1}, {4, -1}},
         {{1, 3}, {3, 3}, {2, 1}, {4, 1}},
         {{1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 4}}},
        {"vertical line of three",
         {{5, -3}, {5, -4}, {5, -5}},
         {{1, 1}, {3, 1}, {2, 3}, {4, 3}},
         {{1, 1}, {2, 1}, {3, 1}, {4, 1}, {6, 4}}},
        {"L of five",
         {{1, -1}, {2, -1}, {3, -1}, {1, -2}, {1, -3}},
         {{1, 3}, {3, 3}, {2, 3}, {4, 3}},
         {{1, 1}, {2, 2}, {3, 1}, {4, 1}, {5, 3}, {6, 3}, {10, 1}}},
        {"diagonal pair", {{0, 0}, {1, 1}}, {{1, 2}, {2, 2}, {3, 2}, {4, 2}}, {{1, 1}, {2, 2}, {3, 1}, {4, 2}, {11, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TileSideData d(c.cells);
        EXPECT_EQ(CountTypes(d, false), c.edges);
        EXPECT_EQ(CountTypes(d, true), c.corners);
    }
}

// Fixes the numbering of edges and corners and the order of the edges with a cell away from the
// origin, so a lost offset or a flipped y would show.
TEST(TileSideData, SingleCellEdgesAndCornersLieOnItsBorder) {
    const TileSideData d(std::vector<TileSidePosition>{{3, -2}});
    EXPECT_EQ(d.StartPos, (TileSidePosition{3, -2}));
    ASSERT_EQ(d.LineLst.size(), 4u);
    // Horizontal edges first (below, then above the cell), then the vertical ones (left, right).
    EXPECT_EQ(d.LineLst[0].Position, (Vec2{3.0f, -2.5f}));
    EXPECT_EQ(d.LineLst[0].LineType, 1);
    EXPECT_EQ(d.LineLst[1].Position, (Vec2{3.0f, -1.5f}));
    EXPECT_EQ(d.LineLst[1].LineType, 3);
    EXPECT_EQ(d.LineLst[2].Position, (Vec2{2.5f, -2.0f}));
    EXPECT_EQ(d.LineLst[2].LineType, 2);
    EXPECT_EQ(d.LineLst[3].Position, (Vec2{3.5f, -2.0f}));
    EXPECT_EQ(d.LineLst[3].LineType, 4);
    EXPECT_EQ(CornerAt(d, {2.5f, -2.5f}), 3) << "bottom left";
    EXPECT_EQ(CornerAt(d, {2.5f, -1.5f}), 4) << "top left";
    EXPECT_EQ(CornerAt(d, {3.5f, -2.5f}), 2) << "bottom right";
    EXPECT_EQ(CornerAt(d, {3.5f, -1.5f}), 1) << "top right";
}

TEST(TileSideData, TheBendOfAnLIsAnInnerCornerAndTheDiagonalTouchIsAPinch) {
    // Board cells (1,1) (2,1) (3,1) (1,2) (1,3) as side positions: the bend is at the corner
    // between (1,1), (2,1), (1,2) and the empty (2,2).
    const TileSideData l(std::vector<TileSidePosition>{{1, -1}, {2, -1}, {3, -1}, {1, -2}, {1, -3}});
    // The point (1.5,-1.5) has three filled cells around it, and only the one to its lower right
    // is empty.
    EXPECT_EQ(CornerAt(l, {1.5f, -1.5f}), 10);
    const TileSideData pair(std::vector<TileSidePosition>{{0, 0}, {1, 1}});
    // Here two cells are filled and two are empty, but the filled ones face each other across the
    // point.
    EXPECT_EQ(CornerAt(pair, {0.5f, 0.5f}), 11);
}

TEST(TileSideData, RebuildingForgetsTheOldOutline) {
    // The pair starts with 8 edges and 7 corners, so the counts of 4 below can only come from the
    // new cell.
    TileSideData d(std::vector<TileSidePosition>{{0, 0}, {1, 1}});
    d.Build(std::vector<TileSidePosition>{{5, 5}});
    EXPECT_EQ(d.LineLst.size(), 4u);
    EXPECT_EQ(d.PointLst.size(), 4u);
    EXPECT_EQ(d.StartPos, (TileSidePosition{5, 5}));
}

TEST(TileSideData, AnEmptyListLogsAnErrorAndHasNoPieces) {
    // The capture has to exist before Build runs, or the error would not be recorded.
    testing::LogCapture log;
    // Starts from a cell with a full outline, because the empty list has to clear existing pieces
    // and not merely add none.
    TileSideData d(std::vector<TileSidePosition>{{1, 1}});
    d.Build({});
    EXPECT_TRUE(log.Has(platform::LogLevel::Error, "Please Inpput A Position List Length > 0 !!!"));
    EXPECT_TRUE(d.LineLst.empty());
    EXPECT_TRUE(d.PointLst.empty());
}

}  // namespace
}  // namespace nightwall
