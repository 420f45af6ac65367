// A fade group: opacity, interactable and blocks-raycasts flags for a whole UI subtree. Nested
// groups combine: opacities multiply, and an element is interactable (or takes pointer hits) only
// when every group above it allows it, up to a group that ignores its parents.
// Rule: a group's fades are tweens owned by its object and keyed by the group, so "stop the
// group's tweens" (KillTweens) never stops the scale or move tweens of the same object.
#pragma once

#include "platform/component.h"
#include "platform/tween.h"

namespace platform {

struct FadeGroupConfig {
    float alpha = 1.0f;
    bool interactable = true;
    bool blocks_raycasts = true;
    bool ignore_parent_groups = false;
};

class FadeGroup : public Component {
public:
    FadeGroup() { MarkKind(ComponentKind::FadeGroup); }
    float alpha() const { return config_.alpha; }
    /// Clamped to [0, 1].
    void SetAlpha(float alpha) { config_.alpha = math::Clamp01(alpha); }
    bool interactable() const { return config_.interactable; }
    void SetInteractable(bool on) { config_.interactable = on; }
    bool blocksRaycasts() const { return config_.blocks_raycasts; }
    void SetBlocksRaycasts(bool on) { config_.blocks_raycasts = on; }
    bool ignoreParentGroups() const { return config_.ignore_parent_groups; }
    void SetIgnoreParentGroups(bool on) { config_.ignore_parent_groups = on; }

    /// Fades from the opacity it has now to `to` (the tween library's default ease unless set).
    Tween DoFade(float to, float duration);
    /// Stops this group's fades where they stand, without completing them.
    int KillTweens();

    /// The product of the opacities of the groups on the object and above it.
    static float EffectiveAlpha(const SceneObject& object);
    /// Every group on the object and above it is interactable.
    static bool AllowsInteraction(const SceneObject& object);
    /// Every group on the object and above it blocks raycasts (lets its elements take hits).
    static bool AllowsRaycasts(const SceneObject& object);

    void Configure(const FadeGroupConfig& config) { config_ = config; }
    /// Registers the "FadeGroup" template fields: alpha, interactable, blocks_raycasts,
    /// ignore_parent_groups.
    static void RegisterType();

private:
    FadeGroupConfig config_;
};

}  // namespace platform
