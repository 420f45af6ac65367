// The tower projectile's authored fields.
#include "night/tower_projectile.h"

#include "platform/object_template.h"

namespace nightwall {

// Registers the component under its template name, with a factory that reads the shared projectile
// fields and stores them in the spec it returns.
void TowerProjectile::RegisterType() {
    using platform::FieldReader;
    platform::ComponentRegistry::Register(
        "TowerProjectile", [](const FieldReader& r) -> std::unique_ptr<platform::ComponentSpec> {
            return std::make_unique<platform::ConfiguredSpec<TowerProjectile, ProjectileConfig>>(ReadConfig(r));
        });
}

}  // namespace nightwall
