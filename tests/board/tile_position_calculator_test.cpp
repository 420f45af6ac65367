// Cell <-> world conversions: the corners of the board, round trips, the border rule and the
// playfield test that touches use.
#include "board/tile_position_calculator.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace nightwall {
namespace {

using platform::Vec2;
using VESK::TileRange;

// Checks the arithmetic between board cells and world positions. The origin is the middle of the
// board, so the centre of cell (x, y) lies at ((x - 3.5) * tile, (4.5 - y) * tile): rows count
// downwards while world y grows upwards. Conversions back, fractional rows and the clamping of far
// positions all rest on this layout, while the playfield test works on cell numbers alone.
TEST(TilePositionCalculator, CornerCellsLieWhereTheBoardCentreIsTheOrigin) {
    for (float t : {1.0f, 1.25f, 64.0f}) {
        SCOPED_TRACE(t);
        EXPECT_EQ(TilePositionCalculator::ConverRangeToPosition(0, 0, t), (Vec2{-3.5f * t, 4.5f * t}));
        EXPECT_EQ(TilePositionCalculator::ConverRangeToPosition(7, 9, t), (Vec2{3.5f * t, -4.5f * t}));
        EXPECT_EQ(TilePositionCalculator::ConverRangeToPosition(TileRange(7, 9), t), (Vec2{3.5f * t, -4.5f * t}));
    }
}

TEST(TilePositionCalculator, EveryCellCentreConvertsBackToItsCell) {
    // 0.7 has no exact binary form, so the round trip must also survive rounding.
    for (float t : {1.0f, 1.25f, 0.7f})
        for (int x = 0; x < VESK::kBoardColumns; ++x)
            for (int y = 0; y < VESK::kBoardRows; ++y) {
                const Vec2 p = TilePositionCalculator::ConverRangeToPosition(x, y, t);
                EXPECT_EQ(TilePositionCalculator::ConverPositionToRange(p, t), TileRange(x, y)) << t << " " << x << "," << y;
            }
}

TEST(TilePositionCalculator, ABorderPointBelongsToTheCellRightOfItAndBelowIt) {
    const float t = 1.0f;
    // The centre of (3, 4) is (-0.5, 0.5); half a tile to the right is (0, 0.5), on the edge
    // shared with (4, 4).
    const Vec2 between_3_4_and_4_4 = TilePositionCalculator::ConverRangeToPosition(3, 4, t) + Vec2{0.5f, 0.0f};
    EXPECT_EQ(TilePositionCalculator::ConverPositionToRange(between_3_4_and_4_4, t), TileRange(4, 4));
    // Half a tile down from the same centre is (-0.5, 0), on the edge shared with (3, 5).
    const Vec2 between_3_4_and_3_5 = TilePositionCalculator::ConverRangeToPosition(3, 4, t) + Vec2{0.0f, -0.5f};
    EXPECT_EQ(TilePositionCalculator::ConverPositionToRange(between_3_4_and_3_5, t), TileRange(3, 5));
    // The origin is the corner where four cells meet, so both border rules apply at once and give
    // (4, 5).
    EXPECT_EQ(TilePositionCalculator::ConverPositionToRange(Vec2{0.0f, 0.0f}, t), TileRange(4, 5));
}

TEST(TilePositionCalculator, UnitRowsAndWorldHeightsAreInverse) {
    // A unit row is 4.5 - y / tile: a height of 4.5 is row 0, and -9 with a tile of 2 is row 9.
    EXPECT_FLOAT_EQ(TilePositionCalculator::GetUnitY(4.5f, 1.0f), 0.0f);
    EXPECT_FLOAT_EQ(TilePositionCalculator::GetUnitY(-4.5f * 2.0f, 2.0f), 9.0f);
    EXPECT_FLOAT_EQ(TilePositionCalculator::GetWorldY(9.5f, 1.0f), -5.0f);
    // -1 and 10 lie outside the board's rows, so these conversions must not clamp them.
    for (float u : {-1.0f, 0.0f, 3.25f, 10.0f})
        EXPECT_FLOAT_EQ(TilePositionCalculator::GetUnitY(TilePositionCalculator::GetWorldY(u, 1.5f), 1.5f), u);
}

TEST(TilePositionCalculator, PlayfieldRefusesColumnZeroAndRowZeroOnly) {
    struct Case {
        int x, y;
        bool in;
    };
    // Column 0 and row 0 are real cells for the conversions above but are refused here; (7, 9) is
    // the last cell accepted.
    const std::vector<Case> cases = {{0, 5, false}, {5, 0, false}, {0, 0, false}, {1, 1, true}, {7, 5, true},
                                     {3, 7, true},  {3, 9, true},  {7, 9, true},  {8, 5, false}, {3, 10, false},
                                     {-1, 3, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(TilePositionCalculator::IsPointRange(c.x, c.y), c.in) << c.x << "," << c.y;
        EXPECT_EQ(TilePositionCalculator::IsPointRange(TileRange(c.x, c.y)), c.in);
    }
}

// A pointer however far off converts to a cell far off the board on the same side, never to a
// cast beyond the int range (which once gave INT_MIN, or anything, for 1e30).
TEST(TilePositionCalculator, FarPositionsClampToFarCellsOnTheirSide) {
    struct Case {
        platform::Vec2 p;
        int x, y;
    };
    const int far = static_cast<int>(TilePositionCalculator::kFarCell);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The sign flips for rows: a very low y gives a large positive row. The NaN height is expected
    // at -far, and 3e9 already exceeds what a 32-bit int can hold.
    const Case cases[] = {
        {{1e30f, 0.0f}, far, 5},
        {{-1e30f, 0.0f}, -far, 5},
        {{0.0f, -1e30f}, 4, far},
        {{0.0f, 1e30f}, 4, -far},
        {{std::numeric_limits<float>::infinity(), nan}, far, -far},
        {{3e9f, -3e9f}, far, far},
    };
    for (const Case& c : cases) {
        const VESK::TileRange r = TilePositionCalculator::ConverPositionToRange(c.p, 1.0f);
        EXPECT_EQ(r.X, c.x) << c.p.x << "," << c.p.y;
        EXPECT_EQ(r.Y, c.y) << c.p.x << "," << c.p.y;
        // Clamped cells must still fail the playfield test, or a far pointer would count as a
        // touch on the board.
        EXPECT_FALSE(TilePositionCalculator::IsPointRange(r));
    }
}

}  // namespace
}  // namespace nightwall
