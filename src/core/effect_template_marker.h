// Names the template a pooled effect was built from, so that whoever holds the effect can give it
// back to EffectParticlePool without knowing its template. Rule: set once, when the pool builds
// the instance; an effect without a marker did not come from a pool.
#pragma once

#include "platform/component.h"

namespace platform {
struct ObjectTemplate;
}

namespace nightwall {

class EffectTemplateMarker : public platform::Component {
public:
    /// The template the instance came from (`template` in the game's data; a C++ keyword).
    const platform::ObjectTemplate* template_ = nullptr;
};

}  // namespace nightwall
