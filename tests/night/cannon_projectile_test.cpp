// The cannon ball's arc: its flight time and curve, landing on a dragon that moved, the shot
// straight up its column, and the harmless landing when the dragon is gone.
#include "night/cannon_projectile.h"

#include <gtest/gtest.h>

#include "night_fixture.h"

namespace nightwall::night_test {
namespace {

struct ProjectileCannon : NightFixture {
    Dragon* target = MakeTarget({3, 1});
    CannonProjectile* ball = MakeProjectile<CannonProjectile>(3, 6.0f);
};

TEST_F(ProjectileCannon, ArcsToTheDragonInATimeSetByTheHorizontalDistance) {
    ball->StartShoot(target, {0, 0}, {0.02f, 0});
    EXPECT_FLOAT_EQ(ball->Duration(), 0.5f);  // 3 across at 6
    EXPECT_FLOAT_EQ(ball->SpeedY(), 1.5f);    // a quarter of the velocity, upwards
    EXPECT_FLOAT_EQ(ball->AccY(), 2.0f);      // 2 (1 - 1.5 * 0.5) / 0.5^2
    EXPECT_EQ(ball->Position(), (Vec2{0, 0}));

    ball->CheckUpdate(0.125f);
    ball->CheckUpdate(0.125f);
    EXPECT_FLOAT_EQ(ball->Position().x, 1.5f);
    EXPECT_FLOAT_EQ(ball->Position().y, 1.5f * 0.25f + 0.5f * 2.0f * 0.0625f);
    EXPECT_EQ(target->Hp(), 6);

    ball->CheckUpdate(0.125f);
    ball->CheckUpdate(0.125f);  // the flight time is over
    EXPECT_EQ(ball->Position(), target->Position());
    EXPECT_EQ(target->Hp(), 3);
    EXPECT_EQ(target->HitSave(), (Vec2{0.02f, 0})) << "pushed sideways";
    EXPECT_EQ(recycled, 1);
}

TEST_F(ProjectileCannon, TheArcIsShiftedByHoweverFarTheDragonHasMoved) {
    ball->StartShoot(target, {0, 0}, {0.02f, 0});
    target->object().SetPosition({3, 1.2f});
    ball->CheckUpdate(0.25f);
    EXPECT_FLOAT_EQ(ball->Position().x, 1.5f);
    EXPECT_FLOAT_EQ(ball->Position().y, 0.4375f + 0.2f);
    target->object().SetPosition({3.1f, 1.4f});
    ball->CheckUpdate(0.25f);
    EXPECT_EQ(ball->Position(), (Vec2{3.1f, 1.4f}));
    EXPECT_EQ(target->Hp(), 3);
}

TEST_F(ProjectileCannon, ADragonStraightAboveIsHitOnTheFirstUpdate) {
    Dragon* above = MakeTarget({0, 3});
    ball->StartShoot(above, {0, 0}, {0.02f, 0});
    EXPECT_EQ(ball->Duration(), 0.0f);
    ball->CheckUpdate(kFrame);
    EXPECT_EQ(above->Hp(), 3);
    EXPECT_EQ(ball->Position(), above->Position());
    EXPECT_EQ(recycled, 1);
}

TEST_F(ProjectileCannon, ABallWhoseDragonIsGoneLandsWhereItWasLastSeenHarmlessly) {
    ball->StartShoot(target, {0, 0}, {0.02f, 0});
    target->object().SetPosition({3, 1.1f});
    ball->CheckUpdate(0.125f);
    target->OnHit(6);  // killed by another shot
    target->object().SetPosition({3, 1.3f});
    ball->CheckUpdate(0.125f);
    EXPECT_EQ(ball->MarkedEnemy(), nullptr);
    ball->CheckUpdate(0.25f);
    EXPECT_EQ(ball->Position(), (Vec2{3, 1.1f})) << "where the dragon was last seen alive";
    EXPECT_EQ(target->Hp(), 0);
    EXPECT_EQ(target->HitSave(), (Vec2{}));
    EXPECT_EQ(recycled, 1);
}

}  // namespace
}  // namespace nightwall::night_test
