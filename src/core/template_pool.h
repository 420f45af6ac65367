// A pool of scene objects keyed by the object template they were built from: board items,
// dragons, projectiles and effects are taken from here and given back, never created and
// destroyed per use. Rule: once a template's queue has grown to the most instances ever idle at
// once, Request and Return allocate nothing; idle instances wait, inactive, under the pool's root.
//
// The pool outlives scenes (it is content, like the templates it holds). When its root or the
// parent it hangs under is destroyed with its scene, the pool forgets them and the idle instances
// that went with them, and builds a fresh root on next use.
#pragma once

#include <algorithm>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "core/destroy_watcher.h"
#include "core/type_name.h"
#include "platform/component.h"
#include "platform/log.h"
#include "platform/object_template.h"
#include "platform/scene.h"
#include "platform/scene_object.h"

namespace nightwall {

template <class T>
class TemplatePool {
public:
    /// Idle instances of one template: those given back, oldest first (a ring that only grows),
    /// and behind them those made in advance and never used, in the order they were made. A
    /// pooled object keeps what its last use left on it (a cannon its facing), so an instance made
    /// in advance is handed out only where a new one would otherwise have been made: a prewarm
    /// never changes which instance a request gets.
    class IdleQueue {
    public:
        void Push(T* item) {
            if (count_ == ring_.size()) Grow();
            ring_[(head_ + count_) % ring_.size()] = item;
            ++count_;
        }
        /// The ring makes room at once for every instance made in advance, so giving them back
        /// later never grows it.
        void PushUnused(T* item) {
            unused_.push_back(item);
            if (ring_.size() < unused_.size()) Grow(unused_.size());
        }
        /// The oldest instance given back, else the first one made in advance; null when there
        /// is none.
        T* Pop() {
            if (count_ == 0) {
                if (next_unused_ == unused_.size()) return nullptr;
                return unused_[next_unused_++];
            }
            T* item = ring_[head_];
            head_ = (head_ + 1) % ring_.size();
            --count_;
            return item;
        }
        int Count() const { return static_cast<int>(count_ + unused_.size() - next_unused_); }
        bool Empty() const { return Count() == 0; }

    private:
        void Grow(std::size_t at_least = 0) {
            std::vector<T*> bigger(std::max({std::size_t{4}, ring_.size() * 2, at_least}));
            for (std::size_t i = 0; i < count_; ++i) bigger[i] = ring_[(head_ + i) % ring_.size()];
            ring_.swap(bigger);
            head_ = 0;
        }
        std::vector<T*> ring_;
        std::size_t head_ = 0;
        std::size_t count_ = 0;
        std::vector<T*> unused_;
        std::size_t next_unused_ = 0;
    };

    struct PoolEntry {
        const platform::ObjectTemplate* tmpl;
        IdleQueue idle;
    };
    /// Template → idle queue. Pools hold a handful of templates, so a list beats a hash here.
    using PoolDictionary = std::vector<PoolEntry>;

    /// `name` names the pool and its root object; `templates` are the ones it serves.
    TemplatePool(std::string name, std::vector<const platform::ObjectTemplate*> templates)
        : _name(std::move(name)), _templates(std::move(templates)) {}
    virtual ~TemplatePool() {
        Recycle();
        WatchParent(nullptr);
    }
    TemplatePool(const TemplatePool&) = delete;
    TemplatePool& operator=(const TemplatePool&) = delete;

    const std::string& name() const { return _name; }
    const std::vector<const platform::ObjectTemplate*>& templates() const { return _templates; }
    bool HasBeenPrewarmed() const { return _has_been_prewarmed; }

    /// Built with an empty queue per distinct template whenever it is missing or empty.
    PoolDictionary& pool_dic() {
        DropLostObjects();
        if (_pool_dic.empty()) BuildDictionary();
        return _pool_dic;
    }

    /// The object idle instances wait under, named after the pool; null without any scene.
    platform::SceneObject* PoolRoot() {
        DropLostObjects();
        if (!_pool_root) CreateRoot();
        return _pool_root;
    }

    /// Hangs the root under `t` (null: the scene root).
    void SetParent(platform::SceneObject* t) {
        if (t && t->IsPendingDestroy()) t = nullptr;
        if (t != _parent) WatchParent(t);
        // An object cannot hang under a parent of another scene: start a fresh root there.
        if (_pool_root && t && &t->scene() != &_pool_root->scene()) Recycle();
        if (platform::SceneObject* root = PoolRoot()) root->SetParent(t);
    }

    /// Puts `count` new idle instances of each template into its queue, once.
    void Prewarm(int count) {
        if (_has_been_prewarmed) {
            platform::Log::Warning("Pool " + _name + " has already been prewarmed.");
            return;
        }
        PoolDictionary& dic = pool_dic();
        for (PoolEntry& entry : dic)
            for (int i = 0; i < count; ++i)
                if (T* item = Create(entry.tmpl)) entry.idle.PushUnused(item);
        _has_been_prewarmed = true;
    }

