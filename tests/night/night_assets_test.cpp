// The night's authored dragons and projectiles, loaded with the real content: every kind has its
// template, states, clip lengths, death event and effects; a real dragon dies, goes back to its
// pool and flies whole again; the projectile templates every shooter needs exist with sane and
// escalating values; hit effects show where the rules say they do.
#include <gtest/gtest.h>

#include "support/shipped_tile_size.h"

#include <algorithm>
#include <string>
#include <vector>

#include "night/cannon_projectile.h"
#include "night/castle_projectile.h"
#include "night/catapult_projectile.h"
#include "night/enemy_animator.h"
#include "night/enemy_base.h"
#include "night/enemy_pool.h"
#include "night/projectile_pool.h"
#include "night/tower_projectile.h"
#include "platform/animation_clip.h"
#include "platform/animation_library.h"
#include "platform/animator.h"
#include "platform/animator_controller.h"
#include "platform/particle_system.h"
#include "platform/sprite_renderer.h"
#include "support/game_harness.h"

namespace nightwall {
namespace {

using platform::Vec2;

// The per-kind check below loops over this list, so a new kind has its states, clips and effects
// checked only once it is added here.
constexpr EnemyType kKinds[] = {EnemyType::Normal, EnemyType::TwoHead, EnemyType::MotherDragon};

// Each test gets its own instance of this fixture and so its own booted game: pools, scene and
// playing effects carry nothing over from one test to the next.
class NightAssets : public ::testing::Test {
protected:
    void SetUp() override { h.Boot(); }
    GameContent& content() { return h.game().content(); }
    GameManager& manager() { return h.manager(); }

    /// Names of the effects playing now.
    std::vector<std::string> Playing() {
        // Names are kept with duplicates, one per particle system found in the scene, so a caller
        // can count how often an effect plays.
        std::vector<std::string> names;
        for (auto* p : h.game().scene().FindObjectsOfType<platform::ParticleSystem>())
            names.push_back(p->object().name());
        return names;
    }
    // The name and the place must match on the same object, to within 1e-4 world units. An effect
    // of the right name in the wrong spot does not count.
    bool IsPlaying(const std::string& name, Vec2 at) {
        for (auto* p : h.game().scene().FindObjectsOfType<platform::ParticleSystem>())
            if (p->object().name() == name && Vec2::Distance(p->object().position(), at) < 1e-4f) return true;
        return false;
    }
    // An unknown name gives false rather than a failure, so this can also be used to assert that a
    // kind has no such effect.
    bool IsEffect(const std::string& name) {
        const auto* t = content().templates.Find(name);
        return t && t->RootCarries<platform::ParticleSystem>();
    }

