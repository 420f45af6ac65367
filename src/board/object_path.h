// Finding an authored object inside a template's tree by its path of child names ("Body/Shadow";
// "" or "." is the object itself). Templates name their parts this way instead of holding
// pointers, since a pointer means nothing until the tree is built.
#pragma once

#include <string_view>

#include "platform/scene_object.h"

namespace nightwall {

/// The object at `path` below `root`, or null when a step of the path has no such child.
inline platform::SceneObject* FindObjectByPath(platform::SceneObject& root, std::string_view path) {
    if (path.empty() || path == ".") return &root;
    platform::SceneObject* at = &root;
    while (at && !path.empty()) {
        const std::size_t slash = path.find('/');
        at = at->FindChild(path.substr(0, slash));
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return at;
}

/// The first component T on the object at `path`, or null.
template <class T>
T* FindComponentByPath(platform::SceneObject& root, std::string_view path) {
    platform::SceneObject* at = FindObjectByPath(root, path);
    return at ? at->GetComponent<T>() : nullptr;
}

}  // namespace nightwall
