// The pool of projectiles: one idle queue per projectile template, so that a night of shots
// creates no scene objects once the queues have grown to the most projectiles ever in flight.
// Rule: only the pool's own templates are served; a request for another yields none and a
// projectile returned for another is destroyed.
#pragma once

#include <string>
#include <vector>

#include "core/template_pool.h"
#include "night/projectile_base.h"

namespace nightwall {

class ProjectilePool : public TemplatePool<ProjectileBase> {
public:
    /// `templates`: every template whose root carries one of the projectile kinds.
    ProjectilePool(std::string name, std::vector<const platform::ObjectTemplate*> templates);

    /// Every template of `library` whose root carries one of the four projectile kinds, in name
    /// order: the templates the game's projectile pool serves.
    static std::vector<const platform::ObjectTemplate*> TemplatesIn(const platform::TemplateLibrary& library);
};

}  // namespace nightwall
