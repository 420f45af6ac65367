// A sprite renderer: which sprite an object shows, its colour with opacity and drawing order.
// Nothing is drawn headless; the state is what the window host (later) and tests read.
#pragma once

#include <string>
#include <string_view>

#include "platform/component.h"
#include "platform/vec2.h"

namespace platform {

class FieldReader;

struct SpriteRendererConfig {
    std::string sprite;
    Color color{};
    int sorting_order = 0;
    bool flip_x = false;
};

class SpriteRenderer : public Component {
public:
    const std::string& sprite() const { return config_.sprite; }
    void SetSprite(std::string name) { config_.sprite = std::move(name); }
    /// Copies into the name's own storage: no allocation once it has held a name as long
    /// (animators change sprites every few frames).
    void AssignSprite(std::string_view name) { config_.sprite.assign(name); }
    Color color() const { return config_.color; }
    void SetColor(Color c) { config_.color = c; }
    float alpha() const { return config_.color.a; }
    void SetAlpha(float a) { config_.color.a = a; }
    int sortingOrder() const { return config_.sorting_order; }
    void SetSortingOrder(int order) { config_.sorting_order = order; }
    bool flipX() const { return config_.flip_x; }
    void SetFlipX(bool flip) { config_.flip_x = flip; }

    void Configure(const SpriteRendererConfig& config) { config_ = config; }
    /// Registers the "SpriteRenderer" template fields: sprite, color, order, flip_x.
    static void RegisterType();

private:
    SpriteRendererConfig config_;
};

}  // namespace platform
