// Merge detection: which cells form a group, where each group merges, the order of groups, and
// the finder's reset. Boards are pictures (see merge_board_fixture.h).
#include "board/tile_merger.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "board/tile_merge_group.h"
#include "merge_board_fixture.h"
#include "platform/particle_system.h"

namespace nightwall::VESK {
namespace {

using testing::Describe;
using testing::MergeBoard;

// Each detection case draws a board as text rows, hands cells to CheckMerge and compares the
// groups found, written as text, with the expected list. The order of the cells handed in matters,
// because it decides both the order of the groups and the cell a group merges on. Later tests
// reuse one TileMerger over several checks to show that a new check or ResetMerge drops the
// earlier groups. The last two drive the merge animation, first without groups and then on a
// single group with particles.
const std::string E = ".. .. .. .. .. .. .. ..";  // an empty ground row

// One row of the detection table. An empty groups list also means that CheckMerge has to return
// false.
struct DetectCase {
    const char* name;
    // In an item cell the first digit is the type and the second the level, so "13" is type 1 at
    // level 3. Rows count from the top and columns from the left, both from 0, and a centre is
    // written (column,row).
    MergeBoard::Rows rows;
    std::vector<TileRange> check;  // empty: the whole board in reading order
    std::vector<std::string> groups;  // "centre: cells", in the order found
};

// Turns the groups of the latest check into text, so that a failed comparison prints readable
// cells. The order of GetMergeGroups is kept, since the table tests it too.
std::vector<std::string> Found(const TileMerger& m) {
    std::vector<std::string> out;
    for (const TileMergeGroup* g : m.GetMergeGroups()) out.push_back(Describe(*g));
    return out;
}

// Runs a case in one of two ways: over the whole board, or over just the listed cells, as after a
// swap. The listed order is passed on unchanged because it decides which group comes first.
bool Check(TileMerger& m, const MergeBoard& b, const std::vector<TileRange>& check) {
    if (check.empty()) return m.CheckMerge(b.ReadingOrder());
    std::vector<TilePoint*> cells;
    for (TileRange r : check) cells.push_back(b.at(r));
    return m.CheckMerge(cells);
}

TEST(TileMerger, FindsGroupsAndTheirCentres) {
    // In the L with its corner bottom right, reading order meets (3,1) first. Its column runs down
    // to (3,3), and that cell also ends the row (1,3) to (3,3), so both lines join into five
    // cells. The centre stays (3,1), the cell met first, not the corner. When only (1,3) is
    // checked in the other L, that cell becomes the centre although (1,1) comes earlier in reading
    // order.
    const std::vector<DetectCase> cases = {
        {"horizontal three merge at the leftmost", {E, E, ".. .. 10 10 10 .. .. .."}, {},
         {"(2,2): (2,2) (3,2) (4,2)"}},
        {"vertical three merge at the topmost", {E, E, E, ".. .. .. .. .. 20 .. ..", ".. .. .. .. .. 20 .. ..",
                                                  ".. .. .. .. .. 20 .. .."}, {},
         {"(5,3): (5,3) (5,4) (5,5)"}},
        {"L with its corner top left is one group of five", {E, ".. 30 30 30 .. .. .. ..", ".. 30 .. .. .. .. .. ..",
                                                              ".. 30 .. .. .. .. .. .."}, {},
         {"(1,1): (1,1) (2,1) (3,1) (1,2) (1,3)"}},
        {"L with its corner bottom right merges at its first cell in reading order",
         {E, ".. .. .. 30 .. .. .. ..", ".. .. .. 30 .. .. .. ..", ".. 30 30 30 .. .. .. .."}, {},
         {"(3,1): (3,1) (3,2) (1,3) (2,3) (3,3)"}},
        {"T is one group of five", {E, ".. 00 00 00 .. .. .. ..", ".. .. 00 .. .. .. .. ..", ".. .. 00 .. .. .. .. .."},
         {}, {"(1,1): (1,1) (2,1) (3,1) (2,2) (2,3)"}},
        {"plus is one group of five at its top cell",
         {E, ".. .. 41 .. .. .. .. ..", ".. 41 41 41 .. .. .. ..", ".. .. 41 .. .. .. .. .."}, {},
         {"(2,1): (2,1) (1,2) (2,2) (3,2) (2,3)"}},
        {"line of four", {E, E, E, E, ".. 00 00 00 00 .. .. .."}, {}, {"(1,4): (1,4) (2,4) (3,4) (4,4)"}},
        {"line of five", {E, ".. .. .. .. .. .. 40 ..", ".. .. .. .. .. .. 40 ..", ".. .. .. .. .. .. 40 ..",
                          ".. .. .. .. .. .. 40 ..", ".. .. .. .. .. .. 40 .."}, {},
         {"(6,1): (6,1) (6,2) (6,3) (6,4) (6,5)"}},
        {"four level-3 items merge", {E, E, E, E, E, E, E, E, E, "13 13 13 13 .. .. .. .."}, {},
         {"(0,9): (0,9) (1,9) (2,9) (3,9)"}},
        {"four level-4 items never merge", {E, E, E, E, E, E, E, E, E, "14 14 14 14 .. .. .. .."}, {}, {}},
        {"a pair with a third item diagonally beside it is no group",
         {E, ".. 00 00 .. .. .. .. ..", ".. .. .. 00 .. .. .. ..", E}, {}, {}},
        {"a cell touching a line without making its own line stays out",
         {E, ".. 20 20 20 .. .. .. ..", ".. .. 20 .. .. .. .. ..", E}, {}, {"(1,1): (1,1) (2,1) (3,1)"}},
        {"same type at different levels does not join", {E, ".. 00 00 01 .. .. .. .."}, {}, {}},
        {"an empty cell breaks a line", {E, "00 00 .. 00 00 .. .. .."}, {}, {}},
        {"separate groups come in reading order",
         {E, ".. .. .. .. .. 10 10 10", E, E, E, "00 00 00 .. .. .. .. .."}, {},
         {"(5,1): (5,1) (6,1) (7,1)", "(0,5): (0,5) (1,5) (2,5)"}},
        {"lines of different items side by side stay apart",
         {E, ".. 00 00 00 .. .. .. ..", ".. 10 10 10 .. .. .. .."}, {},
         {"(1,1): (1,1) (2,1) (3,1)", "(1,2): (1,2) (2,2) (3,2)"}},
        {"a 3 x 3 block is one group with every cell once",
         {E, ".. 30 30 30 .. .. .. ..", ".. 30 30 30 .. .. .. ..", ".. 30 30 30 .. .. .. .."}, {},
         {"(1,1): (1,1) (2,1) (3,1) (1,2) (2,2) (3,2) (1,3) (2,3) (3,3)"}},
        {"swap: the dragged item's group comes second",
         {E, E, "10 10 10 20 20 20 .. ..", E}, {{2, 2}, {3, 2}},
         {"(2,2): (0,2) (1,2) (2,2)", "(3,2): (3,2) (4,2) (5,2)"}},
        {"swap: the group merges on the checked cell, even mid-line", {E, E, E, "00 00 00 .. .. .. .. .."},
         {{1, 3}}, {"(1,3): (0,3) (1,3) (2,3)"}},
        {"swap: a second checked cell inside the first one's group adds nothing",
         {E, E, E, "00 00 00 .. .. .. .. .."}, {{2, 3}, {0, 3}}, {"(2,3): (0,3) (1,3) (2,3)"}},
        {"swap: an L merges at the checked end", {E, ".. 30 30 30 .. .. .. ..", ".. 30 .. .. .. .. .. ..",
                                                   ".. 30 .. .. .. .. .. .."}, {{1, 3}},
         {"(1,3): (1,1) (2,1) (3,1) (1,2) (1,3)"}},
        {"swap: a checked cell in no line finds nothing", {E, ".. 00 00 10 .. .. .. .."}, {{3, 1}, {2, 1}}, {}},
    };
    for (const DetectCase& c : cases) {
        SCOPED_TRACE(c.name);
        MergeBoard b(c.rows);
        // A new merger for each case keeps groups and line marks of one picture out of the next.
        // The groups point at cells of b, so the board has to live as long as they are read.
        TileMerger m(kBoardColumns, kBoardRows);
        EXPECT_EQ(Check(m, b, c.check), !c.groups.empty());
        // Comparing whole vectors checks the order of the groups as well as their centres and
        // cells.
        EXPECT_EQ(Found(m), c.groups);
        EXPECT_EQ(m.MergeGroupCount(), static_cast<int>(c.groups.size()));
        for (const TileMergeGroup* g : m.GetMergeGroups()) {
            // A set drops repeated pointers, so the sizes differ if a cell was added twice. An L
            // would show six entries for five cells if its corner were counted once for each line,
            // and in the 3 x 3 block each cell lies on both a row and a column.
            EXPECT_EQ(std::set<TilePoint*>(g->merge_lst.begin(), g->merge_lst.end()).size(), g->merge_lst.size())
                << "every cell once";
            EXPECT_TRUE(g->Contains(g->Point)) << "the centre is part of its group";
            // The group's type and level have to match the item on its centre cell.
            EXPECT_EQ(g->type, g->Point->Item->Type());
            EXPECT_EQ(g->level, g->Point->Item->Level());
        }
    }
}

// Groups far larger than a single line must still come out as one, with each cell counted once.
TEST(TileMerger, WholeBoardOfOneItemIsOneGroupAtTheFirstCellInReadingOrder) {
    MergeBoard b({"xx TT ## ## ## ## TT xx", "~~ 20 20 20 20 20 20 ~~", "~~ 20 20 20 20 20 20 ~~",
                  "~~ 20 20 20 20 20 20 ~~", "~~ 20 20 20 20 20 20 ~~", "~~ 20 20 20 20 20 20 ~~",
                  "~~ 20 20 20 20 20 20 ~~", "xx xx xx xx xx xx xx xx", "xx xx xx xx xx xx xx xx",
                  "xx xx xx xx xx xx xx xx"});
    TileMerger m(kBoardColumns, kBoardRows);
    ASSERT_TRUE(m.CheckMerge(b.ReadingOrder()));
    ASSERT_EQ(m.MergeGroupCount(), 1);
    EXPECT_EQ(m.GetMergeGroups()[0]->Point, b.at(1, 1));
    // The items fill columns 1 to 6 of rows 1 to 6, which makes 6 x 6 = 36 cells.
    EXPECT_EQ(m.GetMergeGroups()[0]->Count(), 36);

    // Here items reach the outermost cells, so the search also runs into the edges of the grid on
    // each side: 8 columns x 10 rows = 80 cells. The same merger is used again, so the group from
    // the first board has to be gone.
    MergeBoard full(MergeBoard::Rows(10, "01 01 01 01 01 01 01 01"));
    ASSERT_TRUE(m.CheckMerge(full.ReadingOrder()));
    ASSERT_EQ(m.MergeGroupCount(), 1);
    EXPECT_EQ(m.GetMergeGroups()[0]->Point, full.at(0, 0));
    EXPECT_EQ(m.GetMergeGroups()[0]->Count(), 80);
}

// Marks are kept separately for the two directions, so a cell can be done across the board and
// still be open down it.
TEST(TileMerger, MarksTheLinesItExaminedAndResetForgetsThem) {
    // (2,2) pairs with (1,2) across and with (2,3) down the board: no line, but both walks ran.
    MergeBoard b({E, E, ".. 00 00 10 .. .. .. ..", ".. .. 00 .. .. .. .. ..", E});
    TileMerger m(kBoardColumns, kBoardRows);
    // Each walk finds two equal items, one short of the three that a line needs.
    EXPECT_FALSE(m.CheckMerge({b.at(2, 2)}));
    EXPECT_TRUE(m.IsHorDirty(2, 2));
    EXPECT_TRUE(m.IsHorDirty(1, 2));
    // (3,2) holds a different item, so the walk across stops before it and leaves it unmarked.
    EXPECT_FALSE(m.IsHorDirty(3, 2));
    // (2,3) was reached by the walk down only. Marking it across as well would make a later check
    // skip a row that nobody had examined.
    EXPECT_FALSE(m.IsHorDirty(2, 3));
    EXPECT_TRUE(m.IsVerDirty(2, 2));
    EXPECT_TRUE(m.IsVerDirty(2, 3));
    EXPECT_FALSE(m.IsVerDirty(1, 2));

    // Both kinds of mark have to be cleared, or a later check could pass over lines whose items
    // have changed since.
    m.ResetMerge();
    EXPECT_FALSE(m.IsHorDirty(2, 2));
    EXPECT_FALSE(m.IsVerDirty(2, 3));
}

// One merger goes through several checks in a row here, each of which has to replace the result of
// the one before.
TEST(TileMerger, ChecksStartAfreshAndSkipMissingCells) {
    MergeBoard b({E, ".. 00 00 00 .. .. .. ..", E});
    TileMerger m(kBoardColumns, kBoardRows);
    ASSERT_TRUE(m.CheckMerge({b.at(1, 1)}));
    // The same line found again: nothing is left over from the first check.
    ASSERT_TRUE(m.CheckMerge({nullptr, b.at(3, 1)}));
    ASSERT_EQ(m.MergeGroupCount(), 1);
    // The cells are the same as in the first check, but the centre has moved from (1,1) to (3,1),
    // the first cell given that is not null. The cells themselves stay in reading order.
    EXPECT_EQ(Describe(*m.GetMergeGroups()[0]), "(3,1): (1,1) (2,1) (3,1)");

    // An empty list is a valid check: it finds nothing, and it still removes the group left by the
    // call before.
    EXPECT_FALSE(m.CheckMerge(std::vector<TilePoint*>{}));
    EXPECT_EQ(m.MergeGroupCount(), 0);
    EXPECT_TRUE(m.GetMergeGroups().empty());

    // The empty check above left no groups, so one has to be found again before ResetMerge has
    // anything to remove.
    ASSERT_TRUE(m.CheckMerge({b.at(2, 1)}));
    m.ResetMerge();
    EXPECT_EQ(m.MergeGroupCount(), 0);
}

// No check has run, so there are no groups whose flight could be waited for.
TEST(TileMerger, AMergeWithoutGroupsIsFinishedAtOnce) {
    TileMerger m(kBoardColumns, kBoardRows);
    // Having no groups is not enough to count as finished; one MergeUpdate has to run first.
    EXPECT_FALSE(m.MergeFinished());
    m.MergeUpdate(0.0f);
    EXPECT_TRUE(m.MergeFinished());
    // The step was 0 seconds, yet the time spent jumps to the full duration, so a merge with
    // nothing to show does not hold up its caller.
    EXPECT_FLOAT_EQ(m.UpdateSpend(), TileMerger::merge_duration);
}

// Drives a group by hand, without a TileMerger, to check the particle positions at a given
// progress.
TEST(TileMergeGroup, FliesItsParticlesToTheCentreAndFinishesAtOne) {
    MergeBoard b({E, ".. 00 00 00 .. .. .. .."});
    TileMergeGroup g;
    TilePoint* const cells[] = {b.at(1, 1), b.at(2, 1), b.at(3, 1)};
    // The centre is the middle cell, so the outer two particles fly in from opposite sides while
    // the middle one starts where it ends.
    g.Set(b.at(2, 1), cells, 0, 0);
    // One particle is added for each cell, in the same order as cells, because particle i starts
    // its flight from cell i.
    for (int i = 0; i < 3; ++i)
        g.eff_lst.push_back(b.scene.CreateObject("merge_eff")->AddComponent<platform::ParticleSystem>());

    g.Lerp(0.25f);
    EXPECT_FLOAT_EQ(g.Spend, 0.25f);
    EXPECT_FALSE(g.IsFinished());
    EXPECT_EQ(g.GetPoint(), b.at(2, 1));
    // At 0.25 a particle has covered a quarter of the way from its own cell. One starting a whole
    // tile away has moved a quarter of a tile.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(g.eff_lst[static_cast<std::size_t>(i)]->object().position(),
                  platform::Vec2::Lerp(cells[i]->Position, b.at(2, 1)->Position, 0.25f));
    g.Lerp(1.0f);
    EXPECT_TRUE(g.IsFinished());
    EXPECT_EQ(g.eff_lst[0]->object().position(), b.at(2, 1)->Position);
}

}  // namespace
}  // namespace nightwall::VESK
