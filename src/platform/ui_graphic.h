// A UI graphic: something drawn on a canvas with a colour, which may take pointer hits (a raycast
// target). Images and texts are graphics. Nothing is drawn headless; the state is what the window
// host (later) and tests read.
// Rule: a graphic takes a hit only where its rectangle is, while it is active and enabled, a
// raycast target, and every fade group above it blocks raycasts; its opacity is irrelevant, so a
// clear full-screen image still keeps presses off the board.
#pragma once

#include "platform/component.h"
#include "platform/pose_watch.h"
#include "platform/tween.h"
#include "platform/vec2.h"

namespace platform {

class RectTransform;

class UiGraphic : public Component {
public:
    UiGraphic() { MarkKind(ComponentKind::UiGraphic); }
    Color color() const { return color_; }
    void SetColor(Color c) {
        color_ = c;
        pose_watch_.Touch();
    }
    float alpha() const { return color_.a; }
    void SetAlpha(float a) {
        color_.a = math::Clamp01(a);
        pose_watch_.Touch();
    }
    bool raycastTarget() const { return raycast_target_; }
    void SetRaycastTarget(bool on) { raycast_target_ = on; }

    /// The colour as it is drawn: its own opacity times the fade groups above it.
    Color DrawnColor() const;
    /// Fades its own opacity from where it is to `to`; keyed by this graphic.
    Tween DoFade(float to, float duration);
    int KillTweens();

    /// The element's rectangle, or null when the object has none (then it takes no hits).
    RectTransform* rectTransform() const;
    /// Whether a pointer at this world point of the canvas tree would hit it (rectangle, raycast
    /// target, active, fade groups).
    bool TakesHitAt(Vec2 world) const;
    /// Told of every change of its colour (and an image's sprite): a resting animator.
    PoseWatch& poseWatch() { return pose_watch_; }

protected:
    void SetGraphic(Color color, bool raycast_target) {
        color_ = color;
        raycast_target_ = raycast_target;
        pose_watch_.Touch();
    }
    /// For what a derived graphic adds to its look (an image's sprite).
    void TouchPose() { pose_watch_.Touch(); }

private:
    Color color_{};
    bool raycast_target_ = true;
    PoseWatch pose_watch_;
};

}  // namespace platform
