// The game's one component singleton: the first T created becomes the instance, and the lifecycle
// hooks run once per process. Its trace lines (PrintLog, PrintWarn, PrintError) are written only
// when the object's PrintTrace is set. Two ways to look it up:
// - FindOrMake (process-wide managers): Instance finds the live T or makes an object for one; a
//   later copy is switched off; once the adopted instance has been destroyed, Instance stays null
//   for the rest of the process (IsDestroyed), as when the game shuts down.
// - AdoptedOnly (the run driver, the tutorial, the window and popup managers, which live in the
//   scene that holds them): Instance is the adopted T or null, never made on demand; a later copy
//   destroys its own object (the first stays in charge); a T created after the instance was
//   destroyed is adopted in its turn.
// Rule: the static pointer never outlives its component.
#pragma once

#include <algorithm>
#include <cctype>
#include <string>
#include <string_view>

#include "core/indexed_format.h"
#include "core/type_name.h"
#include "platform/component.h"
#include "platform/log.h"
#include "platform/scene.h"
#include "platform/scene_object.h"
#include "platform/time.h"

namespace nightwall {

/// How Instance finds the singleton when none is adopted yet (see above).
enum class SingletonLookup { FindOrMake, AdoptedOnly };

template <class T, SingletonLookup Lookup = SingletonLookup::FindOrMake>
class ComponentSingleton : public platform::Component {
public:
    /// FindOrMake: the adopted one, else the first live T, else a new object for one; null once
    /// the instance has been destroyed, or without an active scene. AdoptedOnly: the adopted
    /// one or null.
    static T* Instance() {
        if (_instance || Lookup == SingletonLookup::AdoptedOnly) return _instance;
        if (IsDestroyed()) return nullptr;
        platform::Scene* scene = platform::Scene::Active();
        if (!scene) return nullptr;
        for (T* candidate : scene->FindObjectsOfType<T>())
            if (!static_cast<ComponentSingleton*>(candidate)->repeated_) {
                Adopt(candidate);
                return _instance;
            }
        // The engine has one scene, so the new object needs no flag to survive scene loads.
        T* made = scene->CreateObject("__" + TypeName<T>() + " (Singleton)")->template AddComponent<T>();
        Adopt(made);
        return _instance;
    }

    static bool IsAwakened() { return _is_awakened; }
    static bool IsStarted() { return _is_started; }
    static bool IsDestroyed() { return _is_destroyed; }

    /// Tests start each case as a fresh process would.
    static void ResetStaticsForTest() {
        Adopt(nullptr);
        _is_awakened = _is_started = _is_destroyed = false;
    }

    /// Enables this object's trace lines (set in the editor).
    bool PrintTrace = false;

    // All three write one ordinary log line: "<b>[frame][TYPE] text </b>".
    template <class... Args>
    void PrintLog(std::string_view str, const Args&... args) const {
        Trace(str, args...);
    }
    template <class... Args>
    void PrintWarn(std::string_view str, const Args&... args) const {
        Trace(str, args...);
    }
    template <class... Args>
    void PrintError(std::string_view str, const Args&... args) const {
        Trace(str, args...);
    }

protected:
    ~ComponentSingleton() override {
        if (_adopted == this) Adopt(nullptr);
    }

    void Awake() override {
        if (!_instance) {
            Adopt(static_cast<T*>(this));
        } else if (_adopted != this) {
            PrintWarn("{0} already has an instance; the copy on {1} is repeated", TypeName<T>(), object().name());
            NotifyInstanceRepeated();
            return;
        }
        if (_is_awakened) return;
        PrintLog("{0} awakened on {1}", TypeName<T>(), object().name());
        SingletonAwakened();
        _is_awakened = true;
    }

    void Start() override {
        if (_is_started) return;
        PrintLog("{0} started on {1}", TypeName<T>(), object().name());
        SingletonStarted();
        _is_started = true;
    }

    void OnDestroy() override {
        if (_adopted != this) return;
        _is_destroyed = true;
        PrintLog("{0} destroyed on {1}", TypeName<T>(), object().name());
        SingletonDestroyed();
        Adopt(nullptr);
    }

    virtual void SingletonAwakened() {}
    virtual void SingletonStarted() {}
    virtual void SingletonDestroyed() {}
    /// A second T was created. FindOrMake: its component is switched off for good (the engine
    /// cannot remove one component from an object) and is never taken as the instance.
    /// AdoptedOnly: its object is destroyed.
    virtual void NotifyInstanceRepeated() {
        repeated_ = true;
        if (Lookup == SingletonLookup::AdoptedOnly) {
            scene().Destroy(&object());
            return;
        }
        SetEnabled(false);
    }

private:
    template <class... Args>
    void Trace(std::string_view str, const Args&... args) const {
        if (!PrintTrace) return;
        std::string type = TypeName<T>();
        std::transform(type.begin(), type.end(), type.begin(),
                       [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
        const std::string text = IndexedFormatOf(str, args...);
        platform::Log::Info(IndexedFormatOf("<b>[{0}][{1}] {2} </b>", time().frameCount(), type, text));
    }

    static void Adopt(T* value) {
        _instance = value;
        _adopted = value;
    }

    bool repeated_ = false;

    static inline T* _instance = nullptr;
    // The same instance seen as this base, so that the base's destructor can recognise itself.
    static inline const ComponentSingleton* _adopted = nullptr;
    static inline bool _is_awakened = false;
    static inline bool _is_started = false;
    static inline bool _is_destroyed = false;
};

}  // namespace nightwall
