// Parts by name.
#include "ui/ui_part.h"

#include "platform/ui_text.h"

namespace nightwall {

// Searches a screen's object tree by name for the setters below. All direct children are compared
// before any is searched deeper, so a direct child wins over an equally named object nested in an
// earlier sibling.
platform::SceneObject* FindPart(const platform::SceneObject& root, std::string_view name) {
    for (platform::SceneObject* child : root.children())
        if (child->name() == name) return child;
    for (platform::SceneObject* child : root.children())
        if (platform::SceneObject* found = FindPart(*child, name)) return found;
    return nullptr;
}

void SetPartText(const platform::SceneObject& root, std::string_view name, std::string text) {
    if (auto* t = PartOf<platform::UiText>(root, name)) t->SetText(std::move(text));
}

void SetPartActive(const platform::SceneObject& root, std::string_view name, bool active) {
    if (platform::SceneObject* part = FindPart(root, name)) part->SetActive(active);
}

}  // namespace nightwall
