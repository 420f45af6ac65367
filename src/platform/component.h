// A component: behaviour attached to a scene object, with the engine's lifecycle calls.
//
// Lifecycle, in the order they come:
//   Awake      once, when the object is first active in the hierarchy (at creation for live objects)
//   OnEnable   each time the component becomes active and enabled
//   Start      once, at the start of the first frame step in which it is active and enabled
//   Update     every frame step while active and enabled
//   OnDisable  each time it stops being active and enabled (also before destruction)
//   OnDestroy  once, when its object is destroyed at the end of a frame
#pragma once

#include <string_view>

#include "platform/routine.h"
#include "platform/vec2.h"

namespace platform {

class Scene;
class SceneObject;
class Time;

/// Which step of the frame updates a component (the order is written down in scene.h).
enum class UpdatePhase { Game = 0, Animation = 1, Particles = 2 };

class Component {
public:
    Component() = default;
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    SceneObject& object() const { return *object_; }
    Scene& scene() const;
    const Time& time() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    /// Enabled and its object active in the hierarchy.
    bool isActiveAndEnabled() const;

    /// Starts a routine owned by this component: it stops when the component's object is
    /// deactivated or destroyed. Runs at once up to its first wait.
    RoutineHandle StartRoutine(Routine routine);
    /// Stops the routine when `handle` is set, then clears it.
    void StopRoutine(RoutineHandle& handle);
    void StopAllRoutines();

    /// Called by SceneObject::SendMessage (animation events).
    virtual void OnMessage(std::string_view /*message*/) {}
    virtual UpdatePhase phase() const { return UpdatePhase::Game; }

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

private:
    friend class SceneObject;
    friend class Scene;
    void NotifyActivity(bool now_active);

    SceneObject* object_ = nullptr;
    bool enabled_ = true;
    bool awakened_ = false;
    bool started_ = false;
    bool live_ = false;       // between OnEnable and OnDisable
    bool destroyed_ = false;  // OnDestroy ran; awaiting removal
};

}  // namespace platform
