// The first run's tables.
#include "tutorial/tutorial_script.h"

namespace nightwall {

using VESK::TileRange;

namespace {

// Answers, for a step number, which swipe counts, which text is shown and which cells stand out.
// Cells are (column, row), counted from 1 with row 1 at the top. The swipes and cell lists are
// worked out by hand from ground_item_array, so a change to that array means checking them all
// again.
constexpr int kBlock = 6;

constexpr TileRange kStep1Cells[] = {{3, 2}, {4, 2}, {5, 2}, {6, 2}};
constexpr TileRange kRow2[] = {{1, 2}, {2, 2}, {3, 2}, {4, 2}, {5, 2}, {6, 2}};
constexpr TileRange kStep3Cells[] = {{1, 3}, {2, 3}, {3, 3}, {1, 4}, {2, 4}};
constexpr TileRange kColumn1[] = {{1, 1}, {1, 2}, {1, 3}, {1, 4}, {1, 5}, {1, 6}};
constexpr TileRange kStep7Cells[] = {{3, 4}, {2, 5}, {3, 5}, {3, 6}};
constexpr TileRange kStep8Cells[] = {TutorialScript::TapCell};

}  // namespace

// Cell (4, 2) gives 3 + 6 * 1 = 9, the fourth entry of the second row.
int TutorialScript::GroundIndex(int x, int y) {
    if (x < 1 || x > kBlock || y < 1 || y > kBlock) return -1;
    return (x - 1) + kBlock * (y - 1);
}

// A 0 can also be the entry of a cell on the block, as at (4, 2); use GroundIndex to tell the two
// apart.
int TutorialScript::GroundItemType(int x, int y) {
    const int index = GroundIndex(x, y);
    return index < 0 ? 0 : ground_item_array[static_cast<std::size_t>(index)];
}

// Each swipe lines up three equal types. Step 1 moves the 2 at (3, 2) next to those at (5, 2) and
// (6, 2). Steps 3 and 4 carry the 1 at (2, 4) through (1, 4) to (1, 3), completing a row of three.
// Step 7 puts a 4 between those at (3, 4) and (3, 6). IsActionStep relies on this switch, so a new
// case also makes its step an action step.
std::optional<std::pair<TileRange, TileRange>> TutorialScript::SwapPoints(int step) {
    switch (step) {
        case 1: return std::pair{TileRange{3, 2}, TileRange{4, 2}};
        case 3: return std::pair{TileRange{2, 4}, TileRange{1, 4}};
        case 4: return std::pair{TileRange{1, 4}, TileRange{1, 3}};
        case 7: return std::pair{TileRange{2, 5}, TileRange{3, 5}};
        default: return std::nullopt;
    }
}

const char* TutorialScript::Desc(int step) {
    switch (step) {
        case 0: return "Defend your Castle by merging resources!";
        case 1: return "Swipe to merge them!";
        case 2: return "Cannon shoots left and right!";
        case 3: return "Some merges require multiple swipes";
        case 5: return "Ballista shoots up and down.";
        case 6: return "The number of remaining moves is shown here.";
        case 7: return "Merge gold bars to make a chest!";
        case 8: return "Chest gives you extra moves!";
        case 9: return "Merge to higher chests to get more moves!";
        case 10: return "When all moves are spent, dragons will attack!";
        case WallStep: return "Ice wall slows down the dragons!";
        case TowerStep: return "Tower attacks dragons in its surrounding 3x3 tiles.";
        case FirstNightStep: return "Dragons incoming! Survive tonight!";
        case FirstDayStep: return "You made it! The dragons are defeated!";
        case DayIndicatorStep: return "This indicator shows how many nights you survived.";
        default: return nullptr;
    }
}

// The spans point at constant tables that live as long as the program, so callers may keep them.
// Steps 3 and 4 share one list because they are two halves of the same merge.
std::span<const TileRange> TutorialScript::RectCells(int step) {
    switch (step) {
        case 1: return kStep1Cells;
        case 2: return kRow2;
        case 3:
        case 4: return kStep3Cells;
        case 5: return kColumn1;
        case 7: return kStep7Cells;
        case 8: return kStep8Cells;
        default: return {};
    }
}

}  // namespace nightwall
