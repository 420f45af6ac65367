// The scene: owns every scene object, the clock, the input, the camera, the routines and the
// tweens, and runs one frame in a fixed order.
//
// One frame step (Scene::Step), in this order and nowhere else:
//   1. the clock advances (Time::BeginFrame)
//   2. Start for every component that is active and enabled and has not started
//   3. Update for every active, enabled, started game component, in the order they were added
//   4. due routines resume (RoutineRunner::Step)
//   5. tweens advance (TweenManager::Step)
//   6. animation controllers advance (phase Animation), then particle effects (phase Particles)
//   7. objects destroyed during the frame are torn down
// Components added during a step get their Start at the next step.
// Each step walks only its own list (UpdateList): the components of that phase that are active,
// enabled and have work, kept in creation order as they are enabled, disabled, made and destroyed;
// those waiting for their first frame wait in a list of their own. Inactive pooled objects and
// components without an Update (sprite renderers) are in no list, so a frame's fixed cost does not
// grow with the pools.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/camera.h"
#include "platform/input.h"
#include "platform/routine_runner.h"
#include "platform/scene_object.h"
#include "platform/time.h"
#include "platform/update_list.h"

namespace platform {

class AnimationLibrary;
class TweenManager;
struct ObjectTemplate;

class Scene {
public:
    Scene();
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    /// The scene being run (the engine's "current scene"); set by the host.
    static Scene* Active();
    static void SetActive(Scene* scene);

    SceneObject* CreateObject(std::string name, SceneObject* parent = nullptr);
    /// Builds a fresh copy of the template's tree; Awake/OnEnable run once the whole tree is built.
    SceneObject* Instantiate(const ObjectTemplate& recipe, SceneObject* parent = nullptr);
    /// Queues the object and its subtree for destruction at the end of the frame.
    void Destroy(SceneObject* object);
    /// Tears the object down at once (scene shutdown and tests only).
    void DestroyImmediate(SceneObject* object);

    /// Live (not pending destroy) objects with a component of type T; active ones unless asked.
    template <class T>
    T* FindObjectOfType(bool include_inactive = false) const {
        for (Component* c : components_)
            if (c && Matches(c, include_inactive))
                if (auto* t = ComponentCast<T>(c)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool include_inactive = false) const {
        std::vector<T*> out;
        for (Component* c : components_)
            if (c && Matches(c, include_inactive))
                if (auto* t = ComponentCast<T>(c)) out.push_back(t);
        return out;
    }
    /// The component is one of this scene's, live (not destroyed nor queued for it), active or
    /// not. Safe on a pointer that may dangle: it is compared, and read only once found. Cheaper
    /// than FindObjectsOfType for the managers' liveness checks (no cast per component).
    bool Contains(const Component* component) const;
    SceneObject* Find(std::string_view name) const;
    /// Every component in creation order, for readers that walk the whole scene (the renderer);
    /// removed ones leave a null until the list is compacted.
    const std::vector<Component*>& AllComponents() const { return components_; }

    /// One frame of `unscaled_dt` seconds, in the order written at the top of this file.
    void Step(float unscaled_dt);

    Time& time() { return time_; }
    const Time& time() const { return time_; }
    Input& input() { return input_; }
    const Input& input() const { return input_; }
    Camera& camera() { return camera_; }
    const Camera& camera() const { return camera_; }
    RoutineRunner& routines() { return routines_; }
    TweenManager& tweens() { return *tweens_; }
    /// The clips and controllers Animators look up by name. Owned by the game, which sets it
    /// before objects with animators are made; it must outlive the scene (none by default).
    void SetAnimationLibrary(const AnimationLibrary* library) { animations_ = library; }
    const AnimationLibrary* animations() const { return animations_; }

    int ObjectCount() const { return static_cast<int>(objects_.size()); }
    /// The frame rate the game asks of the host (the window host paces itself by it).
    void SetTargetFrameRate(int fps) { target_frame_rate_ = fps; }
    int targetFrameRate() const { return target_frame_rate_; }

private:
    friend class SceneObject;
    friend class Component;
    void Register(Component* component);
    void Unregister(Component* component);
    /// Puts the component in, or takes it out of, the start list and its phase's list.
    void RefreshLists(Component* component);
    UpdateList& PhaseList(const Component* component);
    void Adopt(std::unique_ptr<SceneObject> object);
    void TearDown(SceneObject* object);
    void FlushDestroyed();
    void Compact();
    static bool Matches(const Component* c, bool include_inactive);
    static bool IsActiveAndEnabled(const Component* c);
    SceneObject* Build(const ObjectTemplate& recipe, SceneObject* parent);

    Time time_;
    Input input_;
    Camera camera_;
    RoutineRunner routines_;
    std::unique_ptr<TweenManager> tweens_;
    const AnimationLibrary* animations_ = nullptr;
    std::vector<std::unique_ptr<SceneObject>> objects_;
    std::vector<Component*> components_;  // creation order; null where removed until compacted
    UpdateList start_list_;               // live components waiting for their Start
    UpdateList phase_lists_[3];           // per UpdatePhase: live components with work in it
    std::size_t registered_[3] = {};      // per UpdatePhase: components registered and not torn down
    std::size_t registered_total_ = 0;
    std::uint64_t next_serial_ = 1;
    std::vector<SceneObject*> destroy_queue_;
    bool has_holes_ = false;
    int target_frame_rate_ = 60;
};

}  // namespace platform
