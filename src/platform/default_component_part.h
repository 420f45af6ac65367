// The template part of a component that has no authored fields: it adds a default-built T.
#pragma once

#include <typeinfo>

#include "platform/object_template.h"
#include "platform/scene_object.h"

namespace platform {

template <class T>
class DefaultComponentPart : public ComponentSpec {
public:
    Component* AddTo(SceneObject& object) const override { return object.AddComponent<T>(); }
    const std::type_info& ComponentType() const override { return typeid(T); }
};

/// Registers `type` as a component without fields.
template <class T>
void RegisterDefaultComponent(const std::string& type) {
    ComponentRegistry::Register(type, [](const FieldReader&) -> std::unique_ptr<ComponentSpec> {
        return std::make_unique<DefaultComponentPart<T>>();
    });
}

}  // namespace platform
