// What every projectile shares: the launch with or without a target, the mark at launch, the hit
// and the single give-back, and the projectile without a way back.
#include "night/projectile_base.h"

#include <gtest/gtest.h>

#include <functional>

#include "data/log_capture.h"
#include "night/cannon_projectile.h"
#include "night/castle_projectile.h"
#include "night/catapult_projectile.h"
#include "night/tower_projectile.h"
#include "night_fixture.h"

namespace nightwall::night_test {
namespace {

// The fixture's name hides the game class inside this namespace, which is why the class is written
// with its full ::nightwall:: qualification below. The target starts with 6 health, the figure the
// mark and damage checks count from.
struct ProjectileBase : NightFixture {
    Dragon* target = MakeTarget({0, 3});
};

TEST_F(ProjectileBase, LaunchedWithoutATargetItIsGivenBackAtOnce) {
    // The projectile comes from a function, so it is created inside the loop, after the shared
    // counter has been reset for its case.
    struct Case {
        const char* kind;
        std::function<::nightwall::ProjectileBase*()> make;
    };
    const Case cases[] = {
        {"castle arrow", [this] { return MakeProjectile<CastleProjectile>(); }},
        {"tower bolt", [this] { return MakeProjectile<TowerProjectile>(); }},
        {"cannon ball", [this] { return MakeProjectile<CannonProjectile>(); }},
        {"catapult stone",
         [this] {
             auto* stone = MakeProjectile<CatapultProjectile>();
             // A stone carries a search for dragons besides the target passed at launch. This one
             // finds none, so the stone has no target from either source.
             stone->SetCatapultSearch(1, -6, 5, [](Vec2) -> Dragon* { return nullptr; });
             return stone;
         }},
    };
    for (const Case& c : cases) {
        recycled = 0;
        ::nightwall::ProjectileBase* p = c.make();
        p->StartShoot(nullptr, {0, 0}, {0, 0.02f});
        EXPECT_EQ(recycled, 1) << c.kind;
        EXPECT_FALSE(p->IsShooting()) << c.kind;
        // A frame after the give-back must leave the count at 1; a second give-back would hand the
        // same projectile out twice.
        p->CheckUpdate(kFrame);
        EXPECT_EQ(recycled, 1) << c.kind << ": nothing more happens";
    }
}

TEST_F(ProjectileBase, TheMarkIsMadeAtLaunchAndStaysIfTheShotNeverLands) {
    // With attack 2 the launch lowers the marked health from 6 to 4, while the real health waits
    // for the hit.
    auto* arrow = MakeProjectile<CastleProjectile>(2);
    arrow->StartShoot(target, {0, 0}, {0, -0.02f});
    EXPECT_TRUE(arrow->IsShooting());
    EXPECT_EQ(arrow->MarkedEnemy(), target);
    EXPECT_EQ(target->MarkHp(), 4);
    EXPECT_EQ(target->Hp(), 6) << "nothing has landed yet";

    // Giving the arrow back does not undo its mark: the marked health stays at 4, although no
    // damage was done.
    arrow->Recycle();  // the night ended with the arrow in the air
    EXPECT_EQ(target->MarkHp(), 4);
    EXPECT_EQ(recycled, 1);
}

TEST_F(ProjectileBase, AHitDamagesAndPushesTheTargetAndGivesTheProjectileBackOnce) {
    // The base class is used directly, and the hit is called by hand, so no flight path of a
    // particular kind plays a part. Attack 3 takes the health from 6 to 3.
    auto* p = MakeProjectile<::nightwall::ProjectileBase>(3);
    p->StartShoot(target, {0, 0}, {0.02f, 0});
    p->ShootedEnemy();
    EXPECT_EQ(target->Hp(), 3);
    // The push is the third launch argument, held by the projectile until the hit passes it to the
    // dragon.
    EXPECT_EQ(target->HitSave(), (Vec2{0.02f, 0}));
    EXPECT_FALSE(p->IsShooting());
    EXPECT_EQ(recycled, 1);
    EXPECT_FALSE(p->HasRecycleAction()) << "the action is forgotten once run";
}

TEST_F(ProjectileBase, WithoutAWayBackItDestroysItselfAndSaysSo) {
    auto* p = MakeProjectile<::nightwall::ProjectileBase>();
    p->object().SetName("CastleArrow_1");
    // The fixture's projectiles come with a counting action; it is removed here to reach the
    // branch that destroys the object. The name set above is what the error message begins with.
    p->SetRecycleAction(nullptr);
    testing::LogCapture log;
    p->Recycle();
    EXPECT_TRUE(log.Has(platform::LogLevel::Error, "CastleArrow_1 Recycle But No Return Action "));
    EXPECT_TRUE(p->object().IsPendingDestroy());
}

TEST_F(ProjectileBase, FlightTimeCountsOnlyWhileInFlight) {
    auto* p = MakeProjectile<::nightwall::ProjectileBase>();
    // Time before the launch must not be added: if it were, the two quarter seconds below would
    // read 1.0 and not 0.5.
    p->CheckUpdate(0.5f);
    EXPECT_EQ(p->FlySpend(), 0.0f);
    p->StartShoot(target, {0, 0}, {});
    p->CheckUpdate(0.25f);
    p->CheckUpdate(0.25f);
    EXPECT_FLOAT_EQ(p->FlySpend(), 0.5f);
    p->StartShoot(target, {0, 0}, {});
    EXPECT_EQ(p->FlySpend(), 0.0f) << "a new launch starts a new flight";
}

}  // namespace
}  // namespace nightwall::night_test
