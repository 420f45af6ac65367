// The night's dragons by line, and the shooters' target rules over them.
#include "night/enemy_line_map.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "night/enemy_base.h"

namespace nightwall {
namespace {

// Keeps the night's dragons in one list per board column and picks the shooters' targets by
// scanning those lists. Reset decides which columns are lines and in what order, so it must run
// before a dragon is added; every later access goes through Find, which gives null for any other
// column. The choices combine an entry's cell (Range), used for rings, rows and the board test,
// with the dragon's own Position, used for the finer distance, so the two must be kept in step.
bool OnBoard(const EnemyLineMap::Entry& e) { return e.Range.Y <= EnemyLineMap::kLastBoardRow; }

float SqrDistance(platform::Vec2 a, platform::Vec2 b) { return (a - b).SqrLength(); }

}  // namespace

void EnemyLineMap::Reset(const std::vector<int>& lines, std::size_t capacity) {
    Clear();
    for (int x : lines) {
        // IsLine already sees the columns accepted earlier in this loop, which drops repeats: {3,
        // 5, 3, -1} leaves two lines, 3 and then 5.
        if (x < 0 || x >= kMaxLines || IsLine(x)) continue;
        const auto slot = static_cast<std::size_t>(x);
        present_[slot] = true;
        lists_[slot].reserve(capacity);
        order_[static_cast<std::size_t>(count_++)] = x;
    }
}

void EnemyLineMap::Clear() {
    for (List& list : lists_) list.clear();
    present_.fill(false);
    // Old columns stay in order_, so LineAt is meaningful only for indexes below count_.
    count_ = 0;
}

bool EnemyLineMap::AllEmpty() const {
    for (int i = 0; i < count_; ++i)
        if (!Find(LineAt(i))->empty()) return false;
    return true;
}

int EnemyLineMap::EnemyCount() const {
    std::size_t n = 0;
    for (int i = 0; i < count_; ++i) n += Find(LineAt(i))->size();
    return static_cast<int>(n);
}

EnemyBase* EnemyLineMap::RingClosest(VESK::TileRange cell, platform::Vec2 check_pos, int max_ring) const {
    const Entry* best = nullptr;
    int best_ring = max_ring + 1;
    float best_distance = 0.0f;
    for (int x = cell.X - max_ring; x <= cell.X + max_ring; ++x) {
        const List* list = Find(x);
        if (!list) continue;
        for (const Entry& e : *list) {
            if (!OnBoard(e) || e.Item->IsMarkDead()) continue;
            const int ring = std::max(std::abs(e.Range.X - cell.X), std::abs(e.Range.Y - cell.Y));
            if (ring > max_ring || ring > best_ring) continue;
            const float distance = SqrDistance(e.Item->Position(), check_pos);
            // A nearer ring wins whatever the distance: a dragon in ring 1 at squared distance 4
            // replaces one in ring 2 at 1. Within the same ring only a strictly smaller distance
            // does, so the first found keeps a tie.
            if (ring < best_ring || distance < best_distance) {
                best = &e;
                best_ring = ring;
                best_distance = distance;
            }
        }
    }
    return best ? best->Item : nullptr;
}

const EnemyLineMap::Entry* EnemyLineMap::NearestInRow(const List& list, int y, float check_x) {
    const Entry* best = nullptr;
    float best_distance = 0.0f;
    for (const Entry& e : list) {
        if (e.Range.Y != y || !OnBoard(e)) continue;
        const float distance = std::fabs(e.Item->Position().x - check_x);
        if (!best || distance < best_distance) {
            best = &e;
            best_distance = distance;
        }
    }
    return best;
}

// Walking outwards from the column, the left one first at each distance, is the order of the
// lines sorted by distance with ties in ascending order.
EnemyBase* EnemyLineMap::CannonClosest(VESK::TileRange cell, platform::Vec2 check_pos) const {
    for (int d = 0; d <= kMaxLines + 1; ++d) {
        for (int x : {cell.X - d, cell.X + d}) {
            if (const List* list = Find(x))
                if (const Entry* e = NearestInRow(*list, cell.Y, check_pos.x)) return e->Item;
            // At distance 0 left and right are the same column, so one look is enough.
            if (d == 0) break;
        }
    }
    return nullptr;
}

EnemyBase* EnemyLineMap::CatapultClosest(int x, platform::Vec2 check_pos) const {
    const List* list = Find(x);
    if (!list) return nullptr;
    const Entry* nearest = nullptr;
    float nearest_distance = 0.0f;
    for (const Entry& e : *list) {
        const float distance = std::fabs(e.Item->Position().y - check_pos.y);
        if (!nearest || distance < nearest_distance) {
            nearest = &e;
            nearest_distance = distance;
        }
    }
    // The board test comes after the choice: if the nearest dragon is in row 10 and the next
    // nearest in row 9, the answer is null, not the second one.
    return nearest && OnBoard(*nearest) ? nearest->Item : nullptr;
}

}  // namespace nightwall
