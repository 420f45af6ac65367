// Small object templates built in code for the pool tests: a probe component to pool, and
// particle effects of a given duration.
#pragma once

#include <memory>
#include <string>

#include "platform/component.h"
#include "platform/object_template.h"
#include "platform/particle_system.h"
#include "platform/scene_object.h"

namespace nightwall::test {

/// Counts its lifecycle calls, so tests can see activation and destruction.
class Probe : public platform::Component {
public:
    int enables = 0;
    int disables = 0;

protected:
    void OnEnable() override { ++enables; }
    void OnDisable() override { ++disables; }
};

/// Adds a default-built T.
template <class T>
class PlainSpec : public platform::ComponentSpec {
public:
    platform::Component* AddTo(platform::SceneObject& object) const override { return object.AddComponent<T>(); }
};

template <class T>
platform::ObjectTemplate TemplateWith(std::string name) {
    platform::ObjectTemplate t;
    t.name = std::move(name);
    t.components.push_back(std::make_shared<PlainSpec<T>>());
    return t;
}

inline platform::ObjectTemplate EffectTemplate(std::string name, float duration) {
    platform::ObjectTemplate t;
    t.name = std::move(name);
    platform::ParticleSystemConfig config;
    config.duration = duration;
    using EffectPart = platform::ConfiguredSpec<platform::ParticleSystem, platform::ParticleSystemConfig>;
    t.components.push_back(std::make_shared<EffectPart>(config));
    return t;
}

}  // namespace nightwall::test
