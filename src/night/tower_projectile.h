// A board tower's bolt: the homing flight, begun 0.46 world units out towards the dragon (half
// the castle arrow's offset: a board tower is a small item on one cell).
// Rule: the start offset is all that sets it apart from the castle's arrow.
#pragma once

#include "night/homing_projectile.h"

namespace nightwall {

class TowerProjectile : public HomingProjectile {
public:
    static constexpr float kStartOffset = 0.46f;
    TowerProjectile() : HomingProjectile(kStartOffset) {}

    void Configure(const ProjectileConfig& config) { ProjectileBase::Configure(config); }
    /// Registers the "TowerProjectile" template fields: attack, velocity, hit_eff.
    static void RegisterType();
};

}  // namespace nightwall