    testing::GameHarness h;
};

// Both derived fixtures are empty. They only give the dragon and projectile tests separate suite
// names over the same boot and helpers.
struct EnemyPoolAssets : NightAssets {};
struct ProjectileAssets : NightAssets {};

TEST_F(EnemyPoolAssets, EveryKindHasItsStatesClipsAndEffects) {
    for (EnemyType kind : kKinds) {
        EnemyBase* d = manager().RequestEnemy(kind);
        // ASSERT leaves the test at once, which the lines after it rely on because they
        // dereference the pointer.
        ASSERT_NE(d, nullptr) << static_cast<int>(kind);
        EXPECT_EQ(d->Type(), kind);
        const auto& states = d->GetEnemyAnimator()->States();
        const platform::AnimatorController* ctrl = d->object().GetComponent<platform::Animator>()->controller();
        ASSERT_NE(ctrl, nullptr);
        // The ordinary and the frozen flight are held to the same rules, so a dragon that freezes
        // in mid-air keeps looping at a similar beat (0.35 to 0.65 s).
        for (const std::string* fly : {&states.fly_state, &states.freeze_fly_state}) {
            const platform::AnimatorState* s = ctrl->FindState(*fly);
            ASSERT_NE(s, nullptr) << *fly;
            EXPECT_TRUE(s->clip->loop) << s->clip->name;
            EXPECT_NEAR(s->clip->length, 0.5f, 0.15f) << s->clip->name << ": about half a second a beat";
        }
        for (const std::string* die : {&states.die_state, &states.freeze_die_state}) {
            const platform::AnimatorState* s = ctrl->FindState(*die);
            ASSERT_NE(s, nullptr) << *die;
            EXPECT_FALSE(s->clip->loop) << s->clip->name;
            EXPECT_FLOAT_EQ(s->clip->length, 0.4f) << s->clip->name;
            // The list must be known to be non-empty before back() is called on it below.
            ASSERT_FALSE(s->clip->events.empty()) << s->clip->name;
            EXPECT_EQ(s->clip->events.back().function, "DieAction") << s->clip->name;
            // The comparison is exact on purpose: the event has to sit on the clip's very end, at
            // 0.4 s, not merely close to it.
            EXPECT_EQ(s->clip->events.back().time, s->clip->length) << s->clip->name << ": at its end";
        }
        const EnemyBaseConfig& c = d->Config();
        EXPECT_TRUE(IsEffect(c.dead_eff)) << c.dead_eff;
        EXPECT_TRUE(IsEffect(c.wall_hit_eff)) << c.wall_hit_eff;
        // Comparing the two booleans checks both directions: the mother must name a real effect,
        // and the other kinds must not.
        EXPECT_EQ(IsEffect(c.fire_eff), kind == EnemyType::MotherDragon) << "only the mother breathes fire";
        manager().ReturnEnemy(d);
    }
}

TEST_F(EnemyPoolAssets, ADeadDragonGoesBackAfterItsClipAndFliesWholeAgain) {
    EnemyBase* d = manager().RequestEnemy(EnemyType::Normal);
    d->Init({0.51f, 1.49f}, 4.2f, 0.9f, {1.0f, -5.5f}, 6);
    h.game().Frame();
    // Six damage against six health brings the dragon to zero. PlayDie is a separate call, and its
    // callback is what hands the dragon back to the pool.
    d->OnHit(6);
    d->PlayDie([this, d] { manager().ReturnEnemy(d); });
    EXPECT_TRUE(IsPlaying("DragonDie_effect", {1.0f, -5.5f}));
    // The two waits fall on either side of the 0.4 s clip: 0.3 s is still inside it, 0.3 + 0.2 =
    // 0.5 s is past it.
    h.game().Wait(0.3f);
    EXPECT_TRUE(d->object().activeSelf()) << "still dying";
    h.game().Wait(0.2f);
    EXPECT_FALSE(d->object().activeSelf()) << "back in the pool once the 0.4 s clip ended";

    // The pool hands out the same instance, so anything dying left on its health or sprites would
    // show in the next flight. The checks below look for that after a second Init and one frame.
    EXPECT_EQ(manager().RequestEnemy(EnemyType::Normal), d);
    d->Init({0.51f, 1.49f}, 4.2f, 0.9f, {1.0f, -5.5f}, 6);
    h.game().Frame();
    EXPECT_EQ(d->Hp(), 6);
    EXPECT_FLOAT_EQ(d->object().FindChild("body")->GetComponent<platform::SpriteRenderer>()->alpha(), 1.0f);
    // The shadow's whole look is 0.4, not full opacity, so resetting every sprite to 1 would fail
    // here.
    EXPECT_FLOAT_EQ(d->object().FindChild("shadow")->GetComponent<platform::SpriteRenderer>()->alpha(), 0.4f);
}

TEST_F(EnemyPoolAssets, TheMotherBreathesFireOverHerLineAndDragonsStrikeTheWall) {
    EnemyBase* mother = manager().RequestEnemy(EnemyType::MotherDragon);
    mother->Init({1.51f, 2.49f}, 4.2f, 0.8f, {2.0f, -5.5f}, 97);
    mother->Fire();
    // The fire is expected at her own x but at a height counted in tiles: 4.5 - 9.2 = -4.7 tile
    // sizes.
    EXPECT_TRUE(IsPlaying("DragonFire_effect", {2.0f, (4.5f - 9.2f) * manager().TileSize()}));
    // She is moved after Init to show that the wall hit appears where she is when she strikes, not
    // where she started.
    mother->object().SetPosition({2.0f, 4.2f});
    mother->HitCastle();
    EXPECT_TRUE(IsPlaying("DragonWallHit_effect", {2.0f, 4.2f}));
}

TEST_F(ProjectileAssets, EveryShooterHasItsProjectileWithSaneValues) {
    struct Case {
        const char* name;
        bool (*kind)(const platform::ObjectTemplate&);
    };
    // The arrows must stay listed from 0 to 4, since each is compared with the one before it.
    // RootCarries takes its type at compile time, hence one small function per row.
    const Case cases[] = {
        {"CastleArrow_0", [](const platform::ObjectTemplate& t) { return t.RootCarries<CastleProjectile>(); }},
        {"CastleArrow_1", [](const platform::ObjectTemplate& t) { return t.RootCarries<CastleProjectile>(); }},
        {"CastleArrow_2", [](const platform::ObjectTemplate& t) { return t.RootCarries<CastleProjectile>(); }},
        {"CastleArrow_3", [](const platform::ObjectTemplate& t) { return t.RootCarries<CastleProjectile>(); }},
        {"CastleArrow_4", [](const platform::ObjectTemplate& t) { return t.RootCarries<CastleProjectile>(); }},
        {"TowerBolt", [](const platform::ObjectTemplate& t) { return t.RootCarries<TowerProjectile>(); }},
        {"CannonBall", [](const platform::ObjectTemplate& t) { return t.RootCarries<CannonProjectile>(); }},
        {"CatapultStone", [](const platform::ObjectTemplate& t) { return t.RootCarries<CatapultProjectile>(); }},
    };
    int last_attack = 0;
    float last_velocity = 0.0f;
    for (const Case& c : cases) {
        const platform::ObjectTemplate* t = content().templates.Find(c.name);
        ASSERT_NE(t, nullptr) << c.name;
        EXPECT_TRUE(c.kind(*t)) << c.name;
        ProjectileBase* p = manager().RequestProjectile(t);
        ASSERT_NE(p, nullptr) << c.name << " is in the projectile pool";
        EXPECT_TRUE(IsEffect(p->Config().hit_eff)) << c.name << ": " << p->Config().hit_eff;
        EXPECT_GE(p->Attack(), 1) << c.name;
        EXPECT_GT(p->Velocity(), 2.0f) << c.name << " outruns the fastest dragon";
        // rfind with position 0 can only match at the start, so this is a prefix test. The bolt,
        // ball and stone skip the comparison, and equal values between neighbouring arrows are
        // allowed.
        if (std::string(c.name).rfind("CastleArrow_", 0) == 0) {
            EXPECT_GE(p->Attack(), last_attack) << c.name << ": a higher tower never hits softer";
            EXPECT_GE(p->Velocity(), last_velocity) << c.name;
            last_attack = p->Attack();
            last_velocity = p->Velocity();
        }
        manager().ReturnProjectile(t, p);
    }
    // dynamic_cast yields null both for a null projectile and for one of another type, so the
    // single assertion below covers both.
    const auto* stone =
        dynamic_cast<CatapultProjectile*>(manager().RequestProjectile(content().templates.Find("CatapultStone")));
    ASSERT_NE(stone, nullptr);
    // 0.1 world units a second at tile size 1, scaled with the tile.
    EXPECT_FLOAT_EQ(stone->XMaxMove(), 0.1f * kShippedTileSize);
}

TEST_F(ProjectileAssets, ABallLandsWithItsBurstEvenWithoutItsDragonButAnArrowJustVanishes) {
    const platform::ObjectTemplate* ball_t = content().templates.Find("CannonBall");
    const platform::ObjectTemplate* arrow_t = content().templates.Find("CastleArrow_1");
    EnemyBase* d = manager().RequestEnemy(EnemyType::Normal);
    // Speed 0 and a fixed place at (3, 1) give the burst a known spot to be checked against.
    d->Init({2.51f, 3.49f}, 4.2f, 0.0f, {3.0f, 1.0f}, 6);

    ProjectileBase* ball = manager().RequestProjectile(ball_t);
    // Set before the launch, because the inactive checks at the end depend on this action
    // returning the projectile to its pool.
    ball->SetRecycleAction([this, ball_t, ball] { manager().ReturnProjectile(ball_t, ball); });
    ball->StartShoot(d, {0, 1}, {0.02f, 0});
    ProjectileBase* arrow = manager().RequestProjectile(arrow_t);
    arrow->SetRecycleAction([this, arrow_t, arrow] { manager().ReturnProjectile(arrow_t, arrow); });
    arrow->StartShoot(d, {3, 4.5f}, {0, -0.02f});
    // The hit comes after both launches and before the first step, so both shots are in flight at
    // a dragon with no health left.
    d->OnHit(6);  // killed by a third shot before either lands
    // At most 120 steps of 1/60 s, or 2 s: a shot that never ended would fail the checks below
    // instead of hanging the test. Whichever ends first goes on being updated until the other is
    // done.
    for (int i = 0; i < 120 && (ball->IsShooting() || arrow->IsShooting()); ++i) {
        ball->CheckUpdate(1.0f / 60.0f);
        arrow->CheckUpdate(1.0f / 60.0f);
    }
    EXPECT_FALSE(ball->object().activeSelf());
    EXPECT_FALSE(arrow->object().activeSelf());
    EXPECT_TRUE(IsPlaying("CannonHit_effect", {3.0f, 1.0f})) << "the ball bursts where the dragon was";
    const std::vector<std::string> playing = Playing();
    // Counted by name alone, so a spark anywhere in the scene fails the test, not just one at the
    // dragon.
    EXPECT_EQ(std::count(playing.begin(), playing.end(), "ArrowHit_effect"), 0) << "the arrow left no spark";
}

TEST_F(ProjectileAssets, AHitShowsItsEffectWhereTheProjectileLands) {
    const platform::ObjectTemplate* bolt_t = content().templates.Find("TowerBolt");
    EnemyBase* d = manager().RequestEnemy(EnemyType::Normal);
    d->Init({1.51f, 2.49f}, 4.2f, 0.0f, {2.0f, 2.0f}, 6);
    ProjectileBase* bolt = manager().RequestProjectile(bolt_t);
    bolt->SetRecycleAction([this, bolt_t, bolt] { manager().ReturnProjectile(bolt_t, bolt); });
    bolt->StartShoot(d, {2.0f, 0.5f}, {0, 0});
    // One second is enough: the bolt starts 1.5 units below the dragon and flies faster than 2
    // units a second.
    for (int i = 0; i < 60 && bolt->IsShooting(); ++i) bolt->CheckUpdate(1.0f / 60.0f);
    // The loss is measured against the bolt's own attack, so retuning that value does not break
    // the test, while a second hit from the same bolt would.
    EXPECT_EQ(d->Hp(), 6 - bolt->Attack());
    EXPECT_TRUE(IsPlaying("BoltHit_effect", {2.0f, 2.0f}));
}

}  // namespace
}  // namespace nightwall
