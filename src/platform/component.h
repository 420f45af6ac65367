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
#include <type_traits>

#include "platform/routine.h"
#include "platform/vec2.h"

namespace platform {

class Canvas;
class FadeGroup;
class RectTransform;
class Scene;
class ParticleSystem;
class SceneObject;
class SpriteRenderer;
class Time;
class UiGraphic;
class UiImage;
class UiText;

/// The engine's parts that walks made every frame look for (the UI raycast, the canvas above an
/// element, the renderer): each marks its kind as it is made, so finding one is a bit test
/// instead of a dynamic_cast (which compares type names on every miss).
enum class ComponentKind : std::uint16_t {
    None = 0,
    Canvas = 1 << 0,
    RectTransform = 1 << 1,
    UiGraphic = 1 << 2,  // images, texts and any other graphic
    UiImage = 1 << 3,
    UiText = 1 << 4,
    SpriteRenderer = 1 << 5,
    FadeGroup = 1 << 6,
    ParticleSystem = 1 << 7,  // the renderer asks every sprite's object for its effect
};

/// The kind a class marks, exactly that class (a class derived from it is found by dynamic_cast).
template <class T>
inline constexpr ComponentKind kKindOf = ComponentKind::None;
template <>
inline constexpr ComponentKind kKindOf<Canvas> = ComponentKind::Canvas;
template <>
inline constexpr ComponentKind kKindOf<RectTransform> = ComponentKind::RectTransform;
template <>
inline constexpr ComponentKind kKindOf<UiGraphic> = ComponentKind::UiGraphic;
template <>
inline constexpr ComponentKind kKindOf<UiImage> = ComponentKind::UiImage;
template <>
inline constexpr ComponentKind kKindOf<UiText> = ComponentKind::UiText;
template <>
inline constexpr ComponentKind kKindOf<SpriteRenderer> = ComponentKind::SpriteRenderer;
template <>
inline constexpr ComponentKind kKindOf<FadeGroup> = ComponentKind::FadeGroup;
template <>
inline constexpr ComponentKind kKindOf<ParticleSystem> = ComponentKind::ParticleSystem;

/// Which step of the frame updates a component (the order is written down in scene.h).
enum class UpdatePhase { Game = 0, Animation = 1, Particles = 2 };

class Component {
public:
    Component() = default;
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    SceneObject& object() const { return *object_; }
    /// The kinds it marked (ComponentKind bits): its class's and its bases'.
    std::uint16_t kinds() const { return kinds_; }
    bool IsKind(ComponentKind kind) const { return (kinds_ & static_cast<std::uint16_t>(kind)) != 0; }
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
    /// A class without an Update of its own reaches this one once: it then leaves the frame's
    /// lists for good, so components that only hold state cost nothing per frame.
    virtual void Update();
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    /// A component with nothing to do for a while leaves its phase's list until it is told it has
    /// work again (an effect that stopped playing); its Update is not called in between.
    void SetUpdating(bool updating);
    /// Called by the constructors of the classes in ComponentKind.
    void MarkKind(ComponentKind kind) { kinds_ |= static_cast<std::uint16_t>(kind); }

private:
    friend class SceneObject;
    friend class Scene;
    void NotifyActivity(bool now_active);

    SceneObject* object_ = nullptr;
    std::uint64_t serial_ = 0;  // creation order in the scene: the order of every frame step
    UpdatePhase phase_ = UpdatePhase::Game;
    std::uint16_t kinds_ = 0;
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

/// `c` as a T, or null: a bit test for the kinds above, a dynamic_cast for any other class.
template <class T>
T* ComponentCast(Component* c) {
    constexpr ComponentKind kind = kKindOf<std::remove_const_t<T>>;
    if constexpr (kind != ComponentKind::None) return c && c->IsKind(kind) ? static_cast<T*>(c) : nullptr;
    else return dynamic_cast<T*>(c);
}
template <class T>
const T* ComponentCast(const Component* c) {
    return ComponentCast<const T>(const_cast<Component*>(c));
}

}  // namespace platform
