// The merge codes a grid keeps for its cells: they follow every way a cell takes or loses an item,
// in a fixture and in the real game, and the finder that reads them finds what the examination of
// the items themselves finds, group by group, cell by cell and mark by mark.
#include "board/merge_code_grid.h"

#include <gtest/gtest.h>

#include <array>
#include <random>
#include <string>
#include <vector>

#include "board/tile_ground_item.h"
#include "board/tile_map.h"
#include "board/tile_merge_group.h"
#include "board/tile_merger.h"
#include "board/tile_point.h"
#include "support/game_harness.h"
#include "merge_board_fixture.h"

namespace nightwall::VESK {
namespace {

using testing::MergeBoard;

// Reads the code stored in the grid, while MergeCodeOf works it out from an item; comparing the
// two shows whether the grid has kept up. The cell must be bound to a grid.
std::uint8_t CodeAt(const TilePoint* p) { return p->CodeGrid()->Code(p->CodeIndex()); }

TEST(MergeCodeGrid, CodesFollowTheCellsItems) {
    MergeBoard b({".. 00 01 03 04 10 43 .."});
    struct Case {
        int x;
        bool merges;
    };
    // A code of zero stands for "cannot merge". Column 4 holds a level-4 item and must read zero
    // like the empty column 0, while level 3 in columns 3 and 6 still has a code.
    for (const Case& c : std::vector<Case>{{0, false}, {1, true}, {2, true}, {3, true}, {4, false}, {5, true}, {6, true}}) {
        SCOPED_TRACE(c.x);
        EXPECT_EQ(CodeAt(b.at(c.x, 0)) != 0, c.merges) << "empty cells and level-4 items never merge";
    }
    std::vector<std::uint8_t> seen;
    for (int x : {1, 2, 3, 5, 6}) seen.push_back(CodeAt(b.at(x, 0)));
    // After sorting, equal codes would lie side by side, so std::unique returns the end only if
    // all five differ.
    std::sort(seen.begin(), seen.end());
    EXPECT_EQ(std::unique(seen.begin(), seen.end()), seen.end()) << "different items, different codes";

    TilePoint* from = b.at(1, 0);
    // Row 1 is not in the picture and is therefore empty ground, so this cell starts without an
    // item.
    TilePoint* to = b.at(0, 1);
    TileGroundItem* item = from->ReleaseItem();
    // The code has to go with the item at once, before the item is held anywhere else; a late
    // update would let the finder match a cell that is already empty.
    EXPECT_EQ(CodeAt(from), 0);
    to->HoldItem(item);
    EXPECT_EQ(CodeAt(to), MergeCodeOf(item));
    b.at(7, 0)->SimulateHoldItem(b.at(5, 0)->Item);
    EXPECT_EQ(CodeAt(b.at(7, 0)), CodeAt(b.at(5, 0)));
    // The simulated moves have to update the codes too, since the finder reads the codes and not
    // the items. Here 01 and 43 trade places.
    b.at(2, 0)->SimulateSwapItem(b.at(6, 0));
    EXPECT_EQ(CodeAt(b.at(2, 0)), MergeCodeOf(b.at(2, 0)->Item));
    EXPECT_EQ(CodeAt(b.at(6, 0)), MergeCodeOf(b.at(6, 0)->Item));
    // The two checks above would also pass if nothing had moved; the level 1 now found at (6,0)
    // proves that the swap took place.
    EXPECT_EQ(b.at(6, 0)->Item->Level(), 1);
}

// The examination as the game's rules tell it, over the cells' items and neighbour links.
class LiteralFinder {
public:
    // The cell a group was found from, and its distinct cells in the order they were collected,
    // the centre included.
    struct Group {
        const TilePoint* centre;
        std::vector<const TilePoint*> cells;
    };

    // The marks are cleared once per call and not per cell, so a line found from one cell is not
    // reported again from the next. With 00 00 00 in columns 0 to 2, the first cell yields (1,0),
    // (2,0), (0,0), and the other two find themselves marked on both axes and yield nothing.
    std::vector<Group> Check(const std::vector<TilePoint*>& check) {
        hor_ = {};
        ver_ = {};
        std::vector<Group> groups;
        for (TilePoint* p : check) {
            std::vector<const TilePoint*> l;
            examine(p, true, l);
            std::vector<const TilePoint*> unique;
            // Where lines cross, a cell can be collected more than once. The first occurrence is
            // kept and the order left as it is, because the test compares that order with the
            // finder's.
            for (const TilePoint* c : l)
                if (std::find(unique.begin(), unique.end(), c) == unique.end()) unique.push_back(c);
            if (unique.size() > 2) groups.push_back({p, unique});
        }
        return groups;
    }
    bool HorDirty(const TilePoint* p) const { return hor_[Index(p)]; }
    bool VerDirty(const TilePoint* p) const { return ver_[Index(p)]; }

private:
    // Row-first index from 0 to 79; (3,5) gives 5 * 8 + 3 = 43.
    static std::size_t Index(const TilePoint* p) { return static_cast<std::size_t>(p->Range.Y * kBoardColumns + p->Range.X); }