    /// Puts `count` new idle instances of `tmpl` into its queue: for pools whose templates peak
    /// at different counts. Counts as the pool's prewarm.
    void PrewarmTemplate(const platform::ObjectTemplate* tmpl, int count) {
        PoolEntry* entry = FindEntry(tmpl);
        if (!entry) return;
        for (int i = 0; i < count; ++i)
            if (T* item = Create(tmpl)) entry->idle.PushUnused(item);
        _has_been_prewarmed = true;
    }

    /// A new inactive instance of `tmpl` under the root; null when it cannot be built.
    virtual T* Create(const platform::ObjectTemplate* tmpl) {
        platform::SceneObject* root = PoolRoot();
        if (!tmpl || !root) return nullptr;
        platform::SceneObject* object = root->scene().Instantiate(*tmpl, root);
        T* item = object->GetComponent<T>();
        if (!item) {
            platform::Log::Error("Pool " + _name + ": template " + tmpl->name + " has no " + TypeName<T>());
            root->scene().Destroy(object);
            return nullptr;
        }
        object->SetActive(false);
        return item;
    }

    /// An active instance of `tmpl`: the oldest one given back, else one made in advance, else a
    /// new one. Null for a template that is not one of the pool's.
    T* Request(const platform::ObjectTemplate* tmpl) {
        PoolEntry* entry = FindEntry(tmpl);
        if (!entry) return nullptr;
        T* item = entry->idle.Empty() ? Create(tmpl) : entry->idle.Pop();
        if (item) item->object().SetActive(true);
        return item;
    }

    /// Takes `item` back as an idle instance of `tmpl`; destroys it when `tmpl` is not one of the
    /// pool's.
    void Return(const platform::ObjectTemplate* tmpl, T* item) {
        if (!item || item->object().IsPendingDestroy()) return;
        platform::SceneObject& object = item->object();
        PoolEntry* entry = FindEntry(tmpl);
        platform::SceneObject* root = entry ? PoolRoot() : nullptr;
        if (!root || &root->scene() != &object.scene()) {
            object.scene().Destroy(&object);
            return;
        }
        object.SetParent(root);
        object.SetActive(false);
        entry->idle.Push(item);
    }

    /// Drops every idle instance with the root; instances handed out stay with their holders.
    void Recycle() {
        _has_been_prewarmed = false;
        _pool_dic.clear();
        if (!_pool_root) return;
        _root_watch->Disarm();
        _pool_root->scene().Destroy(_pool_root);
        _pool_root = nullptr;
        _root_watch = nullptr;
    }

    /// Idle instances of `tmpl` (0 for a template that is not one of the pool's).
    int IdleCount(const platform::ObjectTemplate* tmpl) {
        const PoolEntry* entry = FindEntry(tmpl);
        return entry ? entry->idle.Count() : 0;
    }

protected:
    PoolEntry* FindEntry(const platform::ObjectTemplate* tmpl) {
        if (!tmpl) return nullptr;
        for (PoolEntry& entry : pool_dic())
            if (entry.tmpl == tmpl) return &entry;
        return nullptr;
    }

private:
    void BuildDictionary() {
        for (const platform::ObjectTemplate* tmpl : _templates) {
            if (!tmpl) continue;
            const bool seen = std::any_of(_pool_dic.begin(), _pool_dic.end(),
                                          [tmpl](const PoolEntry& e) { return e.tmpl == tmpl; });
            if (!seen) _pool_dic.push_back({tmpl, IdleQueue{}});
        }
    }

    void CreateRoot() {
        platform::Scene* scene = _parent ? &_parent->scene() : platform::Scene::Active();
        if (!scene) {
            platform::Log::Error("Pool " + _name + " has no scene for its root");
            return;
        }
        _pool_root = scene->CreateObject(_name, _parent);
        _root_watch = _pool_root->AddComponent<DestroyWatcher>([this] { ForgetRoot(); });
    }

    // The root (and every idle instance under it) was freed with its scene or its parent.
    void ForgetRoot() {
        _pool_root = nullptr;
        _root_watch = nullptr;
        _pool_dic.clear();
        _has_been_prewarmed = false;
    }

    // Objects destroyed this frame are freed only at its end: stop using them now.
    void DropLostObjects() {
        if (_parent && _parent->IsPendingDestroy()) WatchParent(nullptr);
        if (_pool_root && _pool_root->IsPendingDestroy()) {
            _root_watch->Disarm();
            ForgetRoot();
        }
    }

    void WatchParent(platform::SceneObject* parent) {
        if (_parent_watch) _parent_watch->Disarm();
        _parent = parent;
        _parent_watch = nullptr;
        if (_parent)
            _parent_watch = _parent->AddComponent<DestroyWatcher>([this] {
                _parent = nullptr;
                _parent_watch = nullptr;
            });
    }

    std::string _name;
    std::vector<const platform::ObjectTemplate*> _templates;
    PoolDictionary _pool_dic;
    bool _has_been_prewarmed = false;
    platform::SceneObject* _pool_root = nullptr;
    platform::SceneObject* _parent = nullptr;
    DestroyWatcher* _root_watch = nullptr;
    DestroyWatcher* _parent_watch = nullptr;
};

}  // namespace nightwall
