// The board tower: the shot turned to its target's side, drawn in front of the tower except when
// it shoots upwards, the bolt launched from the shot effect without a push, and its cycle.
#include <gtest/gtest.h>

#include "board/tile_ground_item.h"
#include "data/application_model.h"
#include "night/tower_projectile.h"
#include "night/tower_shooter.h"
#include "night_shooter_fixture.h"
#include "platform/particle_system.h"
#include "platform/sprite_renderer.h"

namespace nightwall::night_test {
namespace {

// Works on towers made from the authored templates, so the child objects, effect and timings are
// the real ones. The targets are placed relative to one fixed tower position.
struct TowerShooter : testing::NightShooterScene {
    static constexpr platform::Vec2 kAt{0.5f, 1.5f};  // cell (4, 3)

    ::nightwall::TowerShooter* Authored(int level, int item_order) {
        platform::SceneObject* o = Make("Item_0_" + std::to_string(level));
        o->SetPosition(kAt);
        o->GetComponent<VESK::TileGroundItem>()->SetSortingOrder(item_order);
        return o->GetComponent<::nightwall::TowerShooter>();
    }
    // The child named shot is the pivot that turns towards the target; eff hangs from it and
    // carries both the sprite and the particles.
    static platform::SceneObject* Eff(::nightwall::TowerShooter* s) { return s->object().FindChild("shot")->FindChild("eff"); }
};

TEST_F(TowerShooter, TheShotTurnsToTheTargetsSideAndIsDrawnBehindTheTowerOnlyWhenShootingUp) {
    struct Case {
        const char* where;
        platform::Vec2 offset;
        float angle;
        int order_offset;
    };
    // The shot goes sideways when the horizontal distance is strictly greater than the vertical
    // one; otherwise the sign of the vertical distance chooses up or down. For {0.9, 0.4}, 0.9
    // exceeds 0.4, giving 90 degrees; for {1, 1} the tie falls to the vertical, giving 180.
    const Case cases[] = {
        {"right", {0.9f, 0.4f}, 90.0f, 1},
        {"left", {-1.0f, -0.6f}, -90.0f, 1},
        {"below", {0.3f, -1.0f}, 0.0f, 1},
        {"above", {-0.2f, 1.0f}, 180.0f, -1},
        {"diagonal, up", {1.0f, 1.0f}, 180.0f, -1},  // a tie is not "to the side"
        {"diagonal, down", {-1.0f, -1.0f}, 0.0f, 1},
    };
    for (const Case& c : cases) {
        ::nightwall::TowerShooter* s = Authored(1, 1004);
        auto* bolt = MakeProjectile<TowerProjectile>();
        s->StartShoot(MakeEnemy(kAt + c.offset), bolt);
        EXPECT_FLOAT_EQ(s->ShotAngle(), c.angle) << c.where;
        EXPECT_FLOAT_EQ(s->object().FindChild("shot")->rotation(), c.angle) << c.where;
        // The effect's order is relative to the item's: with 1004 it is drawn at 1005, in front,
        // or at 1003, behind, when shooting up.
        EXPECT_EQ(Eff(s)->GetComponent<platform::SpriteRenderer>()->sortingOrder(), 1004 + c.order_offset) << c.where;
        // The effect hangs below the pivot at rest, so turned it stands on the target's side.
        const platform::Vec2 eff = Eff(s)->position() - kAt;
        // A positive dot product means the effect lies in the target's half of the plane. Turned
        // by 90 degrees, an effect below the pivot moves to its right, which agrees with the
        // offset {0.9, 0.4}.
        EXPECT_GT(eff.x * c.offset.x + eff.y * c.offset.y, 0.0f) << c.where;
        EXPECT_EQ(bolt->EnemyHitMove(), (platform::Vec2{0.0f, 0.0f})) << c.where;
        EXPECT_TRUE(bolt->IsShooting()) << c.where;
    }
}

TEST_F(TowerShooter, TheShootPhasePlaysTheShotAndTheCycleEndsIdle) {
    ::nightwall::TowerShooter* s = Authored(2, 1000);
    // The history is shared by the whole program, so sounds from earlier shots must go before this
    // one is looked for.
    AudioPlayer::ClearHistory();
    s->StartShoot(MakeEnemy(kAt + platform::Vec2{0.0f, -1.0f}), MakeProjectile<TowerProjectile>());
    EXPECT_TRUE(Eff(s)->GetComponent<platform::ParticleSystem>()->isPlaying());
    if (ApplicationModel::IsSFXOn()) {
        EXPECT_TRUE(Played("tower_shoot"));
    }
    EXPECT_EQ(s->State(), ShootState::Shoot);
    // Stops 0.05 s short of the cycle's end, where the tower must still be busy; the next 0.1 s
    // carries it about 0.05 s past the end, leaving room for whole frames.
    StepSeconds(s->ShootDuration() - 0.05f);
    EXPECT_NE(s->State(), ShootState::Init);
    StepSeconds(0.1f);
    EXPECT_EQ(s->State(), ShootState::Init);
    EXPECT_EQ(s->MarkedEnemy(), nullptr);
}

TEST_F(TowerShooter, ResetStatusStopsARunningCycleAndWorksBeforeAnyCycle) {
    ::nightwall::TowerShooter* s = Authored(1, 1000);
    // No cycle has begun yet, so the reset must cope with having neither a target nor a
    // projectile.
    s->ResetStatus();
    EXPECT_EQ(s->State(), ShootState::Init);
    s->StartShoot(MakeEnemy(kAt + platform::Vec2{1.0f, 0.0f}), MakeProjectile<TowerProjectile>());
    // Two frames put the tower inside a cycle, so the second reset has a running timer to stop and
    // a target and projectile to forget.
    StepFrames(2);
    s->ResetStatus();
    EXPECT_EQ(s->State(), ShootState::Init);
    EXPECT_EQ(s->MarkedEnemy(), nullptr);
    EXPECT_EQ(s->ShootedProjectile(), nullptr);
}

}  // namespace
}  // namespace nightwall::night_test
