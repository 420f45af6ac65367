// The castle wall's holes: rebuilt from the saved run, added by strikes (at most six a line, none
// off the lines), closed by repairs on a line that has one (the newest first), the repair
// animation's 1.5 s, the idle pool of hole sprites, and the dragons' strike heights. The last
// case plays strikes and repairs through the run driver.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "core/player_hp.h"
#include "data/log_capture.h"
#include "data/player_data.h"
#include "night/castle_repair_controller.h"
#include "night_shooter_fixture.h"
#include "platform/global_random.h"
#include "platform/sprite_renderer.h"
#include "support/game_harness.h"

namespace nightwall::night_test {
namespace {

// The authored controller and hole templates, read from the assets folder.
const platform::TemplateLibrary& RepairTemplates() {
    // Built on the first call and kept until the program ends, so the JSON is read once however
    // many tests run and the template address given to SetHoleTemplate stays valid from test to
    // test.
    static const platform::TemplateLibrary library = [] {
        testing::BoardPresentationContent::Get();  // registers the component types
        platform::TemplateLibrary l;
        const auto dir = testing::BoardPresentationContent::AssetsDir() / "templates" / "night";
        // Each name serves both as the file's stem and as the key the fixture later passes to Get,
        // so the two have to stay the same.
        for (const char* name : {"CastleRepairController", "CastleHole"})
            l.Add(platform::ObjectTemplate::FromJson(platform::ReadContentFile(dir / (std::string(name) + ".json")),
                                                     name));
        return l;
    }();
    return library;
}

// The fixture has the same name as the class it tests, so inside this namespace the class has to
// be written ::nightwall::CastleRepairController. Each test calls Init itself, after changing the
// saved holes if it needs to.
struct CastleRepairController : testing::NightShooterScene {
    testing::LogCapture log;
    ::nightwall::CastleRepairController* wall = nullptr;
    // Pairs of line and hole count. The default is all six lines with no hole, which still gives
    // each line its entry in the dictionary.
    std::vector<HoleData> saved{{1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0}};

