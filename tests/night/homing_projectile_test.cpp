// The castle arrow's and the tower bolt's homing flight: the start offset and facing, the flight
// at the projectile's velocity onto a moving dragon, and the vanishing when the dragon is gone.
#include "night/homing_projectile.h"

#include <gtest/gtest.h>

#include <cmath>

#include "night/castle_projectile.h"
#include "night/tower_projectile.h"
#include "night_fixture.h"

namespace nightwall::night_test {
namespace {

// The up axis of an object turned by `degrees` (counter-clockwise).
Vec2 UpAxis(float degrees) {
    const float r = degrees * platform::math::kDeg2Rad;
    return {-std::sin(r), std::cos(r)};
}

struct ProjectileHoming : NightFixture {
    Dragon* target = MakeTarget({0, 4});
};

TEST_F(ProjectileHoming, LaunchStartsOutTowardsTheDragonAndFacesIt) {
    struct Case {
        const char* kind;
        HomingProjectile* p;
        float offset;
    };
    Dragon* far = MakeTarget({3, 4});
    for (Case c : {Case{"castle arrow", MakeProjectile<CastleProjectile>(), 0.92f},
                   Case{"tower bolt", MakeProjectile<TowerProjectile>(), 0.46f}}) {
        c.p->StartShoot(far, {0, 0}, {0, -0.02f});
        EXPECT_NEAR(c.p->Position().x, 0.6f * c.offset, 1e-5f) << c.kind;
        EXPECT_NEAR(c.p->Position().y, 0.8f * c.offset, 1e-5f) << c.kind;
        const Vec2 up = UpAxis(c.p->object().rotation());
        EXPECT_NEAR(up.x, 0.6f, 1e-5f) << c.kind;
        EXPECT_NEAR(up.y, 0.8f, 1e-5f) << c.kind;
    }
}

TEST_F(ProjectileHoming, FliesAtItsVelocityAndHitsWhenAStepWouldReachTheDragon) {
    auto* arrow = MakeProjectile<CastleProjectile>(2, 10.0f);
    arrow->StartShoot(target, {0, 0}, {0, -0.02f});  // starts at 0.92, 3.08 short of the dragon
    for (int i = 0; i < 3; ++i) arrow->CheckUpdate(0.1f);
    EXPECT_NEAR(arrow->Position().y, 3.92f, 1e-5f);
    EXPECT_TRUE(arrow->IsShooting());
    EXPECT_EQ(target->Hp(), 6);

    arrow->CheckUpdate(0.1f);  // 0.08 left, within a step of 1
    EXPECT_EQ(arrow->Position(), target->Position());
    EXPECT_EQ(target->Hp(), 4);
    EXPECT_EQ(target->HitSave(), (Vec2{0, -0.02f})) << "the castle arrow nudges the dragon back down";
    EXPECT_EQ(recycled, 1);
}

TEST_F(ProjectileHoming, FollowsTheDragonWhereverItMoves) {
    auto* bolt = MakeProjectile<TowerProjectile>(2, 1.0f);
    bolt->StartShoot(target, {0, 0}, {});
    target->object().SetPosition({2, 0.46f});
    bolt->CheckUpdate(0.5f);
    EXPECT_NEAR(bolt->Position().x, 0.5f, 1e-5f) << "straight at where the dragon is now";
    EXPECT_NEAR(bolt->Position().y, 0.46f, 1e-5f);
    const Vec2 up = UpAxis(bolt->object().rotation());
    EXPECT_NEAR(up.x, 1.0f, 1e-5f);
    EXPECT_NEAR(up.y, 0.0f, 1e-5f);
}

TEST_F(ProjectileHoming, ADragonThatIsGoneLeavesTheArrowToVanishWithoutAHit) {
    struct Case {
        const char* how;
        void (*gone)(Dragon*);
        int hp_after;
    };
    const Case cases[] = {
        {"killed by another shot", [](Dragon* d) { d->OnHit(6); }, 0},
        {"struck the castle and went back to its pool", [](Dragon* d) { d->object().SetActive(false); }, 6},
    };
    for (const Case& c : cases) {
        Dragon* d = MakeTarget({0, 4});
        recycled = 0;
        auto* arrow = MakeProjectile<CastleProjectile>(2, 100.0f);
        arrow->StartShoot(d, {0, 0}, {0, -0.02f});
        c.gone(d);
        arrow->CheckUpdate(0.1f);  // a step that would otherwise reach the dragon
        EXPECT_EQ(recycled, 1) << c.how;
        EXPECT_EQ(d->Hp(), c.hp_after) << c.how;
        EXPECT_EQ(d->HitSave(), (Vec2{})) << c.how;
        EXPECT_EQ(arrow->MarkedEnemy(), nullptr) << c.how;
    }
}

}  // namespace
}  // namespace nightwall::night_test
