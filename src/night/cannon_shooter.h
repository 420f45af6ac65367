// A cannon on the board: by day only its facing matters (the player turns it with a tap, and the
// saved run keeps it); its night shooting is added with the rest of the shooters.
// Rule: the facing is always +1 (right) or -1 (left), and the sprite shows it through the
// object's horizontal scale.
#pragma once

#include <memory>

#include "platform/component.h"

namespace nightwall {

struct CannonShooterConfig {
    int shoot_dir = 1;
};

class CannonShooter : public platform::Component {
public:
    /// +1 facing right, -1 facing left.
    int ShootDir() const { return shootDir; }
    /// Stores the facing and flips the sprite to match (local scale (dir, 1, 1)). Any positive
    /// value faces right and any negative one left; 0 names no facing and changes nothing.
    void SetShootDir(int dir);
    /// A tap by day: the cannon turns to fire the other way.
    void TapToReverse() { SetShootDir(-shootDir); }

    void Configure(const CannonShooterConfig& config) { shootDir = config.shoot_dir; }
    /// Registers the "CannonShooter" template fields: shoot_dir (1 or -1, default 1).
    static void RegisterType();

protected:
    void Awake() override;

private:
    int shootDir = 1;
};

}  // namespace nightwall
