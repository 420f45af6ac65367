// A simple list pool component: a fixed batch of inactive copies of one template, handed out by
// looking for one that is not in use (inactive). Self-contained: nothing else in the game calls
// it. Rule: the pool never activates what it hands out; the caller does, and deactivating the
// object is how it is given back.
#pragma once

#include <vector>

#include "platform/component.h"

namespace platform {
class SceneObject;
struct ObjectTemplate;
}  // namespace platform

namespace nightwall {

/// Where new instances hang.
enum class InitType : int {
    Root = 0,     // the scene root
    Sibling = 1,  // this component's parent
    Child = 2,    // this component's object
    Custom = 3,   // parentTransform
};

class ObjectPool : public platform::Component {
public:
    const platform::ObjectTemplate* pooledObject = nullptr;
    platform::SceneObject* parentTransform = nullptr;
    int pooledAmount = 10;
    bool willGrow = true;
    InitType initType = InitType::Child;
    std::vector<platform::SceneObject*> pooledObjectLst;

    /// A new instance where initType says; null (with an error line) when it cannot be placed.
    platform::SceneObject* initOneMore();
    /// A new list of pooledAmount deactivated instances.
    void initPool();
    /// The first instance not in use; a new one when all are and willGrow; else null.
    platform::SceneObject* GetPooledObject();
};

}  // namespace nightwall
