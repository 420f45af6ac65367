// The projectile pool over the template pool.
#include "night/projectile_pool.h"

#include <algorithm>
#include <utility>

#include "night/cannon_projectile.h"
#include "night/castle_projectile.h"
#include "night/catapult_projectile.h"
#include "night/tower_projectile.h"

namespace nightwall {

// Hands the pool's name and templates to the template pool, and builds that template list from a
// library by gathering the matches of four root kinds into one name-sorted vector.
ProjectilePool::ProjectilePool(std::string name, std::vector<const platform::ObjectTemplate*> templates)
    : TemplatePool(std::move(name), std::move(templates)) {}

std::vector<const platform::ObjectTemplate*> ProjectilePool::TemplatesIn(const platform::TemplateLibrary& library) {
    std::vector<const platform::ObjectTemplate*> out;
    for (auto kind : {library.WithRoot<CastleProjectile>(), library.WithRoot<TowerProjectile>(),
                      library.WithRoot<CannonProjectile>(), library.WithRoot<CatapultProjectile>()})
        out.insert(out.end(), kind.begin(), kind.end());
    // The sort replaces the kind-by-kind order of the gathering; templates with equal names may
    // end up either way round.
    std::sort(out.begin(), out.end(), [](const auto* a, const auto* b) { return a->name < b->name; });
    return out;
}

}  // namespace nightwall
