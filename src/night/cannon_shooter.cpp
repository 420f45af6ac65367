// The cannon's facing and its authored fields.
#include "night/cannon_shooter.h"

#include "platform/object_template.h"
#include "platform/scene_object.h"

namespace nightwall {

void CannonShooter::Awake() { SetShootDir(shootDir); }

// A saved facing comes from the player's file; a stray value must not stretch or hide the sprite.
void CannonShooter::SetShootDir(int dir) {
    if (dir == 0) return;
    shootDir = dir > 0 ? 1 : -1;
    object().SetLocalScale({static_cast<float>(shootDir), 1.0f});
}

void CannonShooter::RegisterType() {
    using platform::FieldReader;
    platform::ComponentRegistry::Register(
        "CannonShooter", [](const FieldReader& r) -> std::unique_ptr<platform::ComponentSpec> {
            CannonShooterConfig c;
            c.shoot_dir = r.Int("shoot_dir", 1);
            if (c.shoot_dir != 1 && c.shoot_dir != -1) r.Fail("shoot_dir", "must be 1 or -1");
            return std::make_unique<platform::ConfiguredSpec<CannonShooter, CannonShooterConfig>>(c);
        });
}

}  // namespace nightwall
