// The projectile pool: its own templates only, reuse of returned projectiles, and the templates it
// is built over.
#include "night/projectile_pool.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "night/cannon_projectile.h"
#include "night/castle_projectile.h"
#include "night/catapult_projectile.h"
#include "night/tower_projectile.h"
#include "night_fixture.h"
#include "platform/sprite_renderer.h"

namespace nightwall::night_test {
namespace {

// The templates are declared before the pool because it is built from their addresses, and members
// are destroyed in reverse order, so they also outlive it. The third template is deliberately left
// out of the pool's list.
struct ProjectilePool : NightFixture {
    platform::ObjectTemplate arrow = ProjectileTemplate<CastleProjectile>("CastleArrow_1");
    platform::ObjectTemplate ball = ProjectileTemplate<CannonProjectile>("CannonBall");
    platform::ObjectTemplate foreign = ProjectileTemplate<TowerProjectile>("NotInThePool");
    ::nightwall::ProjectilePool pool{"ProjectilePool", {&arrow, &ball}};
};

TEST_F(ProjectilePool, ServesItsTemplatesAndReusesWhatCameBack) {
    ::nightwall::ProjectileBase* a = pool.Request(&arrow);
    ASSERT_NE(a, nullptr);
    EXPECT_NE(dynamic_cast<CastleProjectile*>(a), nullptr);
    EXPECT_TRUE(a->object().activeSelf());
    // The caller names the template again when giving a projectile back, and that decides which
    // idle ones it joins. The object is switched off, not destroyed, so the next request for that
    // template can hand out the same pointer.
    pool.Return(&arrow, a);
    EXPECT_FALSE(a->object().activeSelf());
    EXPECT_EQ(pool.Request(&arrow), a);
    // A dynamic_cast of null gives null, so this one check fails both when nothing is served and
    // when the kind is wrong.
    EXPECT_NE(dynamic_cast<CannonProjectile*>(pool.Request(&ball)), nullptr);
}

TEST_F(ProjectilePool, AnotherTemplateIsNeitherServedNorKept) {
    EXPECT_EQ(pool.Request(&foreign), nullptr);
    ::nightwall::ProjectileBase* a = pool.Request(&arrow);
    // The projectile itself came from this pool, but the template named on return decides: an
    // unknown one has no place to keep it, so it is destroyed. Destruction is deferred, which lets
    // the next line still read the object.
    pool.Return(&foreign, a);
    EXPECT_TRUE(a->object().IsPendingDestroy());
}

TEST_F(ProjectilePool, IsBuiltOverEveryTemplateCarryingAProjectileInNameOrder) {
    platform::TemplateLibrary library;
    // Added out of name order, so the sorted result cannot come from the order of insertion.
    library.Add(ProjectileTemplate<TowerProjectile>("TowerBolt"));
    library.Add(ProjectileTemplate<CatapultProjectile>("CatapultStone"));
    library.Add(ProjectileTemplate<CastleProjectile>("CastleArrow_0"));
    library.Add(ProjectileTemplate<CannonProjectile>("CannonBall"));
    platform::ObjectTemplate sprite;
    // This template has a sprite and no projectile, so it must be left out. Its name would sort
    // before CannonBall, so a missing filter would show as an extra first entry.
    sprite.name = "ArrowHit_effect";
    using SpriteSpec = platform::ConfiguredSpec<platform::SpriteRenderer, platform::SpriteRendererConfig>;
    sprite.components.push_back(std::make_shared<SpriteSpec>(platform::SpriteRendererConfig{}));
    library.Add(std::move(sprite));
    std::vector<std::string> names;
    for (const auto* t : ::nightwall::ProjectilePool::TemplatesIn(library)) names.push_back(t->name);
    EXPECT_EQ(names, (std::vector<std::string>{"CannonBall", "CastleArrow_0", "CatapultStone", "TowerBolt"}));
}

}  // namespace
}  // namespace nightwall::night_test
