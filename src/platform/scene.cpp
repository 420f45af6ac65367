// The scene: object ownership, deferred destruction and the frame step.
#include "platform/scene.h"

#include <algorithm>
#include <cstdint>

#include "platform/component.h"
#include "platform/object_template.h"
#include "platform/tween_manager.h"

namespace platform {
namespace {
// Keeps a scene's objects and components and runs them frame by frame. Objects enter through
// CreateObject or Instantiate, their components get a serial in Register, and RefreshLists moves
// them in and out of the lists that Step walks. Destroy only marks and queues; TearDown does the
// freeing, at the end of Step or at once from DestroyImmediate. Removed components leave nulls in
// components_ until Compact. The pointer below is shared by all scenes, and Step sets it to the
// scene it runs.
Scene* g_active_scene = nullptr;
constexpr int kDefaultScreenWidth = 1080;
constexpr int kDefaultScreenHeight = 1920;
constexpr float kDefaultOrthographicSize = 8.0f;
}  // namespace

// Members initialise in the order the class declares them, so time_ must stay declared before
// routines_, which is handed it here.
Scene::Scene()
    : camera_(kDefaultScreenWidth, kDefaultScreenHeight, kDefaultOrthographicSize),
      routines_(time_),
      tweens_(std::make_unique<TweenManager>()) {}

// The objects go in the body, while routines_, tweens_ and the lists that TearDown uses still
// exist. The search restarts each round because TearDown removes and reorders entries of objects_.
Scene::~Scene() {
    // Tear down roots first; children go with them.
    while (!objects_.empty()) {
        SceneObject* root = nullptr;
        for (auto& o : objects_)
            if (!o->parent()) {
                root = o.get();
                break;
            }
        if (!root) root = objects_.front().get();
        DestroyImmediate(root);
    }
    // Another scene may have become the active one meanwhile; its pointer is left alone.
    if (g_active_scene == this) g_active_scene = nullptr;
}

Scene* Scene::Active() { return g_active_scene; }
void Scene::SetActive(Scene* scene) { g_active_scene = scene; }

void Scene::Adopt(std::unique_ptr<SceneObject> object) { objects_.push_back(std::move(object)); }

SceneObject* Scene::CreateObject(std::string name, SceneObject* parent) {
    auto owned = std::make_unique<SceneObject>(*this, std::move(name));
    SceneObject* object = owned.get();
    Adopt(std::move(owned));
    object->AttachToParent(parent);
    object->active_in_hierarchy_ = parent ? parent->activeInHierarchy() : true;
    // With awakened_ set, Attach wakes each component as it is added. Under an inactive parent it
    // stays false, and the first activation wakes them all.
    object->awakened_ = object->active_in_hierarchy_;
    return object;
}

SceneObject* Scene::Build(const ObjectTemplate& recipe, SceneObject* parent) {
    auto owned = std::make_unique<SceneObject>(*this, recipe.name);
    SceneObject* object = owned.get();
    Adopt(std::move(owned));
    object->active_self_ = recipe.active;
    object->active_in_hierarchy_ = false;  // woken as a whole once built
    object->local_position_ = recipe.position;
    object->local_rotation_ = recipe.rotation;
    object->local_scale_ = recipe.scale;
    object->AttachToParent(parent);
    // Components register before those of the children, so within one phase a parent's parts
    // update ahead of its descendants' parts.
    for (const auto& part : recipe.components) part->AddTo(*object);
    for (const auto& child : recipe.children) Build(child, object);
    return object;
}

SceneObject* Scene::Instantiate(const ObjectTemplate& recipe, SceneObject* parent) {
    SceneObject* root = Build(recipe, parent);
    // Build left the whole tree inactive and unawakened; this one walk wakes it from the root
    // down. Branches whose template is inactive stay asleep until they are activated.
    root->RefreshActiveInHierarchy(parent ? parent->activeInHierarchy() : true);
    return root;
}

SceneObject* Scene::Find(std::string_view name) const {
    // Names need not be unique: the first match in objects_ wins, and that order shifts as
    // TearDown swaps entries.
    for (const auto& o : objects_)
        if (!o->pending_destroy_ && o->activeInHierarchy() && o->name() == name) return o.get();
    return nullptr;
}

void Scene::Register(Component* component) {
    component->serial_ = next_serial_++;
    // The phase is asked once and stored, so a component is removed from the same list it was
    // inserted in.
    component->phase_ = component->phase();
    components_.push_back(component);
}

void Scene::Unregister(Component* component) {
    RefreshLists(component);  // destroyed: out of every list
    auto it = std::find(components_.begin(), components_.end(), component);
    if (it != components_.end()) {
        *it = nullptr;
        // The slot is nulled, not erased, so a walk over components_ in progress keeps its
        // positions; Compact closes the gaps later.
        has_holes_ = true;
    }
}

UpdateList& Scene::PhaseList(const Component* component) {
    return phase_lists_[static_cast<std::size_t>(component->phase_)];
}

// Game components update only once started; animators and effects from the frame they go live.
void Scene::RefreshLists(Component* c) {
    // A game component that is live but not started is only in the start list; once started_ is
    // set, the next call moves it to its phase list. An animator with work can be in both at once.
    // The in_..._list_ flags record membership, so a repeated call changes nothing.
    const bool live = c->live_ && !c->destroyed_;
    const bool waits_start = live && !c->started_;
    if (waits_start != c->in_start_list_) {
        c->in_start_list_ = waits_start;
        if (waits_start)
            start_list_.Insert(c, c->serial_);
        else
            start_list_.Remove(c, c->serial_);
    }
    const bool updates = live && c->has_update_ && c->updating_ && (c->phase_ != UpdatePhase::Game || c->started_);
    if (updates != c->in_phase_list_) {
        c->in_phase_list_ = updates;
        if (updates)
            PhaseList(c).Insert(c, c->serial_);
        else
            PhaseList(c).Remove(c, c->serial_);
    }
}

// Pending destruction is not looked at: an object queued by Destroy keeps updating until the end
// of the step.
bool Scene::IsActiveAndEnabled(const Component* c) {
    return c->enabled_ && !c->destroyed_ && c->object_->active_in_hierarchy_;
}

bool Scene::Contains(const Component* component) const {
    // Removed components leave nulls in the list, so a null argument could match one and be
    // dereferenced in Matches.
    if (!component) return false;
    for (const Component* c : components_)
        if (c == component) return Matches(c, true);
    return false;
}

bool Scene::Matches(const Component* c, bool include_inactive) {
    if (c->destroyed_ || c->object().IsPendingDestroy()) return false;
    return include_inactive || c->object().activeInHierarchy();
}

void Scene::Destroy(SceneObject* object) {
    if (!object || object->pending_destroy_) return;
    // Marking before the recursion means an object destroyed twice, or first by itself and then
    // through its parent, is queued once.
    object->pending_destroy_ = true;
    destroy_queue_.push_back(object);
    for (SceneObject* child : object->children_) Destroy(child);
}

void Scene::DestroyImmediate(SceneObject* object) {
    if (!object) return;
    object->pending_destroy_ = true;
    TearDown(object);
    Compact();
}

// Disables, destroys and frees the object and its subtree.
void Scene::TearDown(SceneObject* object) {
    while (!object->children_.empty()) TearDown(object->children_.back());
    if (object->active_in_hierarchy_) {
        // Cleared before the notification, so the components already see their object as inactive.
        // Disabling comes before OnDestroy.
        object->active_in_hierarchy_ = false;
        for (auto& c : object->components_) c->NotifyActivity(false);
    }
    for (auto& c : object->components_) {
        routines_.StopAllOf(c.get());
        // Components that never woke get no OnDestroy.
        if (c->awakened_ && !c->destroyed_) c->OnDestroy();
        // Must precede Unregister: RefreshLists takes a component out of its lists because this
        // flag makes it not live.
        c->destroyed_ = true;
        Unregister(c.get());
    }
    tweens_->KillTarget(object);
    object->DetachFromParent();
    // Leaving the queue here is what lets the loop in FlushDestroyed end, and keeps a freed object
    // from being visited again.
    destroy_queue_.erase(std::remove(destroy_queue_.begin(), destroy_queue_.end(), object), destroy_queue_.end());
    auto it = std::find_if(objects_.begin(), objects_.end(), [object](const auto& o) { return o.get() == object; });
    if (it != objects_.end()) {
        // Swapping with the last entry avoids shifting the rest; pop_back then frees the object
        // with its components.
        std::swap(*it, objects_.back());
        objects_.pop_back();
    }
}

void Scene::FlushDestroyed() {
    // Runs until the queue is empty, so objects that an OnDestroy queues on the way go in the same
    // flush. With a child queued before its parent, the climb reaches the parent and one TearDown
    // takes both out.
    while (!destroy_queue_.empty()) {
        SceneObject* object = destroy_queue_.front();
        // Tear down from the topmost queued ancestor so children go with their parent.
        while (object->parent_ && object->parent_->pending_destroy_) object = object->parent_;
        TearDown(object);
    }
}

void Scene::Compact() {
    if (!has_holes_) return;
    components_.erase(std::remove(components_.begin(), components_.end(), nullptr), components_.end());
    has_holes_ = false;
}

void Scene::Step(float unscaled_dt) {
    SetActive(this);
    time_.BeginFrame(unscaled_dt);

    // Components made during this step (serial from `limit` on) start and update at the next one.
    const std::uint64_t limit = next_serial_;
    start_list_.ForEach(limit, [this](Component* c) {
        if (c->started_ || !IsActiveAndEnabled(c)) return;
        // Set before Start runs, and RefreshLists then files the component for updates, so a game
        // component gets its first Update in the same step, after the whole start pass.
        c->started_ = true;
        RefreshLists(c);
        c->Start();
    });
    phase_lists_[static_cast<std::size_t>(UpdatePhase::Game)].ForEach(limit, [](Component* c) {
        if (c->started_ && IsActiveAndEnabled(c)) c->Update();
    });
    routines_.Step();
    tweens_->Step(time_);
    // Animators and effects made during the frame already move in it.
    for (UpdatePhase phase : {UpdatePhase::Animation, UpdatePhase::Particles}) {
        phase_lists_[static_cast<std::size_t>(phase)].ForEach(UINT64_MAX, [](Component* c) {
            if (IsActiveAndEnabled(c)) c->Update();
        });
    }
    // After the last update pass, so pointers to objects destroyed this frame hold through all of
    // them; Compact follows to close the gaps the teardown leaves.
    FlushDestroyed();
    Compact();
}

}  // namespace platform
