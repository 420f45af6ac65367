// A UI canvas: the root of a tree of UI elements drawn over the world in screen space, or a nested
// canvas inside one that may draw in its own sorting order. The root maps screen pixels (origin
// bottom left, y up) to canvas units: canvas size = screen size / scale factor, so at the
// reference 1080 × 1920 screen and scale factor 1 one canvas unit is one pixel.
// Rule: the root canvas owns its RectTransform's size; a change of screen or scale factor
// re-lays the tree so every element keeps its anchored position (top-anchored stays at the top).
// Canvas-space origin is the canvas centre (the root's pivot is centred).
#pragma once

#include <vector>

#include "platform/component.h"
#include "platform/vec2.h"

namespace platform {

class RectTransform;
class Scene;

struct CanvasConfig {
    int sorting_order = 0;
    bool override_sorting = false;  // nested canvases only: draw in their own order
    float scale_factor = 1.0f;      // root canvases only
};

class Canvas : public Component {
public:
    Canvas() { MarkKind(ComponentKind::Canvas); }
    static constexpr float kReferenceWidth = 1080.0f;
    static constexpr float kReferenceHeight = 1920.0f;

    /// No canvas above it: it draws in screen space and owns the pixel mapping.
    bool isRootCanvas() const;
    Canvas* rootCanvas();
    /// The nearest canvas on the object or above it, or null.
    static Canvas* Of(const SceneObject& object);

    int sortingOrder() const { return config_.sorting_order; }
    void SetSortingOrder(int order) { config_.sorting_order = order; }
    bool overrideSorting() const { return config_.override_sorting; }
    void SetOverrideSorting(bool on) { config_.override_sorting = on; }
    /// The order graphics below this canvas draw and take hits in: its own when it is a root or
    /// overrides, else its parent canvas's.
    int EffectiveSortingOrder() const;

    float scaleFactor() const { return config_.scale_factor; }
    /// Screen pixels per canvas unit (at or below 0 is taken as 1).
    void SetScaleFactor(float factor);
    /// The screen it maps: the scene camera's until set.
    Vec2 screenSize() const;
    void SetScreenSize(Vec2 pixels);
    Vec2 canvasSize() const;

    /// Screen pixels to canvas units (origin at the canvas centre).
    Vec2 ScreenToCanvas(Vec2 screen) const;
    Vec2 CanvasToScreen(Vec2 canvas) const;
    /// Screen pixels to the world space of the canvas tree (what element transforms use).
    Vec2 ScreenToWorld(Vec2 screen) const;

    /// The root canvases now active and enabled, oldest first, in every scene.
    static const std::vector<Canvas*>& ActiveRootCanvases();

    void Configure(const CanvasConfig& config);
    /// Registers the "Canvas" template fields: sorting_order, override_sorting, scale_factor.
    static void RegisterType();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void ApplySize();

    CanvasConfig config_;
    Vec2 screen_{};
    bool screen_set_ = false;
    bool listed_ = false;
};

}  // namespace platform
