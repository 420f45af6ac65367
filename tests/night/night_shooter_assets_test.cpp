// The shooters as authored, served by the game's own content loader: every shooter item of
// levels 1 to 4 carries its kind's component, fires a projectile template of the matching kind,
// and cycles faster with every level; the ice walls carry their rates; the castle tower has an
// arrow for every level; the castle repair controller finds its hole template.
#include <gtest/gtest.h>

#include <string>

#include "board/tile_ground_item.h"
#include "night/cannon_projectile.h"
#include "night/cannon_shooter.h"
#include "night/castle_projectile.h"
#include "night/castle_repair_controller.h"
#include "night/castle_shooter.h"
#include "night/catapult_projectile.h"
#include "night/catapult_shooter.h"
#include "night/freeze_wall.h"
#include "night/tower_projectile.h"
#include "night/tower_shooter.h"
#include "platform/object_template.h"
#include "platform/sprite_renderer.h"
#include "support/game_harness.h"

namespace nightwall::night_test {
namespace {

// Each test gets a fresh fixture, and so its own booted game: what one test instantiates or takes
// from the projectile pool is not there for the next. Boot runs in the constructor body, after the
// harness exists, so Make can use the content templates from the first line of a test.
struct NightShooterAssets : ::testing::Test {
    testing::GameHarness h;
    NightShooterAssets() { h.Boot(); }

    // Looks the template up by its name in the loaded content and instantiates it in the game's
    // scene. Callers use the result without a null check, so the name must be one the content
    // holds.
    platform::SceneObject* Make(const std::string& name) {
        return h.game().scene().Instantiate(h.game().content().templates.Get(name));
    }
    // Walks one item type through levels 1 to 4, building each name from type and level: type 1 at
    // level 3 gives Item_1_3. A failed ASSERT leaves this helper but not the calling test, so the
    // other kinds are still checked.
    template <class Shooter, class Projectile>
    void ExpectKind(int type, const char* kind) {
        // Starts above any real duration so that level 1 passes; from then on each level is held
        // against the one before it. The comparison is strict, so two levels with equal durations
        // fail.
        float last = 1e9f;
        for (int level = 1; level <= 4; ++level) {
            const std::string name = "Item_" + std::to_string(type) + "_" + std::to_string(level);
            auto* s = Make(name)->GetComponent<Shooter>();
            ASSERT_NE(s, nullptr) << name << " carries a " << kind;
            const platform::ObjectTemplate* p = s->ProjectileTemplate();
            ASSERT_NE(p, nullptr) << name << " fires '" << s->ProjectileName() << "'";
            EXPECT_TRUE(p->RootCarries<Projectile>()) << name << " fires the wrong kind";
            // The pool serves just the templates it was built over, so a template that resolves by
            // name could still be refused here.
            EXPECT_NE(h.manager().RequestProjectile(p), nullptr) << name << ": the pool serves it";
            EXPECT_LT(s->ShootDuration(), last) << name << " must fire faster than the level below";
            last = s->ShootDuration();
        }
        // Level 0 lies outside the loop because the expectation is reversed: the item exists but
        // must not carry the shooter.
        const std::string plain = "Item_" + std::to_string(type) + "_0";
        EXPECT_EQ(Make(plain)->GetComponent<Shooter>(), nullptr) << plain << " is a plain resource";
    }
};

TEST_F(NightShooterAssets, EveryShooterItemFiresItsKindsProjectileFasterWithEachLevel) {
    ExpectKind<TowerShooter, TowerProjectile>(0, "TowerShooter");
    ExpectKind<CatapultShooter, CatapultProjectile>(1, "CatapultShooter");
    ExpectKind<CannonShooter, CannonProjectile>(2, "CannonShooter");
    for (int level = 0; level <= 4; ++level) {
        platform::SceneObject* chest = Make("Item_4_" + std::to_string(level));
        EXPECT_EQ(chest->GetComponent<ShooterBase>(), nullptr);
        EXPECT_EQ(chest->GetComponent<FreezeWall>(), nullptr);
        // One comparison covers both sides: Item_3_0 must have no FreezeWall, while levels 1 to 4
        // must have one.
        EXPECT_EQ(Make("Item_3_" + std::to_string(level))->GetComponent<FreezeWall>() != nullptr, level > 0);
    }
}

TEST_F(NightShooterAssets, TheCastleTowerHasAnArrowForEveryLevel) {
    auto* tower = Make("CastleTower")->GetComponent<CastleShooter>();
    ASSERT_NE(tower, nullptr);
    for (int level = 0; level <= 4; ++level) {
        // The same tower is taken through the levels, so the projectile template has to follow
        // ChangeLevel and not stay at the one first resolved. Unlike the board items, level 0 has
        // an arrow too.
        tower->ChangeLevel(level);
        const platform::ObjectTemplate* arrow = tower->ProjectileTemplate();
        ASSERT_NE(arrow, nullptr) << "level " << level;
        EXPECT_TRUE(arrow->RootCarries<CastleProjectile>()) << "level " << level;
        EXPECT_EQ(tower->ProjectileName(), "CastleArrow_" + std::to_string(level));
    }
}

TEST_F(NightShooterAssets, TheRunsCastleRepairControllerShowsHolesFromItsTemplate) {
    h.StartRun();
    CastleRepairController* wall = h.manager().GetCastleRepairController();
    ASSERT_NE(wall, nullptr);
    EXPECT_EQ(wall->object().name(), "CastleRepairController");
    ASSERT_NE(wall->RepairAnim(), nullptr);
    // Holes are kept in a list under the number given here. The list, its size and its first entry
    // are asserted in that order because each check dereferences what the one before it
    // established.
    wall->AddHole(3, {-0.5f, 5.0f});
    ASSERT_NE(wall->HolesOf(3), nullptr);
    ASSERT_EQ(wall->HolesOf(3)->size(), 1u);
    ASSERT_NE(wall->HolesOf(3)->front(), nullptr) << "the hole template was found";
    EXPECT_EQ(wall->HolesOf(3)->front()->object().name(), "CastleHole");
}

}  // namespace
}  // namespace nightwall::night_test
