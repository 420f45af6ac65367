// The castle tower: its seat and level (by day), and by night the cycle length of its level, its
// arrow by level, the arrow's launch with the muzzle effect following it, and the window's states.
#include <gtest/gtest.h>

#include "board/tile_other_item.h"
#include "data/application_model.h"
#include "night/castle_projectile.h"
#include "night/castle_shooter.h"
#include "night_shooter_fixture.h"
#include "platform/animator.h"
#include "platform/particle_system.h"
#include "platform/sprite_renderer.h"

namespace nightwall::presentation_test {
namespace {

struct CastleShooter : testing::NightShooterScene {
    // Members initialise in the order declared, so root has to exist before the components and the
    // arrow child that are added to it.
    platform::SceneObject* anchor = scene.CreateObject("castle_right");
    platform::SceneObject* root = scene.CreateObject("CastleTower");
    TileOtherItem* seat = root->AddComponent<TileOtherItem>();
    platform::SpriteRenderer* tower = root->AddComponent<platform::SpriteRenderer>();
    platform::SpriteRenderer* arrow = scene.CreateObject("arrow", root)->AddComponent<platform::SpriteRenderer>();
    ::nightwall::CastleShooter* shooter = root->AddComponent<::nightwall::CastleShooter>();

    CastleShooter() {
        anchor->SetPosition({2.5f, 4.5f});
        // The tower starts away from its anchor and at double scale, so the Init test sees a
        // change that only Init can have made.
        root->SetPosition({9, 9});
        root->SetLocalScale({2, 2});
        seat->Configure({"CastleTower", 0});
        CastleShooterConfig c;
        c.levelup_eff = "CastleLevelUp_effect";
        // "." stands for the tower's own object, where the renderer sits, while "arrow" names the
        // child.
        c.tower_render = ".";
        c.arrow_render = "arrow";
        // Levels run from 0 to 4, and a level is used directly as the index into these three
        // lists.
        for (int i = 0; i < 5; ++i) {
            c.tower_sprites.push_back("tower_" + std::to_string(i));
            c.arrow_sprites.push_back("arrow_" + std::to_string(i));
            c.projectiles.push_back("CastleArrow_" + std::to_string(i));
        }
        shooter->Configure(c);
    }

