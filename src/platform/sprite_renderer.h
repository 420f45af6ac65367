// A sprite renderer: which sprite an object shows, its colour with opacity and drawing order.
// The renderer draws what it holds; headless, it is what tests read.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/component.h"
#include "platform/pose_watch.h"
#include "platform/sprite_names.h"
#include "platform/vec2.h"

namespace platform {

class FieldReader;

struct SpriteRendererConfig {
    std::string sprite;
    Color color{};
    int sorting_order = 0;
    bool flip_x = false;
    /// Drawn at full warmth under the night's cool light (muzzle flashes, projectiles, fire).
    bool lit = false;
};

class SpriteRenderer : public Component {
public:
    SpriteRenderer() { MarkKind(ComponentKind::SpriteRenderer); }
    const std::string& sprite() const { return config_.sprite; }
    /// The sprite's interned id (SpriteNames): equal ids, equal names.
    std::uint32_t spriteId() const { return sprite_id_; }
    void SetSprite(std::string name) {
        sprite_id_ = SpriteNames::Intern(name);
        config_.sprite = std::move(name);
        pose_watch_.Touch();
    }
    /// Copies into the name's own storage: no allocation once it has held a name as long
    /// (animators change sprites every few frames).
    void AssignSprite(std::string_view name) { AssignSprite(SpriteNames::Intern(name)); }
    void AssignSprite(std::uint32_t id) {
        sprite_id_ = id;
        config_.sprite.assign(SpriteNames::Name(id));
        pose_watch_.Touch();
    }
    Color color() const { return config_.color; }
    void SetColor(Color c) {
        config_.color = c;
        pose_watch_.Touch();
    }
    float alpha() const { return config_.color.a; }
    void SetAlpha(float a) {
        config_.color.a = a;
        pose_watch_.Touch();
    }
    int sortingOrder() const { return config_.sorting_order; }
    void SetSortingOrder(int order) { config_.sorting_order = order; }
    bool flipX() const { return config_.flip_x; }
    void SetFlipX(bool flip) { config_.flip_x = flip; }
    bool lit() const { return config_.lit; }
    void SetLit(bool lit) { config_.lit = lit; }

    void Configure(const SpriteRendererConfig& config) {
        config_ = config;
        sprite_id_ = SpriteNames::Intern(config_.sprite);
        pose_watch_.Touch();
    }
    /// Registers the "SpriteRenderer" template fields: sprite, color, order, flip_x, lit.
    static void RegisterType();
    /// Told of every change of its sprite and colour (a resting animator).
    PoseWatch& poseWatch() { return pose_watch_; }

private:
    SpriteRendererConfig config_;
    std::uint32_t sprite_id_ = 0;
    PoseWatch pose_watch_;
};

}  // namespace platform
