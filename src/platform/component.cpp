// Component lifecycle bookkeeping and routine ownership.
#include "platform/component.h"

#include "platform/scene.h"
#include "platform/scene_object.h"

namespace platform {

Scene& Component::scene() const { return object_->scene(); }
const Time& Component::time() const { return object_->scene().time(); }

bool Component::isActiveAndEnabled() const {
    return enabled_ && !destroyed_ && object_ && object_->activeInHierarchy();
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (object_ && object_->activeInHierarchy()) NotifyActivity(true);
}

// Called when the object's activity may have changed, or after `enabled_` changed.
void Component::NotifyActivity(bool object_active) {
    if (destroyed_) return;
    if (object_active && !awakened_) {
        awakened_ = true;
        Awake();
    }
    const bool should_live = object_active && enabled_;
    if (should_live == live_) return;
    live_ = should_live;
    scene().RefreshLists(this);
    if (live_) {
        OnEnable();
    } else {
        OnDisable();
        // Deactivating the object (not just disabling the component) stops its routines.
        if (!object_active) scene().routines().StopAllOf(this);
    }
}

void Component::Update() {
    has_update_ = false;
    if (object_) scene().RefreshLists(this);
}

void Component::SetUpdating(bool updating) {
    if (updating_ == updating) return;
    updating_ = updating;
    if (object_) scene().RefreshLists(this);
}

RoutineHandle Component::StartRoutine(Routine routine) {
    if (!isActiveAndEnabled()) return {};  // an inactive object cannot run routines
    return scene().routines().Start(this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle& handle) {
    handle.Stop();  // on the runner that started it, whichever that is
    handle = {};
}

void Component::StopAllRoutines() { scene().routines().StopAllOf(this); }

}  // namespace platform
