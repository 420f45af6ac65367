// A component base with one instance found or made on demand: Instance adopts the one live T,
// resolves copies by destroying them all, and otherwise makes a fresh object for it. Used by the
// notch and safe-area helpers. Rule: the static pointer never outlives its component; once the
// adopted instance is freed, the next Instance looks again.
#pragma once

#include <string>
#include <vector>

#include "core/type_name.h"
#include "platform/component.h"
#include "platform/log.h"
#include "platform/scene.h"
#include "platform/scene_object.h"

namespace nightwall {

template <class T>
class Singleton : public platform::Component {
public:
    /// The one instance; null only without an active scene.
    static T* Instance() {
        if (instance) return instance;
        platform::Scene* scene = platform::Scene::Active();
        if (!scene) return nullptr;
        const std::vector<T*> found = scene->FindObjectsOfType<T>();
        if (found.size() == 1) {
            Adopt(found.front());
            found.front()->object().SetName(TypeName<T>());
            return instance;
        }
        if (found.size() > 1) {
            platform::Log::Error("Class " + TypeName<T>() +
                                 " exists multiple times in violation of singleton pattern. Destroying all copies");
            for (T* copy : found) scene->Destroy(&copy->object());
        }
        // The engine has one scene, so the new object needs no flag to survive scene loads.
        Adopt(scene->CreateObject(TypeName<T>())->template AddComponent<T>());
        return instance;
    }
    static void SetInstance(T* value) { Adopt(value); }

    /// Tests start each case from no instance.
    static void ResetStaticsForTest() { Adopt(nullptr); }

protected:
    ~Singleton() override {
        if (adopted == this) Adopt(nullptr);
    }

private:
    static void Adopt(T* value) {
        instance = value;
        adopted = value;
    }

    static inline T* instance = nullptr;
    // The same instance seen as this base, so that the base's destructor can recognise itself.
    static inline const Singleton* adopted = nullptr;
};

}  // namespace nightwall
