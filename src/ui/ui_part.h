// Finding the authored parts of a screen by their object names, at any depth below its root.
// Rule: the first match depth first wins, so part names are unique within one screen's layout;
// a missing part is null and the screen skips what it would have done with it.
#pragma once

#include <string>
#include <string_view>

#include "platform/scene_object.h"

namespace nightwall {

/// The object of that name at or below `root` (itself excluded), inactive ones included.
platform::SceneObject* FindPart(const platform::SceneObject& root, std::string_view name);

/// The first T on the named part or below it.
template <class T>
T* PartOf(const platform::SceneObject& root, std::string_view name) {
    platform::SceneObject* part = name.empty() ? nullptr : FindPart(root, name);
    return part ? part->GetComponentInChildren<T>(true) : nullptr;
}

/// Sets the UiText on the named part (or below it); nothing when there is none.
void SetPartText(const platform::SceneObject& root, std::string_view name, std::string text);
/// Activates or deactivates the named part.
void SetPartActive(const platform::SceneObject& root, std::string_view name, bool active);

}  // namespace nightwall
