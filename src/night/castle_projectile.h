// A castle tower's arrow: the homing flight, begun 0.92 world units out from the tower towards
// the dragon, so that it leaves from the tower's window rather than from its middle.
// Rule: the start offset is all that sets it apart from the tower's bolt.
#pragma once

#include "night/homing_projectile.h"

namespace nightwall {

class CastleProjectile : public HomingProjectile {
public:
    static constexpr float kStartOffset = 0.92f;
    CastleProjectile() : HomingProjectile(kStartOffset) {}

    void Configure(const ProjectileConfig& config) { ProjectileBase::Configure(config); }
    /// Registers the "CastleProjectile" template fields: attack, velocity, hit_eff.
    static void RegisterType();
};

}  // namespace nightwall
