// A scene object: a named node of the scene tree with a 2D transform and components.
// Objects are owned by their Scene; destruction is deferred to the end of the frame, so a pointer
// taken during a frame stays valid until that frame's step is over.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/component.h"
#include "platform/pose_watch.h"
#include "platform/vec2.h"

namespace platform {

class Scene;

class SceneObject {
public:
    SceneObject(Scene& scene, std::string name);
    ~SceneObject();
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    Scene& scene() const { return scene_; }
    const std::string& name() const { return name_; }
    void SetName(std::string name) {
        name_ = std::move(name);
        if (parent_) parent_->TouchHierarchy();
    }
    /// Changes whenever the tree below this object changes (a child added, removed or renamed,
    /// a component added), so what was looked up by path below it can tell it must look again.
    std::uint32_t hierarchyVersion() const { return hierarchy_version_; }

    // --- activity ---------------------------------------------------------------------------
    bool activeSelf() const { return active_self_; }
    /// Active itself and every ancestor active: only such objects update and draw.
    bool activeInHierarchy() const { return active_in_hierarchy_; }
    /// Enables or disables components below as the hierarchy's activity changes. Deactivating an
    /// object also stops the routines its components run, as the engine we model does.
    void SetActive(bool active);
    /// Queued for destruction at the end of this frame.
    bool IsPendingDestroy() const { return pending_destroy_; }

    // --- hierarchy --------------------------------------------------------------------------
    SceneObject* parent() const { return parent_; }
    const std::vector<SceneObject*>& children() const { return children_; }
    /// Re-parents; with `keep_world` the world position, rotation and scale stay where they were.
    void SetParent(SceneObject* parent, bool keep_world = true);
    SceneObject* FindChild(std::string_view name) const;

    // --- transform (rotation in degrees about the screen axis, counter-clockwise) ---------------
    Vec2 localPosition() const { return local_position_; }
    void SetLocalPosition(Vec2 p) {
        local_position_ = p;
        pose_watch_.Touch();
    }
    float localRotation() const { return local_rotation_; }
    void SetLocalRotation(float degrees) {
        local_rotation_ = degrees;
        pose_watch_.Touch();
    }
    Vec2 localScale() const { return local_scale_; }
    void SetLocalScale(Vec2 s) {
        local_scale_ = s;
        pose_watch_.Touch();
    }
    Vec2 position() const;
    void SetPosition(Vec2 world);
    float rotation() const;
    void SetRotation(float world_degrees);
    /// World scale, ignoring the skew a rotated parent would add.
    Vec2 lossyScale() const;
    Vec2 TransformPoint(Vec2 local) const;
    Vec2 InverseTransformPoint(Vec2 world) const;

    // --- components -------------------------------------------------------------------------
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = owned.get();
        Attach(std::move(owned));
        return raw;
    }
    template <class T>
    T* GetComponent() const {
        if constexpr (kKindOf<std::remove_const_t<T>> != ComponentKind::None)
            if (!HasKind(kKindOf<std::remove_const_t<T>>)) return nullptr;
        for (const auto& c : components_)
            if (auto* t = ComponentCast<T>(c.get())) return t;
        return nullptr;
    }
    /// Some component of it is of the kind (the union of its components' kinds).
    bool HasKind(ComponentKind kind) const { return (kinds_ & static_cast<std::uint16_t>(kind)) != 0; }
    /// This object first, then its descendants depth first; inactive ones too when asked.
    template <class T>
    T* GetComponentInChildren(bool include_inactive = false) const {
        if (!include_inactive && !active_in_hierarchy_) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (SceneObject* child : children_)
            if (T* t = child->GetComponentInChildren<T>(include_inactive)) return t;
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool include_inactive = false) const {
        if (!include_inactive && !active_in_hierarchy_) return;
        for (const auto& c : components_)
            if (auto* t = ComponentCast<T>(c.get())) out.push_back(t);
        for (SceneObject* child : children_) child->GetComponentsInChildren(out, include_inactive);
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    /// Told of every change of its transform and of the tree below it (a resting animator).
    PoseWatch& poseWatch() { return pose_watch_; }

    /// Sends a named message (an animation event) to every component of this object.
    void SendMessage(std::string_view message);

private:
    friend class Scene;
    void Attach(std::unique_ptr<Component> component);
    void RefreshActiveInHierarchy(bool parent_active);
    void DetachFromParent();
    void AttachToParent(SceneObject* parent);
    void TouchHierarchy();

    Scene& scene_;
    std::string name_;
    SceneObject* parent_ = nullptr;
    std::vector<SceneObject*> children_;
    std::vector<std::unique_ptr<Component>> components_;
    Vec2 local_position_{};
    float local_rotation_ = 0.0f;
    Vec2 local_scale_{1.0f, 1.0f};
    bool active_self_ = true;
    bool active_in_hierarchy_ = true;
    bool pending_destroy_ = false;
    bool awakened_ = false;
    std::uint32_t hierarchy_version_ = 0;
    std::uint16_t kinds_ = 0;  // every kind its components marked
    PoseWatch pose_watch_;
};

}  // namespace platform
