// The list pool's placement and search.
#include "core/object_pool.h"

#include "platform/log.h"
#include "platform/object_template.h"
#include "platform/scene.h"
#include "platform/scene_object.h"

namespace nightwall {

using platform::SceneObject;

SceneObject* ObjectPool::initOneMore() {
    if (!pooledObject) {
        platform::Log::Error("ObjectPool: missing pooledObject");
        return nullptr;
    }
    SceneObject* parent = nullptr;
    switch (initType) {
        case InitType::Root: break;
        case InitType::Sibling: parent = object().parent(); break;
        case InitType::Child: parent = &object(); break;
        case InitType::Custom:
            // A null parent is what Root passes on, so Custom without a parentTransform must stop
            // here or the instance would be placed as if Root had been chosen.
            if (!parentTransform) {
                platform::Log::Error("missing parenttransform within custom init type !!!");
                return nullptr;
            }
            parent = parentTransform;
            break;
        default: platform::Log::Error("whatttttttt !!!"); return nullptr;
    }
    return scene().Instantiate(*pooledObject, parent);
}

void ObjectPool::initPool() {
    pooledObjectLst.clear();
    // A negative pooledAmount cast straight to size_t would become a huge reservation, so it
    // counts as 0.
    pooledObjectLst.reserve(static_cast<std::size_t>(pooledAmount > 0 ? pooledAmount : 0));
    for (int i = 0; i < pooledAmount; ++i) {
        SceneObject* instance = initOneMore();
        // Failed copies are skipped, so the list never holds null but may end up shorter than
        // pooledAmount.
        if (!instance) continue;
        instance->SetActive(false);
        pooledObjectLst.push_back(instance);
    }
}

// Scans from the front of the list, so a caller that has not yet activated its instance gets the
// same one again on the next call.
SceneObject* ObjectPool::GetPooledObject() {
    // In use means switched on by its holder: activeSelf, whatever this pool's own activity.
    for (SceneObject* instance : pooledObjectLst)
        if (!instance->activeSelf() && !instance->IsPendingDestroy()) return instance;
    // Also reached with an empty list, so a growing pool works without initPool.
    if (!willGrow) return nullptr;
    SceneObject* instance = initOneMore();
    if (!instance) return nullptr;
    instance->SetActive(false);
    pooledObjectLst.push_back(instance);
    return instance;
}

}  // namespace nightwall