    // The authored castle tower, seated at (5.5, 4.5) with `level`.
    ::nightwall::CastleShooter* Authored(int level) {
        platform::SceneObject* o = Make("CastleTower");
        auto* s = o->GetComponent<::nightwall::CastleShooter>();
        s->Init({6000, {5.5f, 4.5f}, level, 1}, anchor);
        // Init has made the tower a child of the anchor, so moving the anchor now carries the
        // tower with it.
        anchor->SetPosition({5.5f, 4.5f});
        return s;
    }
};

TEST_F(CastleShooter, InitSeatsTheTowerOnItsAnchorAtItsSavedLevel) {
    shooter->Init({6000, {2.5f, 4.5f}, 2, 1}, anchor);
    EXPECT_EQ(root->parent(), anchor);
    EXPECT_EQ(root->position(), (platform::Vec2{2.5f, 4.5f}));
    EXPECT_EQ(root->localScale(), (platform::Vec2{1, 1}));
    EXPECT_EQ(shooter->Level(), 2);
    EXPECT_EQ(seat->Level(), 2);
    EXPECT_EQ(tower->sprite(), "tower_2");
    EXPECT_EQ(arrow->sprite(), "arrow_2");
    EXPECT_EQ(shooter->ShooterData().RangeId, 6000);
}

TEST_F(CastleShooter, ChangeLevelTakesTheLevelGivenHigherOrLower) {
    shooter->Init({1000, {-2.5f, 4.5f}, 1, 0}, anchor);
    // From level 1 this goes up, down and up again: ChangeLevel sets the given level and does not
    // add to the old one.
    for (int level : {3, 1, 4}) {
        shooter->ChangeLevel(level);
        EXPECT_EQ(shooter->Level(), level);
        EXPECT_EQ(seat->Level(), level);
        EXPECT_EQ(tower->sprite(), "tower_" + std::to_string(level));
    }
    // The stored record follows as well, so it holds the last level set rather than the one passed
    // to Init.
    EXPECT_EQ(shooter->ShooterData().Level, 4);
}

TEST_F(CastleShooter, ShootingCycleShortensWithLevel) {
    struct Case {
        int level;
        float seconds;
    };
    // From level 2 on, each time is the previous one divided by 2.4, for example 0.9166667 / 2.4 =
    // 0.3819444 s at level 2.
    for (Case c : {Case{1, 0.9166667f}, Case{2, 0.3819444f}, Case{3, 0.1591435f}, Case{4, 0.0663098f}})
        EXPECT_NEAR(::nightwall::CastleShooter::ShootDurationOfLevel(c.level), c.seconds, 1e-5f) << c.level;
}

TEST_F(CastleShooter, TimerAndArrowFollowTheLevelThroughInitAndChangeLevel) {
    shooter->Init({1000, {-2.5f, 4.5f}, 1, 0}, anchor);
    ASSERT_NE(shooter->Timer(), nullptr) << "seating gives an idle timer";
    EXPECT_EQ(shooter->State(), ShootState::Init);
    EXPECT_FLOAT_EQ(shooter->Timer()->Duration(), 0.9166667f);
    EXPECT_EQ(shooter->ProjectileName(), "CastleArrow_1");
    for (int level : {4, 2}) {
        shooter->ChangeLevel(level);
        EXPECT_FLOAT_EQ(shooter->Timer()->Duration(), ::nightwall::CastleShooter::ShootDurationOfLevel(level));
        EXPECT_EQ(shooter->ProjectileName(), "CastleArrow_" + std::to_string(level));
        EXPECT_EQ(shooter->State(), ShootState::Init);
    }
    // The projectile list has five names, so 7 lies past its end; such a level must not be used as
    // an index, and yields an empty name and no template.
    shooter->ChangeLevel(7);
    EXPECT_EQ(shooter->ProjectileName(), "") << "a level outside 0..4 has no arrow";
    EXPECT_EQ(shooter->ProjectileTemplate(), nullptr);
}

// Raising a tower mid-cycle (or at any time) restarts it idle at its new rate.
TEST_F(CastleShooter, ChangeLevelDuringACycleLeavesItIdleAtTheNewRate) {
    shooter->Init({1000, {-2.5f, 4.5f}, 1, 0}, anchor);
    // A null projectile is accepted: the cycle starts without an arrow, which is enough to test
    // its state.
    shooter->StartShoot(MakeEnemy({-2.5f, 2.0f}), nullptr);
    EXPECT_EQ(shooter->State(), ShootState::Shoot);
    shooter->ChangeLevel(3);
    EXPECT_EQ(shooter->State(), ShootState::Init);
    EXPECT_EQ(shooter->MarkedEnemy(), nullptr) << "the abandoned cycle's target is forgotten";
    EXPECT_FLOAT_EQ(shooter->Timer()->Duration(), ::nightwall::CastleShooter::ShootDurationOfLevel(3));
}

TEST_F(CastleShooter, AShotLaunchesTheArrowFromTheTowerAndTheMuzzleFollowsIt) {
    ::nightwall::CastleShooter* s = Authored(1);
    // The dragon is straight below the tower, so the shot's direction is (0, -1) and the push of
    // 0.02 along it becomes (0, -0.02).
    EnemyBase* dragon = MakeEnemy({5.5f, 1.5f});
    auto* arrow_p = MakeProjectile<CastleProjectile>();
    AudioPlayer::ClearHistory();
    s->StartShoot(dragon, arrow_p);
    EXPECT_EQ(s->MarkedEnemy(), dragon);
    EXPECT_EQ(s->ShootedProjectile(), arrow_p);
    EXPECT_TRUE(arrow_p->IsShooting());
    EXPECT_EQ(arrow_p->MarkedEnemy(), dragon);
    EXPECT_EQ(arrow_p->EnemyHitMove(), (platform::Vec2{0.0f, -0.02f}));
    EXPECT_EQ(dragon->MarkHp(), 4) << "the arrow's damage is promised at launch";
    EXPECT_NEAR(arrow_p->Position().y, 4.5f - 0.92f, 1e-5f) << "0.92 out from the tower towards the dragon";
    platform::SceneObject* muzzle = s->object().FindChild("shoot_eff");
    ASSERT_NE(muzzle, nullptr);
    // No frame has passed since the launch, so the effect and the arrow still share the start at y
    // = 3.58.
    EXPECT_EQ(muzzle->position(), arrow_p->Position());
    EXPECT_TRUE(muzzle->GetComponent<platform::ParticleSystem>()->isPlaying());
    EXPECT_TRUE(s->object().FindChild("window")->GetComponent<platform::Animator>()->IsInState("castle_window_attack"));
    if (ApplicationModel::IsSFXOn()) {
        EXPECT_TRUE(Played("tower_shoot"));
    }
}

TEST_F(CastleShooter, TheWindowReopensInTheReloadAndTheCycleEndsIdleWithoutItsTarget) {
    ::nightwall::CastleShooter* s = Authored(1);  // shoot 0.2, wait 0.4167, reload 0.3
    s->StartShoot(MakeEnemy({5.5f, 1.5f}), MakeProjectile<CastleProjectile>());
    platform::Animator* window = s->object().FindChild("window")->GetComponent<platform::Animator>();
    // 0.5 s lies in the wait, which runs from 0.2 to 0.6167 s. The next step reaches 0.7 s, inside
    // the reload, and the last reaches 1.0 s, past the cycle's end at 0.9167 s.
    StepSeconds(0.5f);
    EXPECT_EQ(s->State(), ShootState::Wait);
    EXPECT_TRUE(window->IsInState("castle_window_attack"));
    StepSeconds(0.2f);
    EXPECT_EQ(s->State(), ShootState::Reload);
    EXPECT_TRUE(window->IsInState("castle_window"));
    StepSeconds(0.3f);
    EXPECT_EQ(s->State(), ShootState::Init);
    EXPECT_EQ(s->MarkedEnemy(), nullptr);
    EXPECT_EQ(s->ShootedProjectile(), nullptr);
    // The timer is back at 0, so the next shot runs a full cycle.
    EXPECT_FLOAT_EQ(s->Timer()->Current(), 0.0f);
}

TEST_F(CastleShooter, ALevelFourTowerIsReadyAgainFourFramesAfterItsShot) {
    ::nightwall::CastleShooter* s = Authored(4);  // 0.0663 s: just under four frames at 60 a second
    s->StartShoot(MakeEnemy({5.5f, 1.5f}), nullptr);
    // Three frames are 0.05 s, short of 0.0663 s; the fourth makes 0.0667 s and ends the cycle.
    StepFrames(3);
    EXPECT_NE(s->State(), ShootState::Init);
    StepFrames(1);
    EXPECT_EQ(s->State(), ShootState::Init);
}

TEST_F(CastleShooter, AnArrowHandedOverWithoutATargetGoesStraightBack) {
    ::nightwall::CastleShooter* s = Authored(1);
    auto* arrow_p = MakeProjectile<CastleProjectile>();
    // Without a target the arrow is never launched, so it would not come back by landing;
    // StartShoot has to return it at once.
    s->StartShoot(nullptr, arrow_p);
    EXPECT_EQ(returned, 1);
    EXPECT_FALSE(arrow_p->IsShooting());
}

}  // namespace
}  // namespace nightwall::presentation_test
