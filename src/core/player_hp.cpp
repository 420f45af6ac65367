// Castle health arithmetic, done wide and clamped so no input can overflow or leave the range.
#include "core/player_hp.h"

#include <algorithm>
#include <cstdint>

namespace nightwall {

PlayerHp::PlayerHp(int hp, int hp_back)
    : hp_(std::clamp(hp, 0, MaxHp)), hp_back_(std::clamp(hp_back, hp_, MaxHp)) {}

void PlayerHp::ReduceHp(int num) {
    if (num <= 0) return;
    hp_ = static_cast<int>(std::max<std::int64_t>(0, std::int64_t{hp_} - num));
}

void PlayerHp::AddHp(int num) {
    if (num <= 0) return;
    hp_ = static_cast<int>(std::min<std::int64_t>(MaxHp, std::int64_t{hp_} + num));
    if (hp_ >= hp_back_) hp_back_ = hp_;
}

}  // namespace nightwall
