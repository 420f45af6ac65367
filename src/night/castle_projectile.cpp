// The castle projectile's authored fields.
#include "night/castle_projectile.h"

#include "platform/object_template.h"

namespace nightwall {

// Registers the projectile's template, whose fields are read through the shared ReadConfig; the
// flight itself comes from the homing base class.
void CastleProjectile::RegisterType() {
    using platform::FieldReader;
    platform::ComponentRegistry::Register(
        "CastleProjectile", [](const FieldReader& r) -> std::unique_ptr<platform::ComponentSpec> {
            return std::make_unique<platform::ConfiguredSpec<CastleProjectile, ProjectileConfig>>(ReadConfig(r));
        });
}

}  // namespace nightwall
