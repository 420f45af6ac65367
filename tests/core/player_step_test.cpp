// The move rules: the merge-step table, the cycle bonus, chest steps and the counter's floor.
#include "core/player_step.h"

#include <gtest/gtest.h>

#include <limits>

namespace nightwall {
namespace {

// Checks the rules that grant moves and the counter that holds them. The merge, cycle and chest
// rules are static functions from plain numbers to moves, so they are compared with tables,
// including inputs far outside normal play. The counter is an object whose value must stay between
// zero and the largest int, whatever is added, taken away or passed in at construction.
TEST(PlayerStep, OneMergeFollowsTheMoveTable) {
    // Rows: items in the group (3..7); columns: the merged items' level (0..4).
    constexpr int kTable[5][5] = {
        {0, 0, 0, 0, 0},
        {1, 3, 9, 27, 81},
        {2, 6, 18, 54, 162},
        {3, 9, 27, 81, 243},
        {4, 12, 36, 108, 324},
    };
    for (int count = 3; count <= 7; ++count) {
        for (int level = 0; level <= 4; ++level) {
            // Every entry equals (count - 3) * 3^level: five items of level 2 give 2 * 9 = 18, and
            // three items give nothing at any level.
            EXPECT_EQ(PlayerStep::GetMergeStepByOneMerge(count, level), kTable[count - 3][level])
                << count << " items of level " << level;
        }
    }
}

TEST(PlayerStep, OneMergeOutsideTheTableNeverGoesNegativeOrOverflows) {
    EXPECT_EQ(PlayerStep::GetMergeStepByOneMerge(2, 3), 0);
    // Subtracting 3 from the smallest int would overflow, so small counts have to be dealt with
    // before the arithmetic.
    EXPECT_EQ(PlayerStep::GetMergeStepByOneMerge(std::numeric_limits<int>::min(), 4), 0);
    EXPECT_EQ(PlayerStep::GetMergeStepByOneMerge(4, -1), 0);  // 3^-1 truncates to 0
    // 3^40 is far beyond an int, so the result stops at the largest one. The next case gets there
    // through the count instead, with a factor of 81.
    EXPECT_EQ(PlayerStep::GetMergeStepByOneMerge(4, 40), std::numeric_limits<int>::max());
    EXPECT_EQ(PlayerStep::GetMergeStepByOneMerge(std::numeric_limits<int>::max(), 4),
              std::numeric_limits<int>::max());
}

TEST(PlayerStep, CycleBonusCountsGroupsBeyondTwoUpToEight) {
    // The bonus is groups - 2, held within 0..8: 9 groups give 7, 10 give 8, and 11 still give 8.
    const std::pair<int, int> cases[] = {{std::numeric_limits<int>::min(), 0}, {0, 0}, {1, 0},
                                         {2, 0}, {3, 1}, {4, 2}, {9, 7}, {10, 8}, {11, 8},
                                         {std::numeric_limits<int>::max(), 8}};
    for (const auto& [groups, moves] : cases) {
        EXPECT_EQ(PlayerStep::GetMergeStepByMultiMerge(groups), moves) << groups << " groups";
    }
}

TEST(PlayerStep, ChestStepsByLevel) {
    // Levels 1 to 4 grant moves; a level on either side of that range grants none.
    const std::pair<int, int> cases[] = {{-1, 0}, {0, 0}, {1, 2}, {2, 12},
                                         {3, 70}, {4, 400}, {5, 0}, {99, 0}};
    for (const auto& [level, moves] : cases) {
        EXPECT_EQ(PlayerStep::GetChestStepByLevel(level), moves) << "chest level " << level;
    }
}

TEST(PlayerStep, CounterFloorsAtZeroAndSaturates) {
    PlayerStep step(0);
    step.ReduceStep(1);
    EXPECT_EQ(step.Current(), 0);
    EXPECT_FALSE(step.CanStep());

    step.AddStep(PlayerStep::WaveStep);
    EXPECT_EQ(step.Current(), 5);
    EXPECT_TRUE(step.CanStep());
    // Taking 7 from 5 leaves 0, not -2.
    step.ReduceStep(7);
    EXPECT_EQ(step.Current(), 0);

    PlayerStep edited(-4);  // a hand-edited save
    EXPECT_EQ(edited.Current(), 0);

    PlayerStep full(std::numeric_limits<int>::max());
    // A plain addition would overflow the int here, so the counter stays at its maximum.
    full.AddStep(10);
    EXPECT_EQ(full.Current(), std::numeric_limits<int>::max());
}

}  // namespace
}  // namespace nightwall
