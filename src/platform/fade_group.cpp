// Fade group: combining nested groups, fades, authored fields.
#include "platform/fade_group.h"

#include "platform/object_template.h"
#include "platform/scene.h"
#include "platform/scene_object.h"
#include "platform/tween_manager.h"

namespace platform {
namespace {

// Calls `visit` for each enabled group from the object upwards until one ignores its parents;
// stops early when `visit` returns false.
template <class Visit>
void ForEachGroup(const SceneObject& object, Visit visit) {
    // The walk starts at the object itself, so a group on the object counts as well as those on
    // its ancestors.
    for (const SceneObject* o = &object; o; o = o->parent()) {
        if (!o->HasKind(ComponentKind::FadeGroup)) continue;
        for (const auto& c : o->components()) {
            auto* g = ComponentCast<FadeGroup>(c.get());
            // A disabled group is passed over whole, its ignore flag included, so the walk goes on
            // to the parents.
            if (!g || !g->enabled()) continue;
            // The group is visited before its flag is read, so one that ignores its parents still
            // counts itself.
            if (!visit(*g) || g->ignoreParentGroups()) return;
        }
    }
}

}  // namespace

Tween FadeGroup::DoFade(float to, float duration) {
    // Each step goes through SetAlpha, so an ease that overshoots still stays within [0, 1]. The
    // id is this group's address, which is what KillTweens matches.
    return scene()
        .tweens()
        .Float(&object(), config_.alpha, to, duration, [this](float a) { SetAlpha(a); })
        .SetId(this);
}

int FadeGroup::KillTweens() { return scene().tweens().KillId(this); }

float FadeGroup::EffectiveAlpha(const SceneObject& object) {
    float alpha = 1.0f;
    // Opacities of 0.5 on the object and 0.5 on its parent give 0.25; with no group the result
    // stays 1.
    ForEachGroup(object, [&](const FadeGroup& g) {
        alpha *= g.alpha();
        return true;
    });
    return alpha;
}

bool FadeGroup::AllowsInteraction(const SceneObject& object) {
    bool allowed = true;
    // The assignment is also the return value: the first group that refuses leaves false in
    // `allowed` and ends the walk.
    ForEachGroup(object, [&](const FadeGroup& g) { return allowed = g.interactable(); });
    return allowed;
}

bool FadeGroup::AllowsRaycasts(const SceneObject& object) {
    bool allowed = true;
    ForEachGroup(object, [&](const FadeGroup& g) { return allowed = g.blocksRaycasts(); });
    return allowed;
}

void FadeGroup::RegisterType() {
    ComponentRegistry::Register("FadeGroup", [](const FieldReader& r) -> std::unique_ptr<ComponentSpec> {
        FadeGroupConfig c;
        // Clamped here because Configure stores the config as given, without SetAlpha's clamp.
        c.alpha = math::Clamp01(r.Float("alpha", 1.0f));
        c.interactable = r.Bool("interactable", true);
        c.blocks_raycasts = r.Bool("blocks_raycasts", true);
        c.ignore_parent_groups = r.Bool("ignore_parent_groups", false);
        return std::make_unique<ConfiguredSpec<FadeGroup, FadeGroupConfig>>(c);
    });
}

}  // namespace platform
