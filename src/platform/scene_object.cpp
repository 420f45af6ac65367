// Scene objects: hierarchy, activity propagation and the 2D transform.
#include "platform/scene_object.h"

#include <algorithm>
#include <cmath>

#include "platform/component.h"
#include "platform/scene.h"

namespace platform {
namespace {
// Keeps each object's transform relative to its parent and works out world values on demand by
// walking up the parents. Activity travels the other way: RefreshActiveInHierarchy pushes it down
// the tree and notifies components. TouchHierarchy sends changes of the tree's shape up to every
// ancestor, while setters touch only the object's own pose watch. SetParent ties these together,
// reading the world pose before it relinks and restoring it after.
Vec2 Rotate(Vec2 v, float degrees) {
    if (degrees == 0.0f) return v;
    const float r = degrees * math::kDeg2Rad;
    const float c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}
}  // namespace

SceneObject::SceneObject(Scene& scene, std::string name) : scene_(scene), name_(std::move(name)) {}

SceneObject::~SceneObject() = default;

void SceneObject::Attach(std::unique_ptr<Component> component) {
    Component* c = component.get();
    // The owner, the kinds and the scene registration are all in place before NotifyActivity, as a
    // component may use them when it wakes.
    c->object_ = this;
    kinds_ |= c->kinds();
    components_.push_back(std::move(component));
    TouchHierarchy();
    scene_.Register(c);
    // Objects still being built from a template wake together once the tree is complete.
    if (awakened_ && active_in_hierarchy_) c->NotifyActivity(true);
}

void SceneObject::SetActive(bool active) {
    if (active_self_ == active) return;
    active_self_ = active;
    // Under an inactive parent this only records the flag; the object comes alive when the parent
    // does.
    RefreshActiveInHierarchy(parent_ ? parent_->active_in_hierarchy_ : true);
}

void SceneObject::RefreshActiveInHierarchy(bool parent_active) {
    const bool now = parent_active && active_self_;
    const bool changed = now != active_in_hierarchy_;
    active_in_hierarchy_ = now;
    // The second case covers an object that counts as active but has never woken its components.
    if (changed || (now && !awakened_)) {
        if (now) awakened_ = true;
        // Walked by index, since a notified component may add others and reallocate the vector.
        for (std::size_t i = 0; i < components_.size(); ++i) components_[i]->NotifyActivity(now);
    }
    for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->RefreshActiveInHierarchy(now);
}

void SceneObject::DetachFromParent() {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    // The old ancestors are told while parent_ still leads to them.
    parent_->TouchHierarchy();
    parent_ = nullptr;
}

void SceneObject::AttachToParent(SceneObject* parent) {
    parent_ = parent;
    if (!parent_) return;
    // A new child goes last among its siblings, and on a canvas that means it is drawn over them.
    parent_->children_.push_back(this);
    parent_->TouchHierarchy();
}

void SceneObject::TouchHierarchy() {
    for (SceneObject* o = this; o; o = o->parent_) {
        ++o->hierarchy_version_;
        o->pose_watch_.Touch();
    }
}

void SceneObject::SetParent(SceneObject* parent, bool keep_world) {
    if (parent == parent_ || parent == this) return;
    for (SceneObject* p = parent; p; p = p->parent_)
        if (p == this) return;  // would make a cycle
    // World values are read while the old parent is still linked; afterwards they would be
    // measured against the new one.
    const Vec2 world_pos = position();
    const float world_rot = rotation();
    const Vec2 world_scale = lossyScale();
    DetachFromParent();
    AttachToParent(parent);
    if (keep_world) {
        SetPosition(world_pos);
        SetRotation(world_rot);
        const Vec2 ps = parent_ ? parent_->lossyScale() : Vec2{1, 1};
        // A world scale of 2 under a parent scaled 4 gives a local 0.5. A parent scale of zero
        // cannot be divided out, so that axis becomes 0.
        local_scale_ = {ps.x != 0 ? world_scale.x / ps.x : 0, ps.y != 0 ? world_scale.y / ps.y : 0};
        pose_watch_.Touch();
    }
    // Moving under an inactive parent switches the object off, and moving out can switch it on. An
    // object still being built is neither awakened nor active and is left for Instantiate to wake.
    if (awakened_ || active_in_hierarchy_) RefreshActiveInHierarchy(parent_ ? parent_->active_in_hierarchy_ : true);
}

SceneObject* SceneObject::FindChild(std::string_view name) const {
    for (SceneObject* child : children_)
        if (child->name_ == name) return child;
    return nullptr;
}

Vec2 SceneObject::TransformPoint(Vec2 local) const {
    // Scale, then rotation, then offset: with scale 2, rotation 90 and position (5, 0), the point
    // (1, 0) becomes (2, 0), (0, 2) and finally (5, 2) in the parent's space.
    Vec2 p = Rotate({local.x * local_scale_.x, local.y * local_scale_.y}, local_rotation_) + local_position_;
    return parent_ ? parent_->TransformPoint(p) : p;
}

Vec2 SceneObject::InverseTransformPoint(Vec2 world) const {
    // Undoes TransformPoint from the outermost ancestor inwards, with the steps reversed. An axis
    // scaled to zero has no inverse and yields 0.
    Vec2 p = parent_ ? parent_->InverseTransformPoint(world) : world;
    p = Rotate(p - local_position_, -local_rotation_);
    return {local_scale_.x != 0 ? p.x / local_scale_.x : 0, local_scale_.y != 0 ? p.y / local_scale_.y : 0};
}

// The local position lies in the parent's space, so the object's own scale and rotation play no
// part.
Vec2 SceneObject::position() const { return parent_ ? parent_->TransformPoint(local_position_) : local_position_; }

void SceneObject::SetPosition(Vec2 world) {
    local_position_ = parent_ ? parent_->InverseTransformPoint(world) : world;
    pose_watch_.Touch();
}

// The angles are summed without wrapping: 300 under a parent at 100 reads 400.
float SceneObject::rotation() const { return local_rotation_ + (parent_ ? parent_->rotation() : 0.0f); }

void SceneObject::SetRotation(float world_degrees) {
    local_rotation_ = world_degrees - (parent_ ? parent_->rotation() : 0.0f);
    pose_watch_.Touch();
}

Vec2 SceneObject::lossyScale() const {
    const Vec2 ps = parent_ ? parent_->lossyScale() : Vec2{1, 1};
    return {ps.x * local_scale_.x, ps.y * local_scale_.y};
}

void SceneObject::SendMessage(std::string_view message) {
    // Also by index, as a handler may add components; those added during the loop get the message
    // too.
    for (std::size_t i = 0; i < components_.size(); ++i)
        if (components_[i]->enabled()) components_[i]->OnMessage(message);
}

}  // namespace platform
