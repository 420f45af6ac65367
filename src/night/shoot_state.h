// The phases of a shooter's cycle. Rule: the values are the game's own numbers and never change;
// `Init` is the idle phase, the only one in which a shooter may be handed a new target.
#pragma once

#include <cstdint>

namespace nightwall {

enum class ShootState : std::int32_t {
    Init = 0,
    Shoot = 1,
    Wait = 2,
    Reload = 3,
};

}  // namespace nightwall
