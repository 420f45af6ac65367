// The shooters' four target rules over the night's dragons by line: the castle tower's and the
// tower's rings with their skipping of dragons already marked dead, the cannon's search outwards
// along its row, and the catapult's refusal to aim at a dragon still below the board.
#include <gtest/gtest.h>

#include <vector>

#include "night/night_line_fixture.h"

namespace nightwall {
namespace {

using VESK::TileRange;

class TargetRules : public testing::NightLineFixture {
protected:
    void SetUp() override { SetLines({1, 2, 3, 4, 5, 6}); }
};

// A cannon facing right at column 3 looks in the cell to its right first, then outwards with the
// left line first at each distance.
TEST_F(TargetRules, CannonSearchesLinesOutwardsFromTheCellItFaces) {
    std::vector<EnemyBase*> by_line(7, nullptr);
    for (int line = 1; line <= 6; ++line) by_line[line] = Put(line, 3);
    const TileRange faced(3 + 1, 3);
    std::vector<int> order;
    for (int i = 0; i < 6; ++i) {
        EnemyBase* answer = map.CannonClosest(faced, Centre(faced.X, faced.Y));
        ASSERT_NE(answer, nullptr);
        for (int line = 1; line <= 6; ++line)
            if (by_line[line] == answer) order.push_back(line);
        map.Find(order.back())->clear();
    }
    EXPECT_EQ(order, (std::vector<int>{4, 3, 5, 2, 6, 1}));
    EXPECT_EQ(map.CannonClosest(faced, Centre(4, 3)), nullptr);
}

TEST_F(TargetRules, CannonTakesOnlyItsRowAndIgnoresMarks) {
    Put(4, 2);                                   // another row
    EnemyBase* marked = Put(2, 3);
    marked->MarkHit(100);
    EnemyBase* near = Put(5, 3, {-0.3f, 0.0f});
    EnemyBase* far = Put(5, 3, {0.3f, 0.0f});
    // Line 4 has nothing on row 3; lines 3 and 5 are next, and 5 holds the row's dragons: the one
    // horizontally nearest to the faced cell is taken.
    EXPECT_EQ(map.CannonClosest({4, 3}, Centre(4, 3)), near);
    map.Find(5)->clear();
    EXPECT_EQ(map.CannonClosest({4, 3}, Centre(4, 3)), marked);
    (void)far;
}

// The ring decides before the distance: a dragon in the far corner of a ring-1 cell beats a
// nearer one over a ring-2 cell.
TEST_F(TargetRules, CastleTowerTakesTheLowestRingFirst) {
    const TileRange tower(1, 0);
    const platform::Vec2 from = Centre(1, 0);
    EnemyBase* ring2 = Put(1, 2, {0.0f, 0.45f});      // 1.55 from the tower's cell centre
    EnemyBase* ring1 = Put(2, 1, {0.45f, -0.45f});    // 2.05 away, but in ring 1
    EXPECT_GT(platform::Vec2::Distance(ring1->Position(), from), platform::Vec2::Distance(ring2->Position(), from));
    EXPECT_EQ(map.RingClosest(tower, from, 2), ring1);
    EnemyBase* ring0 = Put(1, 0, {0.4f, 0.0f});
    EXPECT_EQ(map.RingClosest(tower, from, 2), ring0);
}

TEST_F(TargetRules, CastleTowerSkipsDragonsMarkedDeadAndReachesTwoColumnsAside) {
    const TileRange tower(1, 0);
    const platform::Vec2 from = Centre(1, 0);
    EnemyBase* first = Put(1, 1);
    EnemyBase* second = Put(3, 2);  // two columns to the right, ring 2
    Put(4, 1);                      // three columns away: out of reach
    EXPECT_EQ(map.RingClosest(tower, from, 2), first);
    first->MarkHit(first->Hp());
    EXPECT_EQ(map.RingClosest(tower, from, 2), second);
    second->MarkHit(second->Hp() + 5);
    EXPECT_EQ(map.RingClosest(tower, from, 2), nullptr);
}

struct RingCase {
    const char* name;
    TileRange tower;
    TileRange dragon;
    bool marked;
    bool found;
};

TEST_F(TargetRules, TowerReachesOnlyItsThreeByThreeSquareOnTheBoard) {
    const RingCase cases[] = {
        {"own cell", {3, 4}, {3, 4}, false, true},
        {"corner of the square", {3, 4}, {4, 5}, false, true},
        {"two rows away", {3, 4}, {3, 6}, false, false},
        {"two columns away", {3, 4}, {5, 4}, false, false},
        {"only dragon marked dead", {3, 4}, {2, 3}, true, false},
        {"below the board, though in the square", {3, 9}, {3, 10}, false, false},
    };
    for (const RingCase& c : cases) {
        SetLines({1, 2, 3, 4, 5, 6});
        EnemyBase* e = Put(c.dragon.X, c.dragon.Y);
        if (c.marked) e->MarkHit(e->Hp());
        EXPECT_EQ(map.RingClosest(c.tower, Centre(c.tower.X, c.tower.Y), 1), c.found ? e : nullptr) << c.name;
    }
}

// The nearest dragon of the column decides: when it is still below the board there is no shot,
// however many dragons are on the board further away.
TEST_F(TargetRules, CatapultDoesNotShootWhenTheNearestIsStillBelowTheBoard) {
    const platform::Vec2 catapult = Centre(3, 6);
    EnemyBase* below = PutAt(3, Centre(3, 10));  // 4 rows from the catapult
    EnemyBase* on_board = Put(3, 1);             // 5 rows away
    EXPECT_EQ(map.CatapultClosest(3, catapult), nullptr);
    below->object().SetPosition(Centre(3, 12));  // now 6 rows away
    map.Find(3)->front().Range = {3, 12};
    EXPECT_EQ(map.CatapultClosest(3, catapult), on_board);
    on_board->MarkHit(100);  // marks do not matter to a catapult
    EXPECT_EQ(map.CatapultClosest(3, catapult), on_board);
    EXPECT_EQ(map.CatapultClosest(0, Centre(0, 6)), nullptr);  // not a line
}

TEST_F(TargetRules, AColumnThatIsNotALineReadsAsEmpty) {
    Put(1, 1);
    EXPECT_FALSE(map.IsLine(0));
    EXPECT_EQ(map.Find(0), nullptr);
    EXPECT_EQ(map.Find(-3), nullptr);
    EXPECT_EQ(map.Find(12), nullptr);
    EXPECT_EQ(map.RingClosest({0, 0}, Centre(0, 0), 1), map.Find(1)->front().Item);
    EXPECT_EQ(map.EnemyCount(), 1);
    map.Clear();
    EXPECT_EQ(map.LineCount(), 0);
    EXPECT_TRUE(map.AllEmpty());
}

}  // namespace
}  // namespace nightwall
