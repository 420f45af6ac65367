// The cannon: its facing (turned by a tap, restored from a saved run, shown by the sprite's
// horizontal scale), and by night its turn towards each target, the ball's launch from the muzzle
// with its push, and the recoil animation.
#include <gtest/gtest.h>

#include "support/shipped_tile_size.h"

#include "board/board_presentation_types.h"
#include "data/application_model.h"
#include "night/cannon_projectile.h"
#include "night/cannon_shooter.h"
#include "night/night_shooter_types.h"
#include "night_shooter_fixture.h"
#include "platform/animator.h"
#include "platform/object_template.h"
#include "platform/particle_system.h"

namespace nightwall::presentation_test {
namespace {

struct CannonShooter : testing::NightShooterScene {
    ::nightwall::CannonShooter* cannon = scene.CreateObject("2_1")->AddComponent<::nightwall::CannonShooter>();

    // The authored level-1 cannon at cell (3, 4), facing `dir`.
    ::nightwall::CannonShooter* Authored(int dir) {
        platform::SceneObject* o = Make("Item_2_1");
        o->SetPosition({-0.5f, 0.5f});
        auto* c = o->GetComponent<::nightwall::CannonShooter>();
        c->SetShootDir(dir);
        return c;
    }
};

TEST_F(CannonShooter, TapTurnsItAndFlipsTheSprite) {
    EXPECT_EQ(cannon->ShootDir(), 1);
    cannon->TapToReverse();
    EXPECT_EQ(cannon->ShootDir(), -1);
    EXPECT_EQ(cannon->object().localScale(), (platform::Vec2{-1, 1}));
    cannon->TapToReverse();
    EXPECT_EQ(cannon->ShootDir(), 1);
    EXPECT_EQ(cannon->object().localScale(), (platform::Vec2{1, 1}));
}

TEST_F(CannonShooter, SavedFacingIsRestoredAndAStrayValueCannotHideTheSprite) {
    struct Case {
        int saved;
        int dir;
    };
    for (Case c : {Case{-1, -1}, Case{1, 1}, Case{-7, -1}, Case{3, 1}}) {
        cannon->SetShootDir(c.saved);
        EXPECT_EQ(cannon->ShootDir(), c.dir) << "saved " << c.saved;
        EXPECT_EQ(cannon->object().localScale().x, static_cast<float>(c.dir)) << "saved " << c.saved;
    }
    cannon->SetShootDir(0);
    EXPECT_EQ(cannon->ShootDir(), 1);
    EXPECT_EQ(cannon->object().localScale().x, 1.0f);
}

TEST_F(CannonShooter, AuthoredFacingShowsOnceTheObjectWakes) {
    RegisterBoardPresentationTypes();
    RegisterNightShooterTypes();
    platform::ObjectTemplate recipe;
    recipe.name = "left_cannon";
    recipe.components.push_back(
        platform::ComponentRegistry::Parse("CannonShooter", platform::FieldReader({{"shoot_dir", -1}}, "test")));
    auto* left = scene.Instantiate(recipe)->GetComponent<::nightwall::CannonShooter>();
    EXPECT_EQ(left->ShootDir(), -1);
    EXPECT_EQ(left->object().localScale().x, -1.0f);
}

// The cannon turns to its target's side whichever way it faced, and keeps that facing.
TEST_F(CannonShooter, ItTurnsToFaceItsTargetAndPushesTheDragonAwayFromItself) {
    struct Case {
        int facing;
        float target_x;
        int dir;
        float push;
    };
    for (Case c : {Case{1, 1.5f, 1, 0.02f}, Case{-1, 1.5f, 1, 0.02f}, Case{1, -2.5f, -1, -0.02f},
                   Case{-1, -2.5f, -1, -0.02f}}) {
        ::nightwall::CannonShooter* s = Authored(c.facing);
        auto* ball = MakeProjectile<CannonProjectile>();
        s->StartShoot(MakeEnemy({c.target_x, 0.5f}), ball);
        EXPECT_EQ(s->ShootDir(), c.dir) << "facing " << c.facing << " target " << c.target_x;
        EXPECT_EQ(s->object().localScale(), (platform::Vec2{static_cast<float>(c.dir), 1.0f}));
        EXPECT_EQ(ball->EnemyHitMove(), (platform::Vec2{c.push, 0.0f}));
        // The muzzle sits 0.35 of a tile in front of the cannon, on the side it now faces.
        EXPECT_NEAR(ball->Position().x, -0.5f + 0.35f * kShippedTileSize * static_cast<float>(c.dir), 1e-5f);
        EXPECT_TRUE(ball->IsShooting());
        s->ResetStatus();
        EXPECT_EQ(s->ShootDir(), c.dir) << "the facing stays after the night";
    }
}

TEST_F(CannonShooter, TheShootPhasePlaysTheRecoilAndTheMuzzleFlash) {
    ::nightwall::CannonShooter* s = Authored(1);
    AudioPlayer::ClearHistory();
    s->StartShoot(MakeEnemy({2.5f, 0.5f}), MakeProjectile<CannonProjectile>());
    EXPECT_EQ(s->State(), ShootState::Shoot);
    EXPECT_TRUE(s->object().GetComponent<platform::Animator>()->IsInState("shoot"));
    EXPECT_TRUE(s->object().FindChild("muzzle")->GetComponent<platform::ParticleSystem>()->isPlaying());
    if (ApplicationModel::IsSFXOn()) {
        EXPECT_TRUE(Played("cannon_shoot"));
    }
    StepSeconds(s->ShootDuration() + 0.05f);
    EXPECT_EQ(s->State(), ShootState::Init);
    EXPECT_EQ(s->MarkedEnemy(), nullptr);
}

}  // namespace
}  // namespace nightwall::presentation_test