    // Follows the links one way for as long as each cell merges with the one before it. Cells are
    // marked as they are passed, even if the run turns out too short. The directions follow the
    // order of the links: 0 left, 1 below, 2 right, 3 above.
    void walk(TilePoint* from, int dir, std::array<bool, 80>& dirty, std::vector<TilePoint*>& line) {
        TilePoint* prev = from;
        for (TilePoint* next = from->RangePoints[static_cast<std::size_t>(dir)]; next && prev->CanMerge(next);
             next = next->RangePoints[static_cast<std::size_t>(dir)]) {
            line.push_back(next);
            dirty[Index(next)] = true;
            prev = next;
        }
    }
    // Looks both ways along one axis and returns how many matching cells lie beside p, or 0 if p
    // was already marked on this axis or fewer than two were found.
    int line(std::array<bool, 80>& dirty, TilePoint* p, int first, int second, std::vector<const TilePoint*>& l) {
        // This mark also ends the recursion: examine and line call each other, and each cell
        // passes this point only once per axis.
        if (dirty[Index(p)]) return 0;
        dirty[Index(p)] = true;
        std::vector<TilePoint*> cells;
        walk(p, first, dirty, cells);
        walk(p, second, dirty, cells);
        // Two neighbours and p itself make three. The marks of a shorter run stay set, which loses
        // nothing, since the run is just as short seen from its other cells.
        if (cells.size() < 2) return 0;
        l.insert(l.end(), cells.begin(), cells.end());
        // The cells of the line are marked on this axis already, so examining them can only add
        // lines on the other axis. This is how L, T and cross shapes become one group.
        for (TilePoint* c : cells) examine(c, false, l);
        return static_cast<int>(cells.size());
    }
    void examine(TilePoint* p, bool include, std::vector<const TilePoint*>& l) {
        if (!p || !p->Item || p->Item->Level() >= kItemMaxLevel) return;
        // Both axes are looked at even if the first has found a line, so the marks of both are set
        // and can be compared with the finder's.
        int n = line(hor_, p, 0, 2, l);
        n += line(ver_, p, 1, 3, l);
        // The centre goes in after the cells of its lines. Cells reached through a line pass
        // false, because that line has already put them in the list.
        if (n > 1 && include) l.push_back(p);
    }

    std::array<bool, 80> hor_{};
    std::array<bool, 80> ver_{};
};

std::string RandomRow(std::mt19937& rng) {
    // 00 and 10 appear twice so that lines are frequent; 04 and the empty cell break runs up.
    static const std::array<const char*, 8> kTokens = {"00", "00", "10", "10", "01", "04", "..", "20"};
    std::string row;
    for (int x = 0; x < kBoardColumns; ++x) row += std::string(x ? " " : "") + kTokens[rng() % kTokens.size()];
    return row;
}

TEST(MergeCodeGrid, TheFinderFindsWhatTheExaminationOfTheItemsFinds) {
    std::mt19937 rng(20270102);
    MergeBoard b;
    // One merger serves all 400 rounds, so groups or marks left over from an earlier board would
    // show up as differences.
    TileMerger m(kBoardColumns, kBoardRows);
    for (int round = 0; round < 400; ++round) {
        MergeBoard::Rows rows;
        for (int y = 0; y < kBoardRows; ++y) rows.push_back(RandomRow(rng));
        b.Load(rows);
        // The whole board (scanned first), a few cells (examined at once), and a long scattered list.
        std::vector<TilePoint*> check = b.ReadingOrder();
        // Leaves the first two to four cells of the top row.
        if (round % 3 == 1) check.resize(2 + rng() % 3);
        if (round % 3 == 2) std::shuffle(check.begin(), check.end(), rng);
        SCOPED_TRACE(b.Picture());
        LiteralFinder literal;
        const auto expected = literal.Check(check);
        EXPECT_EQ(m.CheckMerge(check), !expected.empty());
        // Fatal on purpose: the loop below uses the expected count to index the groups that were
        // found.
        ASSERT_EQ(m.MergeGroupCount(), static_cast<int>(expected.size()));
        for (std::size_t g = 0; g < expected.size(); ++g) {
            const TileMergeGroup* found = m.GetMergeGroups()[g];
            EXPECT_EQ(found->Point, expected[g].centre);
            EXPECT_EQ(std::vector<const TilePoint*>(found->merge_lst.begin(), found->merge_lst.end()), expected[g].cells)
                << "the cells in the order the examination collects them";
        }
        for (int y = 0; y < kBoardRows; ++y)
            for (int x = 0; x < kBoardColumns; ++x) {
                // The marks are compared for all 80 cells, including those in no group, because
                // short runs leave marks as well.
                EXPECT_EQ(m.IsHorDirty(x, y), literal.HorDirty(b.at(x, y))) << x << "," << y;
                EXPECT_EQ(m.IsVerDirty(x, y), literal.VerDirty(b.at(x, y))) << x << "," << y;
            }
    }
}

TEST(MergeCodeGrid, TheLiveBoardsCodesStayInStepThroughPlay) {
    testing::GameHarness h(3);
    h.StartRun();
    std::mt19937 rng(9);
    const std::array<platform::Vec2, 4> dirs = {testing::kLeft, testing::kRight, testing::kUp, testing::kDown};
    for (int move = 0; move < 14; ++move) {
        // Starting columns and rows from 1 to 6 leave a neighbour on every side, so a swipe in any
        // of the four directions stays on the board.
        h.game().Swipe(1 + static_cast<int>(rng() % 6), 1 + static_cast<int>(rng() % 6), dirs[rng() % 4]);
        h.game().Settle();
        SCOPED_TRACE(move);
        for (int x = 0; x < kBoardColumns; ++x)
            for (int y = 0; y < kBoardRows; ++y) {
                const TilePoint* p = h.board().GetTilePoint(x, y);
                // CodeAt goes through this pointer, so a cell without a grid has to stop the test
                // here.
                ASSERT_NE(p->CodeGrid(), nullptr);
                EXPECT_EQ(CodeAt(p), MergeCodeOf(p->Item)) << x << "," << y;
            }
    }
}

}  // namespace
}  // namespace nightwall::VESK
