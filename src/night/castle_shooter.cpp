// The castle tower's seat, level and look, and its authored fields.
#include "night/castle_shooter.h"

#include <cmath>

#include "board/object_path.h"
#include "board/tile_other_item.h"
#include "platform/animator.h"
#include "platform/object_template.h"
#include "platform/sprite_renderer.h"

namespace nightwall {
namespace {
void ShowSprite(platform::SceneObject& root, const std::string& path, const std::vector<std::string>& sprites,
                int level) {
    if (path.empty() || level < 0 || level >= static_cast<int>(sprites.size())) return;
    if (auto* renderer = FindComponentByPath<platform::SpriteRenderer>(root, path))
        renderer->SetSprite(sprites[static_cast<std::size_t>(level)]);
}

std::vector<std::string> ReadNames(const platform::FieldReader& r, const std::string& key) {
    std::vector<std::string> names;
    if (!r.Has(key)) return names;
    for (const platform::FieldReader& entry : r.Array(key)) {
        if (!entry.node().is_string()) r.Fail(key, "expected an array of sprite names");
        names.push_back(entry.node().get<std::string>());
    }
    return names;
}
}  // namespace

float CastleShooter::ShootDurationOfLevel(int level) {
    return 0.9166667f / std::pow(2.4f, static_cast<float>(level - 1));
}

void CastleShooter::Init(const CastleShooterData& data, platform::SceneObject* parent_trans_) {
    shooter_data = data;
    parent_trans = parent_trans_;
    object().SetParent(parent_trans, false);
    object().SetLocalPosition({0.0f, 0.0f});
    object().SetLocalScale({1.0f, 1.0f});
    PlayWindow(1.0f);
    ApplyLevel();
}

void CastleShooter::ChangeLevel(int level) {
    shooter_data.Level = level;
    ApplyLevel();
    PlayWindow(0.0f);
}

void CastleShooter::ApplyLevel() {
    shoot_duration = ShootDurationOfLevel(shooter_data.Level);
    ShowSprite(object(), config_.tower_render, config_.tower_sprites, shooter_data.Level);
    ShowSprite(object(), config_.arrow_render, config_.arrow_sprites, shooter_data.Level);
    if (auto* seat = object().GetComponent<TileOtherItem>()) seat->SetLevel(shooter_data.Level);
}

void CastleShooter::PlayWindow(float normalized_time) {
    if (config_.animator.empty()) return;
    if (auto* window = FindComponentByPath<platform::Animator>(object(), config_.animator))
        window->Play(kWindowState, normalized_time);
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
            return std::make_unique<platform::ConfiguredSpec<CastleShooter, CastleShooterConfig>>(c);
        });
}

}  // namespace nightwall
