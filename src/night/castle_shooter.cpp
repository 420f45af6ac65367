// The castle tower's seat, level, look and arrows, and its authored fields.
#include "night/castle_shooter.h"

#include <cmath>

#include "board/object_path.h"
#include "board/tile_other_item.h"
#include "night/projectile_base.h"
#include "platform/animator.h"
#include "platform/object_template.h"
#include "platform/sprite_renderer.h"
#include "services/audio_player.h"

namespace nightwall {
namespace {
// A shot nudges the dragon back down its line, away from the wall.
constexpr platform::Vec2 kArrowPush{0.0f, -0.02f};

// Seats a castle tower and makes its sprites, rate of fire and arrow follow the level in
// shooter_data. Init with a record and ChangeLevel both store the level, call ApplyLevel, and only
// then start the idle timer, so that it uses the new duration. During a shot, InitShoot launches
// the arrow and OnShootStateStart drives the window, effect and sound. Here, a level without a
// sprite in the list leaves the current picture unchanged.
void ShowSprite(platform::SceneObject& root, const std::string& path, const std::vector<std::string>& sprites,
                int level) {
    if (path.empty() || level < 0 || level >= static_cast<int>(sprites.size())) return;
    if (auto* renderer = FindComponentByPath<platform::SpriteRenderer>(root, path))
        renderer->SetSprite(sprites[static_cast<std::size_t>(level)]);
}

// A missing key gives an empty list, while an entry that is not a string fails the template.
std::vector<std::string> ReadNames(const platform::FieldReader& r, const std::string& key) {
    std::vector<std::string> names;
    if (!r.Has(key)) return names;
    for (const platform::FieldReader& entry : r.Array(key)) {
        if (!entry.node().is_string()) r.Fail(key, "expected an array of names");
        names.push_back(entry.node().get<std::string>());
    }
    return names;
}
}  // namespace

float CastleShooter::ShootDurationOfLevel(int level) {
    // Each level divides the time by 2.4: 2.2 s at level 0, about 0.917 s at level 1, 0.382 s at
    // level 2 and 0.159 s at level 3.
    return 0.9166667f / std::pow(2.4f, static_cast<float>(level - 1));
}

void CastleShooter::Configure(const CastleShooterConfig& config) {
    config_ = config;
    for (int i = 0; i < kLevelCount; ++i) {
        const auto at = static_cast<std::size_t>(i);
        // Levels beyond the authored list get an empty name: with two names, levels 0 and 1 have
        // arrows and 2 to 4 have none.
        projectiles_[at] = TemplateRef(at < config_.projectiles.size() ? config_.projectiles[at] : std::string());
    }
    // The base gets no template of its own, because ProjectileTemplate and ProjectileName are
    // overridden to choose by level.
    ConfigureBase(config_.timing, TemplateRef());
}

void CastleShooter::Init(const CastleShooterData& data, platform::SceneObject* parent_trans_) {
    shooter_data = data;
    parent_trans = parent_trans_;
    object().SetParent(parent_trans, false);
    object().SetLocalPosition({0.0f, 0.0f});
    object().SetLocalScale({1.0f, 1.0f});
    // Starting at 1.0 shows the window already open, without replaying its opening when a saved
    // tower is seated.
    PlayWindow(kWindowState, 1.0f);
    ApplyLevel();
    // Calls the base version by name; this class's own Init() would restart the window from its
    // beginning.
    ShooterBase::Init();
}

void CastleShooter::ChangeLevel(int level) {
    shooter_data.Level = level;
    ApplyLevel();
    Init();
}

void CastleShooter::Init() {
    ShooterBase::Init();
    PlayWindow(kWindowState, 0.0f);
}

void CastleShooter::ApplyLevel() {
    // Replaces the duration set by Configure, so this must run again after a new configuration or
    // level.
    timing_.shoot_duration = ShootDurationOfLevel(shooter_data.Level);
    ShowSprite(object(), config_.tower_render, config_.tower_sprites, shooter_data.Level);
    ShowSprite(object(), config_.arrow_render, config_.arrow_sprites, shooter_data.Level);
    if (auto* seat = object().GetComponent<TileOtherItem>()) seat->SetLevel(shooter_data.Level);
}

void CastleShooter::OnShootStateStart(ShootState state, float normalized_spend) {
    switch (state) {
        case ShootState::Shoot:
            PlayEffectAt(config_.shoot_eff);
            PlayWindow(kWindowAttackState, normalized_spend);
            AudioPlayer::PlaySfx("tower_shoot");
            return;
        case ShootState::Reload:
            // Brings the window back from the attack state while the tower reloads.
            PlayWindow(kWindowState, normalized_spend);
            return;
        default:
            ShooterBase::OnShootStateStart(state, normalized_spend);
    }
}

void CastleShooter::InitShoot(EnemyBase* enemy, ProjectileBase* projectile) {
    ShooterBase::InitShoot(enemy, projectile);
    if (!CanLaunch(enemy, projectile)) return;
    projectile->StartShoot(enemy, Position(), kArrowPush);
    if (config_.shoot_eff.empty()) return;
    // Must follow StartShoot, which places the arrow; before that its position is not yet that of
    // this shot.
    if (platform::SceneObject* eff = FindObjectByPath(object(), config_.shoot_eff))
        eff->SetPosition(projectile->Position());
}

const TemplateRef* CastleShooter::ArrowOfLevel() const {
    const int level = shooter_data.Level;
    // A level outside 0 to 4 has no arrow, so the template is null and the name empty.
    if (level < 0 || level >= kLevelCount) return nullptr;
    return &projectiles_[static_cast<std::size_t>(level)];
}

const platform::ObjectTemplate* CastleShooter::ProjectileTemplate() const {
    const TemplateRef* arrow = ArrowOfLevel();
    return arrow ? arrow->Get() : nullptr;
}

const std::string& CastleShooter::ProjectileName() const {
    // Static because the function returns a reference, which must stay valid after the call.
    static const std::string kNone;
    const TemplateRef* arrow = ArrowOfLevel();
    return arrow ? arrow->Name() : kNone;
}

void CastleShooter::PlayWindow(const char* state, float normalized_time) {
    if (config_.animator.empty()) return;
    if (auto* window = FindComponentByPath<platform::Animator>(object(), config_.animator))
        window->Play(state, normalized_time);
}

void CastleShooter::RegisterType() {
    using platform::FieldReader;
    platform::ComponentRegistry::Register(
        "CastleShooter", [](const FieldReader& r) -> std::unique_ptr<platform::ComponentSpec> {
            CastleShooterConfig c;
            c.levelup_eff = r.String("levelup_eff", "");
            c.animator = r.String("animator", "");
            c.tower_render = r.String("tower_render", ".");
            c.tower_sprites = ReadNames(r, "tower_sprites");
            c.arrow_render = r.String("arrow_render", "");
            c.arrow_sprites = ReadNames(r, "arrow_sprites");
            c.projectiles = ReadNames(r, "projectiles");
            // Refused on reading, since Configure copies only the first five names and would
            // silently drop the rest.
            if (c.projectiles.size() > static_cast<std::size_t>(kLevelCount))
                r.Fail("projectiles", "names at most one arrow per level 0 to 4");
            c.shoot_eff = r.String("shoot_eff", "");
            c.timing = ReadTiming(r, false);
            return std::make_unique<platform::ConfiguredSpec<CastleShooter, CastleShooterConfig>>(c);
        });
}

}  // namespace nightwall
