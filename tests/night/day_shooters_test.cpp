// The day side of the shooters: a cannon's facing (turned by a tap, restored from a saved run)
// and a castle tower's seat and level.
#include <gtest/gtest.h>

#include "board/board_presentation_types.h"
#include "board/tile_other_item.h"
#include "night/cannon_shooter.h"
#include "night/castle_shooter.h"
#include "platform/object_template.h"
#include "platform/scene.h"
#include "platform/sprite_renderer.h"

namespace nightwall::presentation_test {
namespace {

// Checks the state that two shooters hold outside the fighting. A cannon keeps its facing as 1 or
// -1 and mirrors its sprite through the x scale, whether the value comes from a tap, a saved run
// or a template. A castle tower is configured with its sprite lists, then Init seats it on an
// anchor, and ChangeLevel moves its own level, the seat's level, the stored data and the tower
// sprite together. Configure comes before Init, which already needs the sprites of the saved
// level.
struct CannonShooter : ::testing::Test {
    platform::Scene scene;
    ::nightwall::CannonShooter* cannon = scene.CreateObject("2_1")->AddComponent<::nightwall::CannonShooter>();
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
    // Only the sign of a saved value counts: -7 becomes -1 and 3 becomes 1, so the scale keeps its
    // size of 1.
    for (Case c : {Case{-1, -1}, Case{1, 1}, Case{-7, -1}, Case{3, 1}}) {
        cannon->SetShootDir(c.saved);
        EXPECT_EQ(cannon->ShootDir(), c.dir) << "saved " << c.saved;
        EXPECT_EQ(cannon->object().localScale().x, static_cast<float>(c.dir)) << "saved " << c.saved;
    }
    // Zero has no sign and, used as a scale, would flatten the sprite to nothing; it is taken as
    // 1.
    cannon->SetShootDir(0);
    EXPECT_EQ(cannon->ShootDir(), 1);
    EXPECT_EQ(cannon->object().localScale().x, 1.0f);
}

TEST_F(CannonShooter, AuthoredFacingShowsOnceTheObjectWakes) {
    // The component types must be registered first, as Parse looks CannonShooter up by name.
    RegisterBoardPresentationTypes();
    platform::ObjectTemplate recipe;
    recipe.name = "left_cannon";
    recipe.components.push_back(
        platform::ComponentRegistry::Parse("CannonShooter", platform::FieldReader({{"shoot_dir", -1}}, "test")));
    // No call sets the facing here: the authored -1 must have reached the scale by the time
    // Instantiate returns.
    auto* left = scene.Instantiate(recipe)->GetComponent<::nightwall::CannonShooter>();
    EXPECT_EQ(left->ShootDir(), -1);
    EXPECT_EQ(left->object().localScale().x, -1.0f);
}

// Members are built in this order, so root exists before the components and the arrow child that
// hang on it, and the constructor body configures the shooter once all of them are there.
struct CastleShooter : ::testing::Test {
    platform::Scene scene;
    platform::SceneObject* anchor = scene.CreateObject("castle_right");
    platform::SceneObject* root = scene.CreateObject("CastleTower");
    TileOtherItem* seat = root->AddComponent<TileOtherItem>();
    platform::SpriteRenderer* tower = root->AddComponent<platform::SpriteRenderer>();
    platform::SpriteRenderer* arrow = scene.CreateObject("arrow", root)->AddComponent<platform::SpriteRenderer>();
    ::nightwall::CastleShooter* shooter = root->AddComponent<::nightwall::CastleShooter>();

    CastleShooter() {
        anchor->SetPosition({2.5f, 4.5f});
        // Away from the anchor and twice the size, so that Init has to correct both.
        root->SetPosition({9, 9});
        root->SetLocalScale({2, 2});
        seat->Configure({"CastleTower", 0});
        CastleShooterConfig c;
        c.levelup_eff = "CastleLevelUp_effect";
        // A dot names the tower's own object, while arrow is the name of its child.
        c.tower_render = ".";
        c.arrow_render = "arrow";
        // Five sprites for levels 0 to 4; the level is the index, so level 2 shows tower_2.
        for (int i = 0; i < 5; ++i) {
            c.tower_sprites.push_back("tower_" + std::to_string(i));
            c.arrow_sprites.push_back("arrow_" + std::to_string(i));
        }
        shooter->Configure(c);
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
    // Up, down and up again: the number is the new level itself, not a step to add.
    for (int level : {3, 1, 4}) {
        shooter->ChangeLevel(level);
        EXPECT_EQ(shooter->Level(), level);
        EXPECT_EQ(seat->Level(), level);
        EXPECT_EQ(tower->sprite(), "tower_" + std::to_string(level));
    }
    EXPECT_EQ(shooter->ShooterData().Level, 4);
}

TEST_F(CastleShooter, ShootingCycleShortensWithLevel) {
    struct Case {
        int level;
        float seconds;
    };
    // Each level takes 5/12 of the time of the one before: 0.9166667 * 5/12 = 0.3819444, then
    // 0.1591435 and 0.0663098.
    for (Case c : {Case{1, 0.9166667f}, Case{2, 0.3819444f}, Case{3, 0.1591435f}, Case{4, 0.0663098f}})
        EXPECT_NEAR(::nightwall::CastleShooter::ShootDurationOfLevel(c.level), c.seconds, 1e-5f) << c.level;
}

}  // namespace
}  // namespace nightwall::presentation_test
