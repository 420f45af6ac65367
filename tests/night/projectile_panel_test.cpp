// The projectile development panel: each button fires its kind at its own dragon with the pushes
// the panel gives, the shots fly on the panel's own frames and go back to the pool.
#include "night/projectile_test.h"

#include <gtest/gtest.h>

#include "night/cannon_projectile.h"
#include "night/catapult_projectile.h"
#include "night/projectile_pool.h"
#include "night/tower_projectile.h"
#include "night_fixture.h"

namespace nightwall::night_test {
namespace {

ProjectileConfig Fast() {
    ProjectileConfig c;
    c.velocity = 8.0f;
    return c;
}

struct ProjectileTestPanel : NightFixture {
    platform::ObjectTemplate stone_t = ProjectileTemplate<CatapultProjectile>("CatapultStone", Fast());
    platform::ObjectTemplate ball_t = ProjectileTemplate<CannonProjectile>("CannonBall", Fast());
    platform::ObjectTemplate bolt_t = ProjectileTemplate<TowerProjectile>("TowerBolt", Fast());
    ::nightwall::ProjectilePool pool{"ProjectilePool", {&stone_t, &ball_t, &bolt_t}};
    platform::SceneObject* launch = scene.CreateObject("launch");
    std::array<Dragon*, 3> dragons{MakeTarget({0, 3}), MakeTarget({2, 1}), MakeTarget({1, 1})};
    ProjectileTest* panel = scene.CreateObject("panel")->AddComponent<ProjectileTest>();

    ProjectileTestPanel() { panel->Setup(&pool, &stone_t, &ball_t, &bolt_t, launch, dragons); }
};

TEST_F(ProjectileTestPanel, EachButtonHitsItsDragonWithThePanelsPush) {
    struct Case {
        Vec2 press;  // GUI units, inside the button
        int dragon;
        Vec2 push;
    };
    const Case cases[] = {
        {{10, 610}, 0, {0, 3}},   // "catapult shoot": the vertical part of the way to the dragon
        {{320, 949}, 1, {1, 1}},  // "cannon shoot"
        {{100, 1300}, 2, {1, 1}}, // "tower shoot"
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(panel->Press(c.press));
        EXPECT_EQ(panel->InFlight(), 1);
        Frames(60);
        EXPECT_EQ(panel->InFlight(), 0) << "dragon " << c.dragon;
        EXPECT_EQ(dragons[static_cast<std::size_t>(c.dragon)]->Hp(), 5) << "dragon " << c.dragon;
        EXPECT_EQ(dragons[static_cast<std::size_t>(c.dragon)]->HitSave(), c.push) << "dragon " << c.dragon;
    }
    EXPECT_EQ(pool.IdleCount(&stone_t) + pool.IdleCount(&ball_t) + pool.IdleCount(&bolt_t), 3);
}

TEST_F(ProjectileTestPanel, APressBesideTheButtonsFiresNothing) {
    for (Vec2 p : {Vec2{331, 610}, Vec2{10, 599}, Vec2{10, 750}, Vec2{10, 1350}}) EXPECT_FALSE(panel->Press(p));
    EXPECT_EQ(panel->InFlight(), 0);
}

}  // namespace
}  // namespace nightwall::night_test
