// Moving the edge parts by the safe area's insets.
#include "ui/safe_area_anchors.h"

#include <algorithm>

#include "platform/canvas.h"
#include "platform/object_template.h"
#include "platform/rect_transform.h"
#include "platform/scene_object.h"
#include "services/safe_area_adaptor.h"
#include "ui/ui_part.h"

namespace nightwall {

// Shifts named parts vertically by the safe area's insets. Awake resolves the configured names to
// rects and records each one's authored position and direction, so it must run before Apply has
// anything to move. OnEnable applies the measured insets at once, and Update measures again and
// calls Apply only when either inset differs. Apply offsets from the authored height, not the
// current one, so repeated calls never add up.
void SafeAreaAnchors::Awake() {
    auto collect = [this](const std::vector<std::string>& names, float direction) {
        for (const std::string& name : names)
            if (platform::SceneObject* part = FindPart(object(), name))
                if (auto* rect = part->GetComponent<platform::RectTransform>())
                    parts_.push_back({rect, rect->anchoredPosition(), direction});
    };
    collect(config_.top, -1.0f);
    collect(config_.bottom, 1.0f);
    // lowest_edge_ starts at 0, so without this flag the minimum would stay 0 when every bottom
    // part's edge lies above it.
    bool first = true;
    for (const Part& p : parts_) {
        if (p.direction < 0.0f) continue;
        // The pivot is a fraction of the height: authored y 100, height 80 and pivot 0.5 put the
        // lower edge at 60.
        const float edge = p.authored.y - p.rect->size().y * p.rect->pivot().y;
        lowest_edge_ = first ? edge : std::min(lowest_edge_, edge);
        first = false;
    }
}

void SafeAreaAnchors::OnEnable() { Apply(MeasureInsets()); }

void SafeAreaAnchors::Update() {
    const platform::Vec2 now = MeasureInsets();
    if (now.x != applied_.x || now.y != applied_.y) Apply(now);
}

const platform::Canvas* SafeAreaAnchors::RootCanvas() const {
    const platform::Canvas* canvas = platform::Canvas::Of(object());
    return canvas ? const_cast<platform::Canvas*>(canvas)->rootCanvas() : nullptr;
}

platform::Vec2 SafeAreaAnchors::MeasureInsets() const {
    const platform::Canvas* canvas = RootCanvas();
    if (!canvas) return {};
    SafeAreaAdaptor* adaptor = SafeAreaAdaptor::Instance();
    if (!adaptor) return {};
    const ScreenRect safe = adaptor->SafeArea();
    const float screen_h = canvas->screenSize().y;
    // A safe area or screen with no height yields zero insets, which leaves the parts at their
    // authored heights.
    if (safe.height <= 0.0f || screen_h <= 0.0f) return {};
    // The safe area is measured in screen pixels from the top left; the canvas counts its own units.
    const float top = safe.y, bottom = screen_h - (safe.y + safe.height);
    // With a scale factor of 2, a safe area starting 88 pixels down gives a top inset of 44 units.
    const float k = canvas->scaleFactor() > 0.0f ? 1.0f / canvas->scaleFactor() : 1.0f;
    return {top > 0.0f ? top * k : 0.0f, bottom > 0.0f ? bottom * k : 0.0f};
}

void SafeAreaAnchors::Apply(platform::Vec2 insets) {
    applied_ = insets;
    for (const Part& p : parts_) {
        const float inset = p.direction < 0.0f ? insets.x : BottomLift(insets.y);
        // Only the height: a part may slide sideways on its own (the prop holders by day and night).
        p.rect->SetAnchoredPosition({p.rect->anchoredPosition().x, p.authored.y + p.direction * inset});
    }
}

// Caps the lift at the free room, but never below what brings the lowest edge up to the inset.
// With room 40 on a screen 100 units taller than the reference, the cap is 40 + 50 = 90. For an
// inset of 120, a lowest edge at 60 needs only 60, so the lift is 90; an edge at 10 needs 110, so
// the lift is 110.
float SafeAreaAnchors::BottomLift(float inset) const {
    const platform::Canvas* canvas = RootCanvas();
    if (config_.bottom_room < 0.0f || !canvas || canvas->scaleFactor() <= 0.0f) return inset;
    const float height = canvas->screenSize().y / canvas->scaleFactor();
    const float room = config_.bottom_room + std::max(0.0f, height - platform::Canvas::kReferenceHeight) * 0.5f;
    return std::max(std::min(inset, room), inset - lowest_edge_);
}

void SafeAreaAnchors::RegisterType() {
    platform::ComponentRegistry::Register("SafeAreaAnchors", [](const platform::FieldReader& r) {
        SafeAreaAnchorsConfig c;
        auto names = [&r](const char* key) { return r.Strings(key, {}); };
        c.top = names("top");
        c.bottom = names("bottom");
        c.bottom_room = r.Float("bottom_room", -1.0f);
        return std::unique_ptr<platform::ComponentSpec>(
            std::make_unique<platform::ConfiguredSpec<SafeAreaAnchors, SafeAreaAnchorsConfig>>(c));
    });
}

}  // namespace nightwall
