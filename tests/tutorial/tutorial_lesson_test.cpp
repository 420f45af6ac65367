// The later lessons, each shown once at its moment and remembered when done: the ice wall and the
// tower after their first merge, the first night as night falls (its dragons frozen until it is
// closed), and the first morning's two steps.
#include <gtest/gtest.h>

#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "platform/rect_transform.h"
#include "platform/ui_image.h"
#include "platform/ui_text.h"
#include "ui/ui_part.h"
#include "ui/ui_window_base.h"
#include "ui/window_manger.h"
#include "tutorial_run.h"

namespace nightwall::testing {
namespace {

// World units, where a cell is 1 wide: a thousandth absorbs float rounding but no visible offset.
constexpr float kNear = 1e-3f;

// Swapping (3,1) and (3,2) lines up three wall resources in row 1 and three tower resources in
// row 2; nothing else lines up. The ice wall comes out at (3,1), the tower at (3,2).
const std::vector<std::string> kWallAndTowerBoard = {
    "-- C0 ## ## ## ## C0 --",
    "~~ 30 30 00 10 20 40 ~~",
    "~~ 00 00 30 20 40 10 ~~",
    "~~ 10 20 40 30 00 20 ~~",
    "~~ 20 40 10 00 30 40 ~~",
    "~~ 40 10 20 40 10 30 ~~",
    "~~ 10 20 40 10 20 00 ~~",
    "-- -- -- -- -- -- -- --",
    "-- -- -- -- -- -- -- --",
    "-- -- -- -- -- -- -- --",
};

/// The swipe that makes the wall and the tower, then frames until a lesson shows or the board is
/// waiting again.
void MergeWallAndTower(TutorialRun& run) {
    // Up lowers y, so the item at (3,2) goes to (3,1). Row 1 then starts 30 30 30 and row 2 starts
    // 00 00 00: one swipe gives both merges.
    run.game().Swipe(3, 2, kUp);
    // Two ways out, because a lesson can take over before the board accepts input again. The
    // result is dropped, so callers check the step or state themselves.
    run.Until([&] { return run.Step() != -1 || run.state() == GameState::user_input; }, 10.0f);
}

/// Spends one move with a swap of two different level-0 neighbours; false when none is found.
bool SpendMove(TutorialRun& run) {
    // Reads the board as text. Token 0 of a row is its border, so t[x] is cell x, and x stops at 5
    // to keep x + 1 on the board. A token is kind then level: in "~~ 30 30 00" cells 1 and 2 share
    // kind 3 and are passed over, while cells 2 and 3 differ and get swapped.
    for (int y = 1; y <= 6; ++y) {
        std::istringstream in(run.Row(y));
        std::vector<std::string> t((std::istream_iterator<std::string>(in)), std::istream_iterator<std::string>());
        for (int x = 1; x < 6; ++x)
            if (t[x][1] == '0' && t[x + 1][1] == '0' && t[x][0] != t[x + 1][0]) {
                const int before = run.Moves();
                run.game().Swipe(x, y, kRight);
                // The day's last move goes on into the night, so day_to_night has to end the wait
                // too.
                run.Until([&] { return HeadlessGame::IsSettled(run.state()) || run.state() == GameState::day_to_night; },
                          10.0f);
                // Nightfall counts as a spent move by itself, whatever the move count reads by
                // then.
                return run.Moves() < before || run.state() == GameState::day_to_night;
            }
    }
    // The caller asserts on this, which ends its loop when the board offers no such pair;
    // otherwise it would spin forever in user_input.
    return false;
}

// Compares pairwise, so `cells` must be in the order ShownRects gives them. The size assertion
// guards the indexing, but being fatal only inside this helper it does not stop the calling test.
void ExpectCubesAt(TutorialRun& run, const std::vector<VESK::TileRange>& cells) {
    const std::vector<Rect> shown = run.panel().mask_group()->ShownRects();
    ASSERT_EQ(shown.size(), cells.size());
    for (std::size_t i = 0; i < cells.size(); ++i) {
        EXPECT_NEAR(shown[i].position.x, CellWorld(cells[i].X, cells[i].Y).x, kNear) << i;
        EXPECT_NEAR(shown[i].position.y, CellWorld(cells[i].X, cells[i].Y).y, kNear) << i;
    }
}

// One starting store and the steps expected from it; a key set beforehand takes out its own lesson
// and leaves the order of the others alone.
struct OrderCase {
    const char* done;  // flags already set
    std::vector<int> lessons;
};

// The board starts with a single move, so the merging swipe also ends the day and all three
// lessons fall due together. With the tower flag set, for example, closing 100 must lead straight
// to 300.
TEST(TutorialLesson, LessonsComeInTheOrderIceWallTowerFirstNightEachAfterTheLastOnesNext) {
    const OrderCase cases[] = {
        {"", {100, 200, 300}},
        {"VESK_Pref_Tutorial_Wall", {200, 300}},
        {"VESK_Pref_Tutorial_Tower", {100, 300}},
        {"VESK_Pref_Tutorial_First_Night", {100, 200}},
    };
    for (const OrderCase& c : cases) {
        SCOPED_TRACE(std::string("done: ") + c.done);
        // Looks at the first character of `done`, so that a case without a key passes an empty
        // list instead of storing a flag under an empty name.
        TutorialRun run(kWallAndTowerBoard, 1, *c.done ? std::vector<const char*>{c.done} : std::vector<const char*>{});
        MergeWallAndTower(run);
        for (int lesson : c.lessons) {
            EXPECT_EQ(run.Step(), lesson);
            EXPECT_EQ(run.TimeScale(), 0.0f) << "night is falling: the lesson stops it";
            EXPECT_EQ(run.state(), GameState::day_to_night);
            run.Next();
        }
        EXPECT_EQ(run.Step(), -1);
        EXPECT_EQ(run.TimeScale(), 1.0f);
        // Holds for all three keys in each case: the one set beforehand must survive, and the
        // others are written as their lessons close.
        for (const char* key : {"VESK_Pref_Tutorial_Wall", "VESK_Pref_Tutorial_Tower", "VESK_Pref_Tutorial_First_Night"})
            EXPECT_EQ(run.Flag(key), 1) << key;
    }
}

TEST(TutorialLesson, EachLessonSinglesOutItsCellsAndIsStoredOnlyWhenDone) {
    TutorialRun run(kWallAndTowerBoard, 1);
    MergeWallAndTower(run);

    ASSERT_EQ(run.Step(), 100);
    // These are unscaled seconds. The falling night holds the time scale at 0, so a wait on game
    // time would never end here.
    run.Seconds(0.8f);
    ExpectCubesAt(run, {{3, 1}});
    EXPECT_EQ(run.panel().arrow_group()->ShownIndex(), -1);
    EXPECT_FALSE(run.panel().head_guid_trans()->activeSelf());
    EXPECT_EQ(run.panel().desc_text()->text(), "Ice wall slows down the dragons!");
    EXPECT_EQ(run.Flag("VESK_Pref_Tutorial_Wall"), 0) << "an app closed now shows it again next time";
    run.Next();

    ASSERT_EQ(run.Step(), 200);
    EXPECT_EQ(run.Flag("VESK_Pref_Tutorial_Wall"), 1);
    run.Seconds(0.8f);
    // The tower stands at (3,2), so its 3x3 runs from (2,1) to (4,3), listed column by column to
    // match the order of the shown rectangles.
    ExpectCubesAt(run, {{2, 1}, {2, 2}, {2, 3}, {3, 1}, {3, 2}, {3, 3}, {4, 1}, {4, 2}, {4, 3}});
    EXPECT_EQ(run.panel().arrow_group()->ShownIndex(), ArrowEffGroup::kTower);
    EXPECT_NEAR(run.panel().arrow_group()->WorldPosition().y, CellWorld(3, 2).y, kNear);
    EXPECT_EQ(run.panel().desc_text()->text(), "Tower attacks dragons in its surrounding 3x3 tiles.");
    EXPECT_EQ(run.Flag("VESK_Pref_Tutorial_Tower"), 0);
    run.Next();

    ASSERT_EQ(run.Step(), 300);
    EXPECT_EQ(run.Flag("VESK_Pref_Tutorial_Tower"), 1);
    run.Seconds(0.8f);
    EXPECT_EQ(run.panel().mask_group()->ShownCount(), 0);
    EXPECT_EQ(run.panel().arrow_group()->ShownIndex(), -1);
    EXPECT_EQ(run.panel().desc_text()->text(), "Dragons incoming! Survive tonight!");
    EXPECT_EQ(run.Flag("VESK_Pref_Tutorial_First_Night"), 0);
    run.Next();
    EXPECT_EQ(run.Flag("VESK_Pref_Tutorial_First_Night"), 1);
}

TEST(TutorialLesson, TheFirstNightsDragonsDoNotMoveBeforeItsLessonIsClosed) {
    TutorialRun run(kWallAndTowerBoard, 1);
    MergeWallAndTower(run);
    run.Next();
    run.Next();
    ASSERT_EQ(run.Step(), 300);
    // Compared exactly later on: at time scale 0 a frame adds nothing to game time, so even a
    // rounding difference would mean the clock had moved.
    const double night_time = run.GameTime();
    const auto dragons = run.DragonPositions();
    run.Seconds(5.0f);
    EXPECT_EQ(run.state(), GameState::day_to_night);
    EXPECT_EQ(run.GameTime(), night_time);
    EXPECT_EQ(run.DragonPositions(), dragons);
    run.Next();
    ASSERT_TRUE(run.Until([&] { return run.state() == GameState::wave; }, 10.0f));
    const auto flying = run.DragonPositions();
    // With no dragon in this snapshot, the inequality below could pass merely because one
    // appeared, without any having flown.
    ASSERT_FALSE(flying.empty());
    run.Seconds(0.5f);
    EXPECT_NE(run.DragonPositions(), flying) << "once the lesson is closed the night goes on";
}

TEST(TutorialLesson, ALessonByDayLeavesTimeRunningAndNoNightLessonFollows) {
    // Three moves, so the same swipe leaves the day unfinished. The two merge lessons then come up
    // over user_input, with no nightfall to stop time or bring on step 300.
    TutorialRun run(kWallAndTowerBoard, 3);
    MergeWallAndTower(run);
    ASSERT_EQ(run.Step(), 100);
    EXPECT_EQ(run.state(), GameState::user_input);
    EXPECT_EQ(run.TimeScale(), 1.0f);
    run.Next();
    ASSERT_EQ(run.Step(), 200);
    EXPECT_EQ(run.TimeScale(), 1.0f);
    run.Next();
    EXPECT_EQ(run.Step(), -1);
    EXPECT_EQ(run.TimeScale(), 1.0f);
    EXPECT_EQ(run.Flag("VESK_Pref_Tutorial_First_Night"), 0);
    EXPECT_EQ(run.state(), GameState::user_input);
}

// The first morning after the first night: its text with "next", then the nights-survived
// indicator with the head arrow, time stopped throughout; and no lesson comes again.
TEST(TutorialLesson, TheFirstMorningShowsItsTwoStepsOnceWithTimeStopped) {
    TutorialRun run(kWallAndTowerBoard, 1);
    MergeWallAndTower(run);
    while (run.Step() != -1) run.Next();
    ASSERT_TRUE(run.Until([&] { return run.Step() == 400; }, 120.0f)) << "the castle survives its first night";
    EXPECT_EQ(run.state(), GameState::user_input);
    EXPECT_EQ(run.harness.manager().WaveCount(), 2);
    UIWindowBase* page = WindowManger::Instance()->Find("InGame");
    ASSERT_NE(page, nullptr);
    platform::SceneObject* banner = FindPart(page->object(), "DayBanner");
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(run.TimeScale(), 0.0f);
    run.Seconds(0.8f);
    EXPECT_EQ(run.panel().mask_group()->ShownCount(), 0);
    EXPECT_FALSE(run.panel().head_guid_trans()->activeSelf());
    EXPECT_EQ(run.panel().desc_text()->text(), "You made it! The dragons are defeated!");
    // The new day's banner came up with the lesson; it plays out behind it rather than hanging
    // half-grown while the game stands still.
    EXPECT_TRUE(banner->activeSelf()) << "the day banner shows as the lesson opens";
    run.Seconds(2.0f);
    EXPECT_FALSE(banner->activeSelf()) << "the day banner finished";
    run.Next();

    ASSERT_EQ(run.Step(), 401);
    EXPECT_EQ(run.TimeScale(), 0.0f);
    EXPECT_EQ(run.Flag("VESK_Pref_Tutorial_First_Day"), 0);
    run.Seconds(0.8f);
    const std::vector<Rect> shown = run.panel().mask_group()->ShownRects();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], run.panel().DayIndicatorRect());
    EXPECT_TRUE(run.panel().head_guid_trans()->activeSelf());
    EXPECT_EQ(run.panel().desc_text()->text(), "This indicator shows how many nights you survived.");
    run.Next();

