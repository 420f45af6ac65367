// The scene: object ownership, deferred destruction and the frame step.
#include "platform/scene.h"

#include <algorithm>

#include "platform/component.h"
#include "platform/object_template.h"
#include "platform/tween_manager.h"

namespace platform {
namespace {
// Holds every object in objects_ and keeps a flat list of raw component pointers, which Step walks
// by index. Build makes a template's tree dormant and Instantiate wakes it in one pass. Destroy
// only marks and queues; FlushDestroyed later hands the queue to TearDown, which frees objects and
// leaves null holes in components_ for Compact to close.
Scene* g_active_scene = nullptr;
constexpr int kDefaultScreenWidth = 1080;
constexpr int kDefaultScreenHeight = 1920;
constexpr float kDefaultOrthographicSize = 8.0f;
}  // namespace

Scene::Scene()
    : camera_(kDefaultScreenWidth, kDefaultScreenHeight, kDefaultOrthographicSize),
      routines_(time_),
      tweens_(std::make_unique<TweenManager>()) {}

// Runs while routines_ and tweens_ still exist, since TearDown uses both. The search for a root
// starts afresh each round because TearDown reorders objects_.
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
    if (g_active_scene == this) g_active_scene = nullptr;
}

Scene* Scene::Active() { return g_active_scene; }
void Scene::SetActive(Scene* scene) { g_active_scene = scene; }

void Scene::Adopt(std::unique_ptr<SceneObject> object) { objects_.push_back(std::move(object)); }

SceneObject* Scene::CreateObject(std::string name, SceneObject* parent) {
    auto owned = std::make_unique<SceneObject>(*this, std::move(name));
    SceneObject* object = owned.get();
    Adopt(std::move(owned));
    if (parent) {
        object->parent_ = parent;
        parent->children_.push_back(object);
    }
    object->active_in_hierarchy_ = parent ? parent->activeInHierarchy() : true;
    // Under an active parent the object counts as awake at once, so Attach notifies its components
    // as they are added.
    object->awakened_ = object->active_in_hierarchy_;
    return object;
}

// Both active_in_hierarchy_ and awakened_ are false here, so Attach registers parts without
// notifying them. An object's parts are registered before those of its children, which sets their
// update order.
SceneObject* Scene::Build(const ObjectTemplate& recipe, SceneObject* parent) {
    auto owned = std::make_unique<SceneObject>(*this, recipe.name);
    SceneObject* object = owned.get();
    Adopt(std::move(owned));
    object->active_self_ = recipe.active;
    object->active_in_hierarchy_ = false;  // woken as a whole once built
    object->local_position_ = recipe.position;
    object->local_rotation_ = recipe.rotation;
    object->local_scale_ = recipe.scale;
    if (parent) {
        object->parent_ = parent;
        parent->children_.push_back(object);
    }
    for (const auto& part : recipe.components) part->AddTo(*object);
    for (const auto& child : recipe.children) Build(child, object);
    return object;
}

SceneObject* Scene::Instantiate(const ObjectTemplate& recipe, SceneObject* parent) {
    SceneObject* root = Build(recipe, parent);
    // An inactive root yields false for the whole tree, so nothing wakes until it is activated.
    root->RefreshActiveInHierarchy(parent ? parent->activeInHierarchy() : true);
    return root;
}

SceneObject* Scene::Find(std::string_view name) const {
    for (const auto& o : objects_)
        if (!o->pending_destroy_ && o->activeInHierarchy() && o->name() == name) return o.get();
    return nullptr;
}

void Scene::Register(Component* component) { components_.push_back(component); }

// Writing null instead of erasing keeps the other indices steady for loops in progress.
void Scene::Unregister(Component* component) {
    auto it = std::find(components_.begin(), components_.end(), component);
    if (it != components_.end()) {
        *it = nullptr;
        has_holes_ = true;
    }
}

bool Scene::Matches(const Component* c, bool include_inactive) {
    if (c->destroyed_ || c->object().IsPendingDestroy()) return false;
    return include_inactive || c->object().activeInHierarchy();
}

void Scene::Destroy(SceneObject* object) {
    if (!object || object->pending_destroy_) return;
    object->pending_destroy_ = true;
    destroy_queue_.push_back(object);
    // A child that is already pending returns early, so no object is queued twice.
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
    // The flag drops before the calls, so components already see the object as inactive.
    if (object->active_in_hierarchy_) {
        object->active_in_hierarchy_ = false;
        for (auto& c : object->components_) c->NotifyActivity(false);
    }
    for (auto& c : object->components_) {
        // Routines stop before OnDestroy and before the owner's memory goes, so none can resume on
        // a dead component.
        routines_.StopAllOf(c.get());
        if (c->awakened_ && !c->destroyed_) c->OnDestroy();
        c->destroyed_ = true;
        Unregister(c.get());
    }
    tweens_->KillTarget(object);
    object->DetachFromParent();
    // Removing the object from the queue is what lets FlushDestroyed's loop end.
    destroy_queue_.erase(std::remove(destroy_queue_.begin(), destroy_queue_.end(), object), destroy_queue_.end());
    auto it = std::find_if(objects_.begin(), objects_.end(), [object](const auto& o) { return o.get() == object; });
    if (it != objects_.end()) {
        // Swapping with the last entry avoids shifting the vector but changes its order. The pop
        // frees the object, so the pointer must not be used afterwards.
        std::swap(*it, objects_.back());
        objects_.pop_back();
    }
}

// With B queued before its parent A, the climb from B reaches A, and one TearDown removes both.
// Objects queued by an OnDestroy during the flush are handled in the same loop.
void Scene::FlushDestroyed() {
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

    // Index loops: components added during the step are appended and wait for the next one.
    const std::size_t count = components_.size();
    // A component that is inactive on its turn keeps started_ false, so even if it is enabled
    // later in this step, its first game Update waits for a later one.
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = components_[i];
        if (c && !c->started_ && c->isActiveAndEnabled()) {
            c->started_ = true;
            c->Start();
        }
    }
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = components_[i];
        if (c && c->started_ && c->phase() == UpdatePhase::Game && c->isActiveAndEnabled()) c->Update();
    }
    routines_.Step();
    tweens_->Step(time_);
    for (UpdatePhase phase : {UpdatePhase::Animation, UpdatePhase::Particles}) {
        // Unlike the game loop, this one rereads the size and does not test started_, so an
        // animation or particle component added earlier in the step can update before its Start.
        for (std::size_t i = 0; i < components_.size(); ++i) {
            Component* c = components_[i];
            if (c && c->phase() == phase && c->isActiveAndEnabled()) c->Update();
        }
    }
    FlushDestroyed();
    // Comes after the flush, which makes holes, and when none of the index loops above is still
    // running.
    Compact();
}

}  // namespace platform