    CastleRepairController() {
        // Seeded before the wall is made, so every random spot, line and height drawn in a test is
        // the same on each run.
        platform::GlobalRandom::Seed(7);
        wall = scene.Instantiate(RepairTemplates().Get("CastleRepairController"))
                   ->GetComponent<::nightwall::CastleRepairController>();
        wall->SetHoleTemplate(&RepairTemplates().Get("CastleHole"));
    }
    // Returns -1 for a line with no entry, which keeps it apart from a known line that has 0
    // holes.
    int Holes(int x) const {
        auto it = wall->GetCurrentHoleDic().find(x);
        return it == wall->GetCurrentHoleDic().end() ? -1 : it->second;
    }
    static platform::Vec2 Strike(int x) { return {static_cast<float>(x) - 3.5f, 5.2f}; }
};

// The last argument is pasted after <<, so it may itself be a chain such as "seed " << seed. The
// do/while makes the two checks one statement, and a and b are each evaluated twice.
#define EXPECT_VEC_NEAR(a, b, why)                     \
    do {                                               \
        EXPECT_NEAR((a).x, (b).x, 1e-5f) << why;       \
        EXPECT_NEAR((a).y, (b).y, 1e-5f) << why;       \
    } while (false)

TEST_F(CastleRepairController, TheSavedRunsHolesComeBackAtRandomSpotsAboveTheirLines) {
    saved = {{1, 2}, {3, 0}, {5, 6}};
    wall->Init(&saved);
    EXPECT_EQ(wall->GetCurrentHoleDic(), (std::map<int, int>{{1, 2}, {3, 0}, {5, 6}}));
    for (const HoleData& h : saved) {
        const auto* holes = wall->HolesOf(h.x);
        ASSERT_NE(holes, nullptr);
        ASSERT_EQ(static_cast<int>(holes->size()), h.count);
        const platform::Vec2 above{static_cast<float>(h.x) - 3.5f, 5.5f};  // cell (x, -1), tile size 1
        for (platform::SpriteRenderer* hole : *holes) {
            EXPECT_TRUE(hole->object().activeInHierarchy());
            EXPECT_LE(platform::Vec2::Distance(hole->object().position(), above), 0.5f + 1e-5f);
        }
    }
    EXPECT_FALSE(wall->RepairAnim()->activeSelf()) << "the repair animation waits hidden";
}

TEST_F(CastleRepairController, SevenStrikesOnALineLeaveSixHoles) {
    wall->Init(&saved);
    // Each strike is 0.01 higher than the one before, so the holes can be told apart. The front
    // one still belongs to the first strike at 5.2, which shows that the seventh was refused and
    // did not push out the oldest.
    for (int i = 0; i < 7; ++i) wall->AddHole(2, Strike(2) + platform::Vec2{0.0f, 0.01f * static_cast<float>(i)});
    EXPECT_EQ(Holes(2), 6);
    EXPECT_TRUE(log.Has(platform::LogLevel::Warning, "this line 2 has hole 10, can't add more!!!"));
    const auto& holes = *wall->HolesOf(2);
    EXPECT_EQ(holes.front()->object().position(), Strike(2) + platform::Vec2(0.0f, 0.1f))
        << "a new hole sits 0.1 above the strike";
    EXPECT_EQ(Holes(3), 0) << "other lines untouched";
}

TEST_F(CastleRepairController, AStrikeOffTheLinesAddsNoHoleAndNoLine) {
    wall->Init(&saved);
    wall->AddHole(0, Strike(0));
    wall->AddHole(7, Strike(7));
    EXPECT_TRUE(log.Has(platform::LogLevel::Error, "add hole x 0 is not in ground!!!"));
    EXPECT_TRUE(log.Has(platform::LogLevel::Error, "add hole x 7 is not in ground!!!"));
    EXPECT_EQ(wall->GetCurrentHoleDic().size(), 6u);
    EXPECT_EQ(wall->GetCurrentHoleDic().count(0), 0u);
}

TEST_F(CastleRepairController, ARepairClosesTheNewestHoleOfALineThatHasOne) {
    std::set<int> repaired_lines;
    // The line to repair is drawn at random, so twenty seeds give both holed lines a chance to
    // come up. The same wall is used throughout, so Init has to drop the holes of the previous
    // seed: three strikes less one repair must leave exactly 2.
    for (std::uint64_t seed = 1; seed <= 20; ++seed) {
        platform::GlobalRandom::Seed(seed);
        wall->Init(&saved);
        wall->AddHole(1, Strike(1));
        wall->AddHole(4, Strike(4));
        wall->AddHole(4, Strike(4) + platform::Vec2{0.2f, 0.3f});  // the newest hole of line 4
        // The point asked for is far from every hole, so the position check below fails if the
        // animation plays there and not at the closed hole.
        wall->RepairHole({9, 9});
        const int closed = Holes(1) == 0 ? 1 : 4;
        repaired_lines.insert(closed);
        EXPECT_EQ(Holes(1) + Holes(4), 2) << "seed " << seed;
        const platform::Vec2 spot = closed == 1 ? Strike(1) + platform::Vec2{0.0f, 0.1f}
                                                : Strike(4) + platform::Vec2{0.2f, 0.4f};
        EXPECT_VEC_NEAR(wall->RepairAnim()->position(), spot + ::nightwall::CastleRepairController::repair_bias,
                        "seed " << seed);
        if (closed == 4) {
            EXPECT_VEC_NEAR(wall->HolesOf(4)->back()->object().position(), Strike(4) + platform::Vec2(0.0f, 0.1f),
                            "the older hole stays");
        }
        for (int x : {2, 3, 5, 6}) EXPECT_EQ(Holes(x), 0) << "seed " << seed;
    }
    EXPECT_EQ(repaired_lines, (std::set<int>{1, 4})) << "either holed line may be drawn";
}

TEST_F(CastleRepairController, ARepairWithNoHoleOnlyPlaysTheRepairWhereItWasAsked) {
    wall->Init(&saved);
    wall->RepairHole({-1.5f, 4.5f});
    EXPECT_TRUE(log.Has(platform::LogLevel::Warning, "try repair no hit hole, only add hp"));
    // Comparing the whole dictionary also catches a count that a repair took below zero.
    EXPECT_EQ(wall->GetCurrentHoleDic(), (std::map<int, int>{{1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0}}));
    EXPECT_TRUE(wall->RepairAnim()->activeSelf());
    EXPECT_VEC_NEAR(wall->RepairAnim()->position(), platform::Vec2(-1.2f, 4.2f), "0.3 right and below");
}

TEST_F(CastleRepairController, TheRepairShowsUntilOneAndAHalfSecondsAfterTheLastRepair) {
    wall->Init(&saved);
    wall->RepairHole({0, 4.5f});
    StepSeconds(1.0f);
    // The second repair has to start the 1.5 s again. It then ends 2.5 s after the first one:
    // still showing at 2.0 s, hidden at 2.6 s. Without the restart it would be gone at 1.5 s.
    wall->RepairHole({0, 4.5f});
    StepSeconds(1.0f);  // 2.0 s after the first repair, 1.0 s after the second
    EXPECT_TRUE(wall->IsRepairShowing());
    StepSeconds(0.6f);
    EXPECT_FALSE(wall->RepairAnim()->activeSelf());
    EXPECT_FALSE(wall->IsRepairShowing());
}

TEST_F(CastleRepairController, RecycleReturnsEveryHoleAndTheNextRunReusesThem) {
    saved = {{1, 3}, {2, 3}};
    wall->Init(&saved);
    const std::size_t objects = wall->object().children().size();  // the holes and the repair
    wall->Recycle();
    EXPECT_TRUE(wall->GetCurrentHoleDic().empty());
    // After Recycle a line has no list at all, unlike a line of a running game without holes,
    // whose list is empty.
    EXPECT_EQ(wall->HolesOf(1), nullptr);
    // Init made room for every line's most holes: 2 lines x 6, of which 6 were shown.
    EXPECT_EQ(wall->IdleHoleCount(), 2 * ::nightwall::CastleRepairController::kMaxHolesPerLine);
    for (platform::SceneObject* child : wall->object().children()) {
        if (child == wall->RepairAnim()) continue;
        EXPECT_FALSE(child->activeSelf()) << "an idle hole waits hidden";
    }
    saved = {{1, 2}, {6, 4}};
    wall->Init(&saved);
    EXPECT_EQ(wall->object().children().size(), objects) << "idle holes serve the new run's six";
    EXPECT_EQ(wall->IdleHoleCount(), 2 * ::nightwall::CastleRepairController::kMaxHolesPerLine - 6);
    for (int i = 0; i < 3; ++i) wall->RepairHole({0, 4.5f});
    for (int i = 0; i < 3; ++i) wall->AddHole(1, Strike(1));
    EXPECT_EQ(wall->object().children().size(), objects) << "strikes and repairs reuse the idle holes";
}

TEST_F(CastleRepairController, DragonsStrikeBetweenOneFifthAndOneAndAFifthRowsAboveTheTopRow) {
    // Two tile sizes show that the band grows with the tile: 4.7 to 5.7 for 1, and 9.4 to 11.4 for
    // 2.
    for (float t : {1.0f, 2.0f}) {
        // The limits start the wrong way round, so the first height drawn replaces both.
        float low = 1e9f, high = -1e9f;
        for (int i = 0; i < 2000; ++i) {
            const float y = ::nightwall::CastleRepairController::GetRandomEnemyHitY(t);
            low = std::min(low, y);
            high = std::max(high, y);
        }
        EXPECT_GE(low, 4.7f * t - 1e-4f) << "tile " << t;
        EXPECT_LE(high, 5.7f * t + 1e-4f) << "tile " << t;
        EXPECT_LT(low, 4.8f * t) << "the whole band is used";
        EXPECT_GT(high, 5.6f * t) << "the whole band is used";
    }
}

// Health and holes are separate: the run driver takes the health, the controller shows the hole.
TEST(CastleRepairControllerInPlay, StrikesAndRepairsThroughTheRunDriverKeepHealthAndHolesApart) {
    testing::GameHarness h;
    h.StartRun();
    GameManager& gm = h.manager();
    ::nightwall::CastleRepairController* wall = gm.GetCastleRepairController();
    ASSERT_NE(wall, nullptr);
    const int hp = gm.HP()->Hp();
    gm.HitCastle(2, {-1.5f, 5.0f});
    gm.HitCastle(2, {-1.5f, 5.2f});
    gm.HitCastle(0, {-3.5f, 5.0f});  // not a line: the health is lost all the same
    EXPECT_EQ(gm.HP()->Hp(), hp - 3);
    EXPECT_EQ(wall->GetCurrentHoleDic().at(2), 2);
    ASSERT_NE(wall->HolesOf(2), nullptr);
    EXPECT_TRUE(wall->HolesOf(2)->back()->object().activeInHierarchy());
    gm.RepairHole({-1.5f, 4.5f});
    EXPECT_EQ(gm.HP()->Hp(), hp - 2);
    EXPECT_EQ(wall->GetCurrentHoleDic().at(2), 1);
    ASSERT_NE(gm.CurrentRecord(), nullptr);
    ASSERT_TRUE(gm.CurrentRecord()->hit_hole_lst.has_value());
    for (const HoleData& hole : *gm.CurrentRecord()->hit_hole_lst)
        EXPECT_EQ(hole.count, hole.x == 2 ? 1 : 0) << "the record carries the repaired count, line " << hole.x;
}

}  // namespace
}  // namespace nightwall::night_test
