// The cell-keyed tables of running tools: one value per cell, walked in the order added, finished
// tools taken out only after the whole pass.
#include "board/tile_memory_dic_data.h"

#include <gtest/gtest.h>

#include <vector>

#include "../data/log_capture.h"
#include "board/tile_point_tool_memory_data.h"
#include "board_test_grid.h"

namespace nightwall::VESK {
namespace {

using testing::BoardTestGrid;

// A point tool that finishes after a set number of updates.
struct CountdownTool {
    TilePoint* point;
    // The function that a test passes to the update lowers this; the tool counts as finished at 0
    // or below.
    int left;
    int updates = 0;
    TilePoint* GetPoint() const { return point; }
    bool IsFinished() const { return left <= 0; }
};

// Collects the values through Update itself, so the result is the order in which running tools
// would be visited.
std::vector<int> walkOrder(TileMemoryDicData<int>& d) {
    std::vector<int> seen;
    d.Update([&](int& v) { seen.push_back(v); });
    return seen;
}

// The cells are added out of board order: sorted by row the walk would give 2, 3, 1. A cell that
// is popped and added again goes to the end and does not get its old place back, hence 1, 3, 4.
TEST(TileMemoryDicData, WalksInInsertionOrderAcrossRemovals) {
    BoardTestGrid g;
    TileMemoryDicData<int> d;
    EXPECT_TRUE(d.Add(g.at(7, 9), 1));
    EXPECT_TRUE(d.Add(g.at(0, 0), 2));
    EXPECT_TRUE(d.Add(g.at(3, 4), 3));
    EXPECT_EQ(walkOrder(d), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(d.PopValue(g.at(0, 0)).value(), 2);
    EXPECT_TRUE(d.Add(g.at(0, 0), 4));
    EXPECT_EQ(walkOrder(d), (std::vector<int>{1, 3, 4}));
    EXPECT_EQ(d.Count(), 3);
}

TEST(TileMemoryDicData, SecondValueForACellIsAFaultAndKeepsTheFirst) {
    BoardTestGrid g;
    TileMemoryDicData<int> d;
    testing::LogCapture log;
    ASSERT_TRUE(d.Add(g.at(2, 3), 1));
    // Add reports the clash as an error and keeps the first value. SafeAdd refuses in the same way
    // but stays silent, so the error count is still 1 at the end.
    EXPECT_FALSE(d.Add(g.at(2, 3), 2));
    EXPECT_EQ(log.Count(platform::LogLevel::Error), 1);
    EXPECT_EQ(*d.GetValue(g.at(2, 3)), 1);
    EXPECT_FALSE(d.SafeAdd(g.at(2, 3), 3));
    EXPECT_TRUE(d.SafeAdd(g.at(2, 4), 3));
    EXPECT_EQ(log.Count(platform::LogLevel::Error), 1);
}

TEST(TileMemoryDicData, LookupsOfMissingCells) {
    BoardTestGrid g;
    TileMemoryDicData<int> d;
    EXPECT_FALSE(d.HasValue());
    EXPECT_FALSE(d.ContainsKey(g.at(1, 1)));
    EXPECT_EQ(d.GetValue(g.at(1, 1)), nullptr);
    EXPECT_FALSE(d.PopValue(g.at(1, 1)).has_value());
    int out = 7;
    EXPECT_FALSE(d.TryPopValue(g.at(1, 1), out));
    // A failed pop leaves the caller's variable as it was.
    EXPECT_EQ(out, 7);
    EXPECT_FALSE(d.Add(nullptr, 1));
    d.Add(g.at(1, 1), 5);
    EXPECT_TRUE(d.TryPopValue(g.at(1, 1), out));
    EXPECT_EQ(out, 5);
    EXPECT_FALSE(d.HasValue());
}

TEST(TileMemoryDicData, MarksAreRemovedWithTheActionInMarkingOrder) {
    BoardTestGrid g;
    TileMemoryDicData<int> d;
    for (int x = 0; x < 4; ++x) d.Add(g.at(x, 0), x);
    d.MarkRemove(g.at(3, 0));
    d.MarkRemove(g.at(1, 0));
    // The cell is marked twice but its value is removed once, so the order of removal is 3, 1, by
    // first marking and not by the order of adding.
    d.MarkRemove(g.at(3, 0));
    d.MarkRemove(g.at(6, 6));  // nothing there: skipped
    EXPECT_TRUE(d.NeedRomoveValue());
    std::vector<int> removed;
    d.ClearRemoveWithAction([&](int& v) { removed.push_back(v); });
    EXPECT_EQ(removed, (std::vector<int>{3, 1}));
    EXPECT_FALSE(d.NeedRomoveValue());
    EXPECT_EQ(walkOrder(d), (std::vector<int>{0, 2}));
    d.MarkRemove(g.at(0, 0));
    // Without the action this forgets the marks and leaves the values in place: cell (0,0) was
    // marked, yet both remaining values are still there.
    d.ClearRemove();
    EXPECT_EQ(d.Count(), 2);
}

TEST(TileMemoryDicData, AllEightyCellsFit) {
    BoardTestGrid g;
    TileMemoryDicData<int> d;
    for (int y = 0; y < kBoardRows; ++y)
        for (int x = 0; x < kBoardColumns; ++x) ASSERT_TRUE(d.Add(g.at(x, y), y * 8 + x));
    std::vector<int> seen = walkOrder(d);
    ASSERT_EQ(seen.size(), 80u);
    for (int i = 0; i < 80; ++i) EXPECT_EQ(seen[i], i);
}

TEST(TileMemoryDicData, SafeUpdateRemovesFinishedToolsOnlyAfterThePass) {
    BoardTestGrid g;
    TilePointToolMemoryData<CountdownTool> d;
    // The tools need 1, 2 and 1 updates. The first pass finishes the first and the third, and the
    // middle one stays with a single update.
    d.Add(g.at(1, 1), {g.at(1, 1), 1});
    d.Add(g.at(2, 1), {g.at(2, 1), 2});
    d.Add(g.at(3, 1), {g.at(3, 1), 1});
    std::vector<TilePoint*> visited;
    std::vector<TilePoint*> removed;
    auto update = [&](CountdownTool& t) {
        --t.left;
        ++t.updates;
        visited.push_back(t.point);
        // Every tool sees the whole table during the pass, finished ones included.
        EXPECT_EQ(d.Count(), 3);
    };
    // The second function gets each finished tool before it is gone, in the order of the table.
    d.SafeUpdate(update, [&](CountdownTool& t) { removed.push_back(t.point); });
    EXPECT_EQ(visited, (std::vector<TilePoint*>{g.at(1, 1), g.at(2, 1), g.at(3, 1)}));
    EXPECT_EQ(removed, (std::vector<TilePoint*>{g.at(1, 1), g.at(3, 1)}));
    ASSERT_EQ(d.Count(), 1);
    EXPECT_EQ(d.GetValue(g.at(2, 1))->updates, 1);
    visited.clear();
    // The removal function can be left out; this pass brings the last tool to 0 and empties the
    // table.
    d.SafeUpdate([&](CountdownTool& t) { --t.left; });
    EXPECT_FALSE(d.HasValue());
}

}  // namespace
}  // namespace nightwall::VESK
