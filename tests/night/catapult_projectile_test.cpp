// The catapult stone: no flight without a catapult's search, the flight along the column with its
// slow drift, the hit at the dragon's height, the search for the next dragon of the column, and
// the stone leaving the field.
#include "night/catapult_projectile.h"

#include <gtest/gtest.h>

#include <vector>

#include "night_fixture.h"

namespace nightwall::night_test {
namespace {

// Flies a catapult stone by hand in updates of 0.1 s and reads its position, the dragons' health
// and their marks. A test hands over a search with GiveSearch, calls StartShoot and then steps
// CheckUpdate. The fixture plays the catapult's part: it notes in asked where each search was made
// from and answers with next, while recycled, kept by the base fixture, counts how often a stone
// was given back. The search has to be handed over before each flight, since giving the stone back
// drops it.
struct ProjectileCatapult : NightFixture {
    // At 0.6 a step the fourth update reaches 2.4 and the fifth 3.0, so a dragon at 2.9 is passed
    // between two steps; its x of 0.5 gives the drift a side to go to.
    Dragon* target = MakeTarget({0.5f, 2.9f});
    // Attack 3, 6 units a second along the column and 0.1 a second sideways: an update of 0.1 s
    // moves the stone 0.6 along and 0.01 across.
    CatapultProjectile* stone = MakeProjectile<CatapultProjectile>(3, 6.0f, 0.1f);
    std::vector<Vec2> asked;      // where the search was asked from
    Dragon* next = nullptr;       // what the search answers

    // The lambda reads next when the stone asks, not when the search is handed over, so a test may
    // set next after the flight has begun.
    void GiveSearch() {
        stone->SetCatapultSearch(1, -5.5f, 5.5f, [this](Vec2 from) {
            asked.push_back(from);
            return next;
        });
    }
};

TEST_F(ProjectileCatapult, WithoutACatapultsSearchTheStoneIsGivenBackAtOnce) {
    stone->StartShoot(target, {0, 0}, {0, 0.02f});
    EXPECT_EQ(recycled, 1);
    EXPECT_FALSE(stone->IsShooting());
    EXPECT_EQ(target->MarkHp(), 3) << "the mark was made all the same";
}

TEST_F(ProjectileCatapult, FliesUpItsColumnDriftingSlowlyAndHitsAtTheDragonsHeight) {
    GiveSearch();
    stone->StartShoot(target, {0, 0}, {0, 0.02f});
    EXPECT_EQ(stone->ShootDir(), (Vec2{0, 1}));
    EXPECT_EQ(stone->Position(), (Vec2{0, 0}));
    for (int i = 0; i < 4; ++i) stone->CheckUpdate(0.1f);
    EXPECT_NEAR(stone->Position().x, 0.04f, 1e-5f) << "0.1 a second towards the dragon";
    EXPECT_NEAR(stone->Position().y, 2.4f, 1e-5f);
    EXPECT_EQ(target->Hp(), 6);

    stone->CheckUpdate(0.1f);  // reaches 3.0, past the dragon's 2.9
    EXPECT_NEAR(stone->Position().x, 0.05f, 1e-5f);
    EXPECT_EQ(stone->Position().y, 2.9f) << "placed at the dragon's height";
    EXPECT_EQ(target->Hp(), 3);
    EXPECT_EQ(target->HitSave(), (Vec2{0, 0.02f})) << "pushed up its line";
    EXPECT_EQ(recycled, 1);
    EXPECT_TRUE(asked.empty()) << "no search while the dragon lived";
}

TEST_F(ProjectileCatapult, AShotDownwardsFlipsTheStone) {
    Dragon* below = MakeTarget({0, -2});
    GiveSearch();
    stone->StartShoot(below, {0, 0}, {0, -0.02f});
    EXPECT_EQ(stone->ShootDir(), (Vec2{0, -1}));
    EXPECT_NEAR(std::fabs(stone->object().rotation()), 180.0f, 1e-4f);
    // The steps go to -0.6, -1.2, -1.8 and -2.4, so the fourth passes -2 and the stone is set back
    // to that height.
    for (int i = 0; i < 4; ++i) stone->CheckUpdate(0.1f);
    EXPECT_EQ(below->Hp(), 3);
    EXPECT_EQ(stone->Position().y, -2.0f);
}

TEST_F(ProjectileCatapult, WhenItsDragonDiesItTakesTheNextOneTheSearchNames) {
    GiveSearch();
    stone->StartShoot(target, {0, 0}, {0, 0.02f});
    stone->CheckUpdate(0.1f);
    target->OnHit(6);  // killed by another shot
    Dragon* further = MakeTarget({0, 4.5f});
    next = further;
    // An update that finds a new dragon only changes the target; the stone stays at 0.6 and flies
    // again on the next one.
    stone->CheckUpdate(0.1f);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0], stone->Position()) << "asked from where the stone is, which did not move";
    EXPECT_EQ(stone->MarkedEnemy(), further);
    EXPECT_EQ(further->MarkHp(), 3) << "the new dragon is marked";
    EXPECT_EQ(stone->ShootDir(), (Vec2{0, 1}));