    EXPECT_EQ(run.Step(), -1);
    EXPECT_EQ(run.TimeScale(), 1.0f);
    EXPECT_EQ(run.Flag("VESK_Pref_Tutorial_First_Day"), 1);

    while (run.state() == GameState::user_input) ASSERT_TRUE(SpendMove(run));
    run.Seconds(1.0f);
    EXPECT_EQ(run.state(), GameState::day_to_night) << "the second night falls";
    EXPECT_EQ(run.Step(), -1);
    EXPECT_EQ(run.TimeScale(), 1.0f);
}

// The counters' lessons single out the counter itself and point at it: the indicator stands on
// the moves (or nights) counter, and the head arrow hangs just below it, under its middle, its
// tip towards it (the sprite points up).
TEST(TutorialLesson, TheCountersIndicatorsStandOnTheCountersAndTheArrowPointsUpAtThem) {
    TutorialRun run;
    run.game().Frames(5);
    UIWindowBase* page = WindowManger::Instance()->Find("InGame");
    ASSERT_NE(page, nullptr);
    struct Case {
        platform::RectTransform* indicator;
        const char* counter;
    };
    const Case cases[] = {{run.panel().step_rect_trans(), "StepBox"}, {run.panel().day_rect_trans(), "DayBox"}};
    for (const Case& c : cases) {
        platform::SceneObject* counter = FindPart(page->object(), c.counter);
        ASSERT_TRUE(counter && c.indicator) << c.counter;
        const auto* box = counter->GetComponent<platform::RectTransform>();
        const platform::Vec2 lo = counter->TransformPoint(box->rect().min);
        const platform::Vec2 hi = counter->TransformPoint(box->rect().max);
        const platform::Vec2 mid = c.indicator->object().TransformPoint(c.indicator->rect().center());
        EXPECT_TRUE(mid.x > lo.x && mid.x < hi.x && mid.y > lo.y && mid.y < hi.y) << c.counter << ": the indicator is on it";
        run.panel().ShowHeadArrowAt(c.indicator);
        run.game().Frames(2);
        platform::SceneObject* arrow = FindPart(*run.panel().head_guid_trans(), "Arrow");
        ASSERT_NE(arrow, nullptr);
        const auto* shape = arrow->GetComponent<platform::RectTransform>();
        const platform::Vec2 tip = arrow->TransformPoint({0.0f, shape->rect().max.y});
        EXPECT_TRUE(tip.x > lo.x && tip.x < hi.x) << c.counter << ": the arrow is under the counter";
        EXPECT_LT(tip.y, lo.y) << c.counter << ": the arrow is below the counter, not over it";
        EXPECT_GT(tip.y, lo.y - 60.0f) << c.counter << ": the arrow is right below it";
        EXPECT_EQ(arrow->GetComponent<platform::UiImage>()->sprite(), "tutorial_head_arrow");
        run.panel().HideHeadArrow();
    }
}

}  // namespace
}  // namespace nightwall::testing
