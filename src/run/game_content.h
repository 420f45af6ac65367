// Everything the editor sets on the run driver, read from assets/ at start-up: the board layout,
// the object templates, the animation clips and the pools built over them. Loading refuses broken
// content with a ContentError naming the file and field.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/object_template.h"

namespace platform {
class AnimationLibrary;
}

namespace nightwall {

namespace VESK {
class TileMapData;
}
class EffectParticlePool;
class EnemyPool;
class ProjectilePool;
class TileGroundItemPool;
class TileOtherItemPool;

class GameContent {
public:
    GameContent();
    ~GameContent();
    GameContent(const GameContent&) = delete;
    GameContent& operator=(const GameContent&) = delete;

    /// Registers the game's component types with the template loader (idempotent).
    static void RegisterComponentTypes();
    /// Loads the folder laid out as assets/ is. Throws platform::ContentError.
    static std::unique_ptr<GameContent> Load(const std::filesystem::path& assets_dir);
    /// The assets folder of this build (NIGHTWALL_ASSETS_DIR), overridable by NIGHTWALL_ASSETS.
    static std::filesystem::path DefaultAssetsDir();

    platform::TemplateLibrary templates;
    std::unique_ptr<platform::AnimationLibrary> animations;
    std::unique_ptr<VESK::TileMapData> default_tile_map_data;
    const platform::ObjectTemplate* tile_side_generator_template = nullptr;
    const platform::ObjectTemplate* castle_repair_template = nullptr;
    const platform::ObjectTemplate* tile_select_template = nullptr;
    const platform::ObjectTemplate* dragon_select_template = nullptr;
    std::unique_ptr<TileGroundItemPool> ground_item_pool;
    std::unique_ptr<TileOtherItemPool> other_item_pool;
    std::unique_ptr<EffectParticlePool> effect_particle_pool;
    std::unique_ptr<EnemyPool> enemy_pool;
    std::unique_ptr<ProjectilePool> projectile_pool;
};

}  // namespace nightwall