    // From 0.6, six updates reach 4.2 and the seventh would reach 4.8, past 4.5, so the hit falls
    // on the last.
    for (int i = 0; i < 7; ++i) stone->CheckUpdate(0.1f);
    EXPECT_EQ(further->Hp(), 3);
    EXPECT_EQ(target->Hp(), 0);
    EXPECT_EQ(recycled, 1);
}

TEST_F(ProjectileCatapult, ANewDragonAlreadyPassedIsHitOnTheNextUpdateAtItsHeight) {
    GiveSearch();
    stone->StartShoot(target, {0, 0}, {0, 0.02f});
    for (int i = 0; i < 3; ++i) stone->CheckUpdate(0.1f);  // up to 1.8
    target->OnHit(6);
    Dragon* behind = MakeTarget({0.3f, 1.0f});
    next = behind;
    // This update goes to the search, at 1.8; the next one finds the stone already beyond 1.0,
    // hits and puts it back at that height.
    stone->CheckUpdate(0.1f);
    EXPECT_EQ(behind->Hp(), 6);
    stone->CheckUpdate(0.1f);
    EXPECT_EQ(behind->Hp(), 3);
    EXPECT_EQ(stone->Position().y, 1.0f);
}

TEST_F(ProjectileCatapult, WithNoDragonLeftItFliesOnAndIsGivenBackOffTheField) {
    struct Case {
        Vec2 dir;
        int updates_inside;  // at 0.6 a step from 0 to beyond 5.5 (or -5.5)
    };
    for (Case c : {Case{{0, 1}, 9}, Case{{0, -1}, 9}}) {
        recycled = 0;
        asked.clear();
        Dragon* d = MakeTarget({0, 3.0f * c.dir.y});
        GiveBack(stone);
        // Needed on each pass, because the stone loses its search when it is given back.
        GiveSearch();
        stone->StartShoot(d, {0, 0}, c.dir * 0.02f);
        // The dragon is dead before the first update and next is null, so each update asks in vain
        // and, unlike one that finds a dragon, still moves the stone: nine give 5.4, the tenth
        // 6.0, beyond the limit of 5.5.
        d->OnHit(6);
        for (int i = 0; i < c.updates_inside; ++i) stone->CheckUpdate(0.1f);
        EXPECT_EQ(recycled, 0) << "dir " << c.dir.y;
        EXPECT_NEAR(stone->Position().y, 5.4f * c.dir.y, 1e-4f);
        stone->CheckUpdate(0.1f);
        EXPECT_EQ(recycled, 1) << "dir " << c.dir.y;
        EXPECT_EQ(asked.size(), 10u) << "asked on every update";
    }
}

TEST_F(ProjectileCatapult, TheSearchLastsOneFlightOnly) {
    GiveSearch();
    stone->StartShoot(target, {0, 0}, {0, 0.02f});
    stone->Recycle();
    EXPECT_FALSE(stone->IsCaptapultInit());
    GiveBack(stone);
    stone->StartShoot(target, {0, 0}, {0, 0.02f});
    EXPECT_EQ(recycled, 2) << "taken again without a catapult's search: given back at once";
}

}  // namespace
}  // namespace nightwall::night_test
