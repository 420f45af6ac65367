// UI canvas: the pixel mapping, the sorting order graphics take, the list of live root canvases.
#include "platform/canvas.h"

#include <algorithm>

#include "platform/object_template.h"
#include "platform/rect_transform.h"
#include "platform/scene.h"
#include "platform/scene_object.h"

namespace platform {
namespace {
// Maps screen pixels to canvas units, works out which sorting order applies below a canvas, and
// keeps one list of enabled root canvases shared by all scenes. Whether a canvas is a root is
// worked out from its parents on each call and not stored. Changes of screen or scale are saved
// first and then pushed into the root's RectTransform by ApplySize, which Awake also calls once
// that component exists.
std::vector<Canvas*>& RootList() {
    static std::vector<Canvas*> list;
    return list;
}
}  // namespace

Canvas* Canvas::Of(const SceneObject& object) {
    for (const SceneObject* o = &object; o; o = o->parent())
        if (auto* c = o->GetComponent<Canvas>()) return c;
    return nullptr;
}

// The search starts at the parent because Of would otherwise find this canvas itself.
bool Canvas::isRootCanvas() const { return !object().parent() || !Of(*object().parent()); }

Canvas* Canvas::rootCanvas() {
    Canvas* c = this;
    while (!c->isRootCanvas()) c = Of(*c->object().parent());
    return c;
}

// A nested canvas with order 9 under a root with order 5 yields 5, or 9 once it overrides. The
// climb ends at the root at the latest.
int Canvas::EffectiveSortingOrder() const {
    if (isRootCanvas() || config_.override_sorting) return config_.sorting_order;
    return Of(*object().parent())->EffectiveSortingOrder();
}

void Canvas::SetScaleFactor(float factor) {
    // The factor is a divisor in canvasSize and ScreenToCanvas, so it must stay above 0.
    config_.scale_factor = factor > 0.0f ? factor : 1.0f;
    ApplySize();
}

void Canvas::SetScreenSize(Vec2 pixels) {
    // Re-laid with the children's places taken against the old size (ApplySize keeps them).
    screen_ = pixels;
    screen_set_ = true;
    ApplySize();
}

Vec2 Canvas::screenSize() const {
    if (screen_set_) return screen_;
    const Camera& camera = scene().camera();
    return {static_cast<float>(camera.screenWidth()), static_cast<float>(camera.screenHeight())};
}

Vec2 Canvas::canvasSize() const { return screenSize() / config_.scale_factor; }

// On a 1080 × 1920 screen with scale factor 2, the top right corner (1080, 1920) becomes (270,
// 480) and the screen centre becomes (0, 0).
Vec2 Canvas::ScreenToCanvas(Vec2 screen) const { return (screen - screenSize() * 0.5f) / config_.scale_factor; }

Vec2 Canvas::CanvasToScreen(Vec2 canvas) const { return canvas * config_.scale_factor + screenSize() * 0.5f; }

Vec2 Canvas::ScreenToWorld(Vec2 screen) const { return object().TransformPoint(ScreenToCanvas(screen)); }

const std::vector<Canvas*>& Canvas::ActiveRootCanvases() { return RootList(); }

void Canvas::Awake() {
    if (!object().GetComponent<RectTransform>()) {
        // Sized before anything is re-laid: the elements below were placed against the canvas.
        RectTransformConfig rect;
        rect.size_delta = canvasSize();
        object().AddComponent<RectTransform>()->Configure(rect);
    }
    ApplySize();
}

void Canvas::OnEnable() {
    if (!isRootCanvas()) return;
    RootList().push_back(this);
    // Remembered so that OnDisable removes the entry even if the canvas has since been moved below
    // another one.
    listed_ = true;
}

void Canvas::OnDisable() {
    if (!listed_) return;
    auto& list = RootList();
    // remove keeps the order of the others, so the list stays oldest first.
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    listed_ = false;
}

void Canvas::ApplySize() {
    if (!isRootCanvas()) return;
    auto* rect = object().GetComponent<RectTransform>();
    // Without a RectTransform there is nothing to size yet; values set before Awake are kept and
    // applied there.
    if (!rect) return;
    rect->SetPivot({0.5f, 0.5f});
    rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect->SetSizeDelta(canvasSize());
}

void Canvas::Configure(const CanvasConfig& config) {
    config_ = config;
    // Covers configs built in code; a template with such a factor is refused in RegisterType
    // instead.
    if (config_.scale_factor <= 0.0f) config_.scale_factor = 1.0f;
}

void Canvas::RegisterType() {
    ComponentRegistry::Register("Canvas", [](const FieldReader& r) -> std::unique_ptr<ComponentSpec> {
        CanvasConfig c;
        c.sorting_order = r.Int("sorting_order", 0);
        c.override_sorting = r.Bool("override_sorting", false);
        c.scale_factor = r.Float("scale_factor", 1.0f);
        if (c.scale_factor <= 0.0f) r.Fail("scale_factor", "must be above 0");
        return std::make_unique<ConfiguredSpec<Canvas, CanvasConfig>>(c);
    });
}

}  // namespace platform
