// The kinds of dragon. Rule: the kind belongs to a dragon's template (one template per kind); the
// values are the game's stored numbers and never change.
#pragma once

#include <cstdint>

namespace nightwall {

enum class EnemyType : std::int32_t {
    Normal = 0,
    TwoHead = 1,
    MotherDragon = 2,
};

/// How many kinds there are (for tables indexed by kind).
inline constexpr int kEnemyTypeCount = 3;

}  // namespace nightwall
