// UI rectangle: layout arithmetic, re-placing what lies below on a change, authored fields.
#include "platform/rect_transform.h"

#include <utility>
#include <vector>

#include "platform/canvas.h"
#include "platform/object_template.h"
#include "platform/scene_object.h"

namespace platform {
namespace {

Vec2 Mul(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }
Vec2 LerpEach(Vec2 a, Vec2 b, Vec2 t) { return {math::Lerp(a.x, b.x, t.x), math::Lerp(a.y, b.y, t.y)}; }

using Placements = std::vector<std::pair<RectTransform*, Vec2>>;

// The rectangle an element lays itself out in: its parent's; or, while a root canvas has no
// RectTransform yet (a template being built), the canvas's own; or a point at the parent's origin.
UiRect ParentRect(const SceneObject& object) {
    const SceneObject* parent = object.parent();
    if (!parent) return {};
    // A RectTransform takes precedence over a Canvas on the same object. Its rect() asks for its
    // own parent's rectangle in turn, so sizes resolve up the tree on every call, with nothing
    // cached.
    if (const auto* r = parent->GetComponent<RectTransform>()) return r->rect();
    if (const auto* c = parent->GetComponent<Canvas>(); c && c->isRootCanvas()) {
        // The canvas's origin is its centre: 1080 × 1920 spans (-540, -960) to (540, 960).
        const Vec2 half = c->canvasSize() * 0.5f;
        return {-half, half};
    }
    return {};
}

// Descends through objects without a RectTransform as well, so elements beneath them are recorded
// too.
void CollectBelow(const SceneObject& object, Placements& out) {
    for (SceneObject* child : object.children()) {
        if (auto* r = child->GetComponent<RectTransform>()) out.emplace_back(r, r->anchoredPosition());
        CollectBelow(*child, out);
    }
}

}  // namespace

// The placements go in a list kept between calls (a slider's bar is re-anchored on every hit), so
// a relayout allocates only when a subtree is larger than any before; a nested relayout takes a
// list of its own.
template <class Change>
void RectTransform::Relayout(Change change) {
    static Placements spare;
    Placements placed;
    placed.swap(spare);
    placed.clear();
    placed.emplace_back(this, anchoredPosition());
    CollectBelow(object(), placed);
    change();
    for (auto& [r, p] : placed) r->SetAnchoredPosition(p);
    if (placed.capacity() > spare.capacity()) placed.swap(spare);
}

void RectTransform::SetAnchorMin(Vec2 a) {
    Relayout([&] { config_.anchor_min = a; });
}
void RectTransform::SetAnchorMax(Vec2 a) {
    Relayout([&] { config_.anchor_max = a; });
}
void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
    Relayout([&] {
        config_.anchor_min = min;
        config_.anchor_max = max;
    });
}
void RectTransform::SetPivot(Vec2 p) {
    Relayout([&] { config_.pivot = p; });
}
void RectTransform::SetSizeDelta(Vec2 s) {
    Relayout([&] { config_.size_delta = s; });
}

// Solves size() for the size delta. Under a parent 1080 wide with anchors 0 to 1, asking for 1000
// stores -80; with equal anchors the delta is the size itself.
void RectTransform::SetSize(Vec2 size) {
    const Vec2 parent_size = ParentRect(object()).size();
    SetSizeDelta(size - Mul(parent_size, config_.anchor_max - config_.anchor_min));
}

void RectTransform::StretchToParent() {
    Relayout([&] {
        config_.anchor_min = {0.0f, 0.0f};
        config_.anchor_max = {1.0f, 1.0f};
        config_.pivot = {0.5f, 0.5f};
        config_.size_delta = {};
    });
    // Relayout has just restored the old anchored position, so it is cleared separately.
    SetAnchoredPosition({});
}

Vec2 RectTransform::size() const {
    const Vec2 parent_size = ParentRect(object()).size();
    return Mul(parent_size, config_.anchor_max - config_.anchor_min) + config_.size_delta;
}

UiRect RectTransform::rect() const {
    const Vec2 s = size();
    // Puts the pivot at the origin: a width of 100 spans -50 to 50 with pivot 0.5, and 0 to 100
    // with pivot 0.
    const Vec2 min = -Mul(s, config_.pivot);
    return {min, min + s};
}

Vec2 RectTransform::AnchorPoint() const {
    const UiRect pr = ParentRect(object());
    // With a parent from -540 to 540, anchors 0 to 1 and pivot 0.25, x is -540 + 1080 × 0.25 =
    // -270.
    return pr.min + Mul(pr.size(), LerpEach(config_.anchor_min, config_.anchor_max, config_.pivot));
}

Vec2 RectTransform::anchoredPosition() const { return object().localPosition() - AnchorPoint(); }

void RectTransform::SetAnchoredPosition(Vec2 p) { object().SetLocalPosition(AnchorPoint() + p); }

bool RectTransform::ContainsWorldPoint(Vec2 world) const {
    const Vec2 s = object().lossyScale();
    if (s.x == 0.0f || s.y == 0.0f) return false;  // a collapsed element covers nothing
    return rect().Contains(object().InverseTransformPoint(world));
}

RectTransform* RectTransform::parentRect() const {
    SceneObject* parent = object().parent();
    return parent ? parent->GetComponent<RectTransform>() : nullptr;
}

void RectTransform::Configure(const RectTransformConfig& config) {
    // Stored first, because SetAnchoredPosition works out the anchor point from the new anchors
    // and pivot.
    config_ = config;
    if (config_.has_anchored_position) SetAnchoredPosition(config_.anchored_position);
}

void RectTransform::RegisterType() {
    ComponentRegistry::Register("RectTransform", [](const FieldReader& r) -> std::unique_ptr<ComponentSpec> {
        RectTransformConfig c;
        c.anchor_min = r.Vector("anchor_min", c.anchor_min);
        c.anchor_max = r.Vector("anchor_max", c.anchor_max);
        c.pivot = r.Vector("pivot", c.pivot);
        c.size_delta = r.Vector("size", c.size_delta);
        // The flag tells an authored [0, 0], which places the element on its anchor point, from an
        // absent field, which leaves the local position alone.
        c.has_anchored_position = r.Has("anchored_position");
        c.anchored_position = r.Vector("anchored_position", {});
        return std::make_unique<ConfiguredSpec<RectTransform, RectTransformConfig>>(c);
    });
}

}  // namespace platform
