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

#include <cstdint>
#include <string_view>

#include "platform/routine.h"
#include "platform/vec2.h"

namespace platform {

class Scene;
class SceneObject;
class Time;

/// Which step of the frame updates a component (the order is written down in scene.h).
enum class UpdatePhase { Game = 0, Animation = 1, Particles = 2 };

/// What the scene renderer reads a component as, so that drawing a frame needs no cast per
/// component: set once by the constructor of each kind it draws (or asks about).
enum class DrawnKind : std::uint8_t { None, Sprite, Effect, Image, Text };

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
    DrawnKind drawnKind() const { return drawn_kind_; }

protected:
    explicit Component(DrawnKind kind) : drawn_kind_(kind) {}
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    /// A class without an Update of its own reaches this one once: it then leaves the frame's
    /// lists for good, so components that only hold state cost nothing per frame.
    virtual void Update();
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    /// A component with nothing to do for a while leaves its phase's list until it is told it has
    /// work again (an effect that stopped playing); its Update is not called in between.
    void SetUpdating(bool updating);

private:
    friend class SceneObject;
    friend class Scene;
    void NotifyActivity(bool now_active);

    SceneObject* object_ = nullptr;
    std::uint64_t serial_ = 0;  // creation order in the scene: the order of every frame step
    UpdatePhase phase_ = UpdatePhase::Game;
    DrawnKind drawn_kind_ = DrawnKind::None;
    bool enabled_ = true;
    bool awakened_ = false;
    bool started_ = false;
    bool live_ = false;       // between OnEnable and OnDisable
    bool destroyed_ = false;  // OnDestroy ran; awaiting removal
    bool has_update_ = true;  // false once the base Update ran: the class has none of its own
    bool updating_ = true;    // see SetUpdating
    bool in_start_list_ = false;
    bool in_phase_list_ = false;
};

}  // namespace platform
