// The catapult: throws up or down its column by where its target is, from the matching launch
// point and with the matching animations, hands each stone its search, and forgets the search
// when its cycle ends, so a stone still flying can no longer find a new dragon.
#include <gtest/gtest.h>

#include "data/application_model.h"
#include "night/catapult_projectile.h"
#include "night/catapult_shooter.h"
#include "night_shooter_fixture.h"
#include "platform/animator.h"
#include "platform/particle_system.h"

namespace nightwall::night_test {
namespace {

// Runs an authored catapult in a scene and watches the stone it throws. Authored places the object
// and gives it a search, StartShoot picks the side and launches the stone, and stepping the scene
// takes the cycle through Reload back to Init. The stone finds its next dragon through the
// catapult, so the search must be set before the throw and lasts until the cycle ends or
// ResetStatus is called. searches counts the requests that get as far as the fixture, which tells
// a question answered with null from one that was not passed on.
struct CatapultShooter : testing::NightShooterScene {
    static constexpr platform::Vec2 kAt{-1.5f, 0.5f};  // cell (2, 4)
    int searches = 0;
    EnemyBase* next_target = nullptr;

    ::nightwall::CatapultShooter* Authored() {
        platform::SceneObject* o = Make("Item_1_1");
        o->SetPosition(kAt);
        auto* c = o->GetComponent<::nightwall::CatapultShooter>();
        // Answers for column 2 alone, so a catapult that passed on another column number would get
        // null even with next_target set.
        c->SetFinidEnemyFunc(2, -5.5f, 5.5f, [this](int x, platform::Vec2) {
            ++searches;
            return x == 2 ? next_target : nullptr;
        });
        return c;
    }
    static platform::Animator* Anim(::nightwall::CatapultShooter* c) {
        return c->object().GetComponent<platform::Animator>();
    }
};

TEST_F(CatapultShooter, ItThrowsUpOrDownTheColumnFromTheLaunchPointOfThatSide) {
    struct Case {
        const char* where;
        float target_y;
        int dir_index;
        const char* launch;
        float push_y;
        const char* shoot_state;
        const char* reload_state;
    };
    // The last case has the target at the catapult's own height, 0.5: only a target strictly above
    // is thrown at upwards, so an equal height counts as below.
    const Case cases[] = {
        {"above", 3.5f, 0, "launch_up", 0.02f, "shoot_up", "reload_up"},
        {"below", -2.5f, 1, "launch_down", -0.02f, "shoot_down", "reload_down"},
        {"level with it", 0.5f, 1, "launch_down", -0.02f, "shoot_down", "reload_down"},
    };
    for (const Case& c : cases) {
        ::nightwall::CatapultShooter* s = Authored();
        auto* stone = MakeProjectile<CatapultProjectile>();
        s->StartShoot(MakeEnemy({kAt.x, c.target_y}), stone);
        EXPECT_EQ(s->DirIndex(), c.dir_index) << c.where;
        EXPECT_EQ(stone->Position(), s->object().FindChild(c.launch)->position()) << c.where;
        EXPECT_EQ(stone->EnemyHitMove(), (platform::Vec2{0.0f, c.push_y})) << c.where;
        // Push and flight share a sign: 0.02 goes with a direction of 1, -0.02 with -1.
        EXPECT_EQ(stone->ShootDir(), (platform::Vec2{0.0f, c.push_y > 0 ? 1.0f : -1.0f})) << c.where;
        EXPECT_TRUE(stone->IsCaptapultInit()) << c.where;
        EXPECT_EQ(stone->XNumber(), 2) << c.where;
        EXPECT_TRUE(Anim(s)->IsInState(c.shoot_state)) << c.where;
        EXPECT_TRUE(s->object().FindChild(c.launch)->GetComponent<platform::ParticleSystem>()->isPlaying()) << c.where;
        // A little beyond the reload delay, so the change of state does not hang on how the frame
        // times add up.
        StepSeconds(s->Timer()->ReloadDelay() + 0.05f);
        EXPECT_EQ(s->State(), ShootState::Reload) << c.where;
        EXPECT_TRUE(Anim(s)->IsInState(c.reload_state)) << c.where;
        // Ends this catapult's cycle before the next pass makes another one and steps the same
        // scene.
        s->ResetStatus();
    }
}

TEST_F(CatapultShooter, AStoneWhoseDragonDiesTakesTheNextWhileTheCycleRuns) {
    ::nightwall::CatapultShooter* s = Authored();
    EnemyBase* first = MakeEnemy({kAt.x, 4.0f});
    next_target = MakeEnemy({kAt.x, 3.0f});
    auto* stone = MakeProjectile<CatapultProjectile>();
    s->StartShoot(first, stone);
    first->OnHit(6);
    // One frame is enough: the stone sees that its dragon is dead and asks at once.
    stone->CheckUpdate(1.0f / 60.0f);
    EXPECT_EQ(searches, 1);
    EXPECT_EQ(stone->MarkedEnemy(), next_target);
}

TEST_F(CatapultShooter, TheEndOfTheCycleForgetsTheSearchAndAStoneInFlightFindsNothing) {
    ::nightwall::CatapultShooter* s = Authored();
    EnemyBase* first = MakeEnemy({kAt.x, 4.0f});
    next_target = MakeEnemy({kAt.x, 3.0f});
    auto* stone = MakeProjectile<CatapultProjectile>();
    s->StartShoot(first, stone);
    StepSeconds(s->ShootDuration() + 0.05f);
    ASSERT_EQ(s->State(), ShootState::Init);
    EXPECT_FALSE(s->HasSearch());
    EXPECT_EQ(s->getEnemy(kAt), nullptr);
    // The dragon dies after the cycle has ended. The stone then looks for another, but the
    // catapult has no function left to call, so searches stays 0 and the stone is left without a
    // target.
    first->OnHit(6);
    stone->CheckUpdate(1.0f / 60.0f);
    EXPECT_EQ(searches, 0) << "the catapult no longer asks the night driver";
    EXPECT_EQ(stone->MarkedEnemy(), nullptr);
    EXPECT_TRUE(stone->IsShooting()) << "it flies on until it leaves the field";
}

TEST_F(CatapultShooter, ResetStatusForgetsTheSearchToo) {
    ::nightwall::CatapultShooter* s = Authored();
    // The search is there as soon as SetFinidEnemyFunc has run, before any throw, so resetting an
    // idle catapult has to clear it as well.
    EXPECT_TRUE(s->HasSearch());
    s->ResetStatus();
    EXPECT_FALSE(s->HasSearch());
    EXPECT_EQ(s->getEnemy(kAt), nullptr);
}

TEST_F(CatapultShooter, SetFinidEnemyFuncKeepsTheColumnAndTheFieldsHeights) {
    ::nightwall::CatapultShooter* s = Authored();
    EXPECT_EQ(s->XNumber(), 2);
    EXPECT_FLOAT_EQ(s->ProjectileMinY(), -5.5f);
    EXPECT_FLOAT_EQ(s->ProjectileMaxY(), 5.5f);
    next_target = MakeEnemy({kAt.x, 1.0f});
    // Getting next_target back proves the stored column too, as the fixture answers null for any
    // number but 2.
    EXPECT_EQ(s->getEnemy(kAt), next_target);
    EXPECT_EQ(searches, 1);
}

}  // namespace
}  // namespace nightwall::night_test
