// Move rules. The arithmetic is done wide and clamped back so that a hand-edited save or an odd
// caller can never push the counter out of the int range.
#include "core/player_step.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace nightwall {
namespace {

int ClampToCount(std::int64_t value) {
    return static_cast<int>(std::clamp<std::int64_t>(value, 0, std::numeric_limits<int>::max()));
}

}  // namespace

PlayerStep::PlayerStep(int step) : current(std::max(0, step)) {}

void PlayerStep::AddStep(int add) { current = ClampToCount(std::int64_t{current} + add); }

void PlayerStep::ReduceStep(int step) { current = ClampToCount(std::int64_t{current} - step); }

int PlayerStep::GetMergeStepByMultiMerge(int merge_times) {
    return static_cast<int>(std::clamp<std::int64_t>(std::int64_t{merge_times} - 2, 0, 8));
}

int PlayerStep::GetMergeStepByOneMerge(int merge_item_cnt, int level) {
    const std::int64_t extra = std::max<std::int64_t>(0, std::int64_t{merge_item_cnt} - 3);
    if (extra == 0) return 0;
    // Single precision on purpose: the table of moves was tuned against these values.
    const float power = std::trunc(std::pow(3.0f, static_cast<float>(level)));
    constexpr float kIntMax = static_cast<float>(std::numeric_limits<int>::max());
    if (!(power < kIntMax)) return std::numeric_limits<int>::max();
    return ClampToCount(extra * static_cast<std::int64_t>(power));
}

int PlayerStep::GetChestStepByLevel(int level) {
    switch (level) {
        case 1: return 2;
        case 2: return 12;
        case 3: return 70;
        case 4: return 400;
        default: return 0;
    }
}

}  // namespace nightwall
