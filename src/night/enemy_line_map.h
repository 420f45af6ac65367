// The night's living dragons grouped by the line (board column) they fly up, and the four rules
// by which the shooters pick a target among them. Every line of the run has a list, possibly
// empty; a column that is not a line reads as an empty line.
// Rule: the lists are fixed in number (one slot per board column) and keep their room between
// nights, so moving, adding and removing dragons during a night never allocates once a night's
// room has been reserved. Only a dragon whose cell row is on the board (9 or less) is a target.
#pragma once

#include <array>
#include <cstddef>
#include <vector>

#include "board/tile_range.h"
#include "night/wave_point.h"
#include "platform/vec2.h"

namespace nightwall {

class EnemyBase;

class EnemyLineMap {
public:
    using Entry = WavePoint<EnemyBase>;
    using List = std::vector<Entry>;
    static constexpr int kMaxLines = VESK::kBoardColumns;
    /// The last row of the board: a dragon over a row below it cannot be targeted yet.
    static constexpr int kLastBoardRow = VESK::kBoardRows - 1;

    /// An empty list for each of `lines` that is a board column, in the order given (a repeated
    /// column counts once), each with room for `capacity` dragons.
    void Reset(const std::vector<int>& lines, std::size_t capacity);
    /// No line keeps a list; the room stays for the next night.
    void Clear();

    bool IsLine(int x) const { return x >= 0 && x < kMaxLines && present_[static_cast<std::size_t>(x)]; }
    /// The list of line `x`, or null when `x` is not a line.
    List* Find(int x) { return IsLine(x) ? &lists_[static_cast<std::size_t>(x)] : nullptr; }
    const List* Find(int x) const { return IsLine(x) ? &lists_[static_cast<std::size_t>(x)] : nullptr; }
    /// The lines in the order they were given.
    int LineCount() const { return count_; }
    int LineAt(int i) const { return order_[static_cast<std::size_t>(i)]; }
    /// Every line's list is empty.
    bool AllEmpty() const;
    /// Dragons over all lines.
    int EnemyCount() const;

    /// The castle tower's and the tower's rule: among dragons not already marked dead in the
    /// lines within `max_ring` columns of `cell`, those in the nearest ring (Chebyshev distance
    /// from `cell`, 0 to `max_ring`) that holds any; of these the nearest to `check_pos`.
    EnemyBase* RingClosest(VESK::TileRange cell, platform::Vec2 check_pos, int max_ring) const;
    /// The cannon's rule: the lines by distance from `cell.X` (ties to the left first); the first
    /// with dragons over row `cell.Y` gives the one horizontally nearest to `check_pos`.
    EnemyBase* CannonClosest(VESK::TileRange cell, platform::Vec2 check_pos) const;
    /// The catapult's rule: the dragon of line `x` vertically nearest to `check_pos`, when it is
    /// over the board; none when it is still below it or `x` is not a line.
    EnemyBase* CatapultClosest(int x, platform::Vec2 check_pos) const;

private:
    /// The dragon of `list` over row `y` horizontally nearest to `check_x`.
    static const Entry* NearestInRow(const List& list, int y, float check_x);

    std::array<List, kMaxLines> lists_;
    std::array<bool, kMaxLines> present_{};
    std::array<int, kMaxLines> order_{};
    int count_ = 0;
};

}  // namespace nightwall
