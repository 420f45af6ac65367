// Reading the editor's content from assets/ and building the pools over it.
#include "run/game_content.h"

#include <cstdlib>

#include "board/board_presentation_types.h"
#include "board/sprite_tile_side_line.h"
#include "board/sprite_tile_side_point.h"
#include "board/tile_ground_item.h"
#include "board/tile_ground_item_pool.h"
#include "board/tile_map_data.h"
#include "board/tile_other_item.h"
#include "board/tile_other_item_pool.h"
#include "board/tile_side_generator.h"
#include "core/effect_particle_pool.h"
#include "night/enemy_pool.h"
#include "night/night_combat_types.h"
#include "night/night_shooter_types.h"
#include "night/projectile_pool.h"
#include "platform/animation_library.h"
#include "platform/animator.h"
#include "platform/content_dirs.h"
#include "platform/particle_system.h"
#include "platform/sprite_renderer.h"
#include "tutorial/tutorial_guide_types.h"
#include "ui/screen_types.h"
#include "ui/ui_framework_types.h"

namespace nightwall {

// Turns an assets folder into one object that the run driver draws on. Load registers the
// component types, reads clips, templates and the default map, checks the templates a run cannot
// do without, and builds the five pools last, since each takes its templates from the loaded
// library. The object comes back only when every step has passed, so a failed load leaves no
// half-filled content behind.
GameContent::GameContent() = default;
// Defined here, where the pool, map and animation types are complete; the header only
// forward-declares them, and unique_ptr needs the full type to delete. Members die in reverse
// order of declaration, so the pools go before the template library they were built from.
GameContent::~GameContent() = default;

void GameContent::RegisterComponentTypes() {
    // Shared by the whole process, so loading content a second time registers nothing twice.
    static bool registered = false;
    if (registered) return;
    registered = true;
    platform::SpriteRenderer::RegisterType();
    platform::ParticleSystem::RegisterType();
    platform::Animator::RegisterType();
    RegisterBoardPresentationTypes();
    RegisterNightShooterTypes();
    TileSideGenerator::RegisterType();
    SpriteTileSideLine::RegisterType();
    SpriteTileSidePoint::RegisterType();
    RegisterNightCombatTypes();
    RegisterUiFrameworkTypes();
    RegisterScreenTypes();
    RegisterTutorialTypes();
}

std::filesystem::path GameContent::DefaultAssetsDir() {
    return platform::ContentDirs::Find("NIGHTWALL_ASSETS", "assets", NIGHTWALL_ASSETS_DIR);
}

std::unique_ptr<GameContent> GameContent::Load(const std::filesystem::path& assets_dir) {
    // Must come before the templates are read, because the template loader knows the game's
    // components only through this registration.
    RegisterComponentTypes();
    auto c = std::make_unique<GameContent>();
    c->animations = std::make_unique<platform::AnimationLibrary>();
    c->animations->LoadFolder(assets_dir / "animations");
    c->templates.LoadFolder(assets_dir / "templates");
    c->default_tile_map_data =
        std::make_unique<VESK::TileMapData>(VESK::TileMapData::Load(assets_dir / "maps" / "default_map.json"));
    c->templates.Get(c->default_tile_map_data->MapSkinTemplate());  // the map names a skin that exists

    // These raw pointers refer to templates owned by the library in the same object, so they are
    // valid only as long as this content lives.
    c->tile_side_generator_template = &c->templates.Get("TileSideGenerator");
    c->tile_select_template = &c->templates.Get("TileSelect");
    // Find gives null for an absent template instead of refusing the load; without this one the
    // run driver builds a plain object and adds the controller itself.
    c->castle_repair_template = c->templates.Find("CastleRepairController");
    c->dragon_select_template = c->templates.Find("DragonSelect");
    // A new player's first run is played on the tutorial panel: without it the run would wait
    // for a script that never shows.
    c->templates.Get("TutorialPanel");

    c->ground_item_pool =
        std::make_unique<TileGroundItemPool>("TileGroundItemPool", c->templates.WithRoot<VESK::TileGroundItem>());
    c->other_item_pool = std::make_unique<TileOtherItemPool>("TileOtherItemPool", c->templates.WithRoot<TileOtherItem>());
    c->effect_particle_pool =
        std::make_unique<EffectParticlePool>("EffectParticlePool", c->templates.WithRoot<platform::ParticleSystem>());
    c->enemy_pool = std::make_unique<EnemyPool>("EnemyPool", EnemyPool::TemplatesIn(c->templates));
    c->projectile_pool = std::make_unique<ProjectilePool>("ProjectilePool", ProjectilePool::TemplatesIn(c->templates));
    return c;
}

}  // namespace nightwall
