// What a cell is, and what an item is. Numbered as stored in saves and layouts.
#pragma once

#include <cstdint>

namespace nightwall::VESK {

enum class TileType : std::int32_t { None = 0, Water = 1, Ground = 2, Wall = 3, CastleTower = 4 };

enum class TileGroundItemType : std::int32_t { Tower = 0, Catapult = 1, Cannon = 2, Wall = 3, Chest = 4 };

inline constexpr int kItemTypeCount = 5;
inline constexpr int kItemMaxLevel = 4;

/// type * 100 + level: equal items merge.
constexpr int MergeIdOf(int type, int level) { return type * 100 + level; }

/// The name of a cell type as the templates use it ("CastleTower" keys the castle shooter pool).
constexpr const char* TileTypeName(TileType t) {
    switch (t) {
        case TileType::None: return "None";
        case TileType::Water: return "Water";
        case TileType::Ground: return "Ground";
        case TileType::Wall: return "Wall";
        case TileType::CastleTower: return "CastleTower";
    }
    return "None";
}

}  // namespace nightwall::VESK
