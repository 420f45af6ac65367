// UI graphic: drawn colour, fades and the hit test.
#include "platform/ui_graphic.h"

#include "platform/fade_group.h"
#include "platform/rect_transform.h"
#include "platform/scene.h"
#include "platform/scene_object.h"
#include "platform/tween_manager.h"

namespace platform {

// Works out the drawn colour, fades and hits of a graphic. Fades change only its own opacity, and
// DrawnColor multiplies in the groups on each call: 0.5 under a group at 0.5 draws at 0.25.
Color UiGraphic::DrawnColor() const {
    Color c = color_;
    c.a *= FadeGroup::EffectiveAlpha(object());
    return c;
}

Tween UiGraphic::DoFade(float to, float duration) {
    // Keyed by the graphic, so KillTweens spares tweens of the same object under other keys.
    return scene().tweens().Float(&object(), color_.a, to, duration, [this](float a) { SetAlpha(a); }).SetId(this);
}

int UiGraphic::KillTweens() { return scene().tweens().KillId(this); }

RectTransform* UiGraphic::rectTransform() const { return object().GetComponent<RectTransform>(); }

bool UiGraphic::TakesHitAt(Vec2 world) const {
    if (!raycast_target_ || !isActiveAndEnabled()) return false;
    const RectTransform* rect = rectTransform();
    if (!rect || !rect->ContainsWorldPoint(world)) return false;
    return FadeGroup::AllowsRaycasts(object());
}

}  // namespace platform
