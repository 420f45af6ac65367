// The progress store over a preferences store: first-launch defaults, write-through, the switches,
// coins, props, best wave, level, tutorial flags, the start-tip choice and the saved run.
#include "data/application_model.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "data/log_capture.h"
#include "platform/memory_prefs_store.h"
#include "services/event_logger.h"

namespace nightwall {
namespace {

using platform::LogLevel;
using AM = ApplicationModel;

// Runs the static ApplicationModel against an in-memory preferences store and checks what a call
// returns, what reaches the store and what a second load reads back. The fixture loads the model
// before each test and detaches it afterwards, because static state would otherwise carry over
// from one test to the next. EventLogger's recent events are shared in the same way, so they are
// cleared before that load. A test that plants values writes them to the store first and calls
// Reload second, since the model answers from what it loaded.
class ApplicationModelTest : public ::testing::Test {
protected:
    void SetUp() override {
        EventLogger::ClearRecent();
        AM::Load(store);
    }
    // gtest destroys the fixture, and the store with it, only after TearDown, so the model is
    // detached while the store still exists.
    void TearDown() override { AM::Detach(); }
    void Reload() { AM::Load(store); }
    // Writes values[i] under the i-th tip name, then reloads so the model picks them up. The list
    // must not be longer than tips_name_list, which is indexed without a check. Names past the end
    // of a shorter list keep whatever the store already holds.
    void StoreTips(const std::vector<std::string>& values) {
        for (std::size_t i = 0; i < values.size(); ++i) store.SetString(AM::tips_name_list[i], values[i]);
        Reload();
    }

    platform::MemoryPrefsStore store;
};

TEST_F(ApplicationModelTest, FirstLaunchDefaults) {
    EXPECT_TRUE(AM::IsMusicOn());
    EXPECT_TRUE(AM::IsSFXOn());
    EXPECT_TRUE(AM::IsVibrateOn());
    EXPECT_EQ(AM::GetCurrentCoin(), 0);
    EXPECT_EQ(AM::GetPropNumber(0), 0);
    EXPECT_EQ(AM::GetPropNumber(1), 0);
    EXPECT_EQ(AM::GetBest(), 0);
    EXPECT_EQ(AM::GetLevel(), 0);
    EXPECT_FALSE(AM::GetLocalData().has_value());
    EXPECT_FALSE(AM::IsTutorialFirstFinished());
    EXPECT_FALSE(AM::IsTutorialWallFinished());
    EXPECT_FALSE(AM::IsTutorialTowerFinished());
    EXPECT_FALSE(AM::IsTutorialFirstNightFinished());
    EXPECT_FALSE(AM::IsTutorialFirstDayFinished());
    // All five tips start at (0,0), and a tie goes to the earliest, hence 0.
    EXPECT_EQ(AM::GetTipsIndex(), 0);
    EXPECT_EQ(AM::GetTipsName(0), "VESK_Pref_Tutorial_Tips_Multi_Merge");
    EXPECT_EQ(AM::GetTipsValue(4), (AM::TipsValue{0, 0}));
    EXPECT_EQ(store.Size(), 0u);  // loading writes nothing
}

TEST_F(ApplicationModelTest, LoadWritesTheTipLinesAndTheLoadLine) {
    // The capture starts after the load in SetUp, so only the lines of the Reload below are
    // counted.
    testing::LogCapture log;
    Reload();
    const std::vector<std::string> lines = log.Texts();
    // Five lines, one for each tip, then the chosen tip, then the closing load line.
    ASSERT_EQ(lines.size(), 7u);
    // Show Cnt is not the tip's own counter: tips 0 and 1 both hold (0,0), yet the first line says
    // 3 and the second 0.
    EXPECT_EQ(lines[0], "Index 0 Show Cnt 3 tips_value[0] 0 tips_value[1] 0");
    EXPECT_EQ(lines[1], "Index 1 Show Cnt 0 tips_value[0] 0 tips_value[1] 0");
    EXPECT_EQ(lines[5], "init tips index 0 value (0,0)");
    EXPECT_EQ(lines[6], "ApplicationModel load");
}

// One set of stored counters and the tip it must lead to. Each text is a pair, [times shown, times
// acted out], and want_index is -1 when no tip is left to offer.
struct TipsCase {
    const char* name;
    std::vector<std::string> stored;  // tips 0.. in list order; the rest stay missing
    int want_index;
};

TEST_F(ApplicationModelTest, StartTipIsTheLeastShownAmongThoseStillOffered) {
    // A tip drops out once it was shown three times or acted out twice; among the rest the
    // smallest shown count wins. With [2,0], [1,0], [0,0] and two missing, the shown counts are 2,
    // 1, 0, 0, 0, so tip 2 is the first with the minimum. In the last row tip 0 is used up and
    // "oops" counts as (0,0), which gives tip 1.
    const TipsCase cases[] = {
        {"all fresh", {}, 0},
        {"tip 0 shown three times", {"[3,0]"}, 1},
        {"tip 0 acted out twice, never shown", {"[0,2]"}, 1},
        {"acted out once still offered", {"[0,1]"}, 0},
        {"least shown wins", {"[2,0]", "[1,0]", "[0,0]"}, 2},
        {"tie goes to the earlier", {"[2,0]", "[1,0]", "[1,0]", "[2,0]", "[2,0]"}, 1},
        {"none left", {"[3,0]", "[0,2]", "[5,0]", "[3,1]", "[1,2]"}, -1},
        {"unreadable counters read as fresh", {"[3,0]", "oops", "[1]", "[1.5,0]", "[[[[0]]]]"}, 1},
    };
    for (const TipsCase& c : cases) {
        // Assigning to the member empties it but keeps the same object, the one the model was
        // loaded from. Without this, a key the next case leaves missing would still hold the
        // previous case's counters.
        store = platform::MemoryPrefsStore();
        StoreTips(c.stored);
        EXPECT_EQ(AM::GetTipsIndex(), c.want_index) << c.name;
    }
}

TEST_F(ApplicationModelTest, ShowingATipCountsItAndStoresTheCounters) {
    testing::LogCapture log;
    int index = -1;
    ASSERT_TRUE(AM::TryShowTips(index));
    EXPECT_EQ(index, 0);
    EXPECT_EQ(store.GetString("VESK_Pref_Tutorial_Tips_Multi_Merge"), "[1,0]");
    // The index in this line is the tip chosen next, not the one just shown: tip 0 now stands at
    // 1, so tip 1 is the first with 0.
    EXPECT_TRUE(log.Has(LogLevel::Info, "mark tips show index 1 value (0,0)"));
    Reload();
    EXPECT_EQ(AM::GetTipsValue(0), (AM::TipsValue{1, 0}));
    EXPECT_EQ(AM::GetTipsIndex(), 1);
}

TEST_F(ApplicationModelTest, RunStartsCycleThroughTheTipsThreeTimesThenStop) {
    // Each showing raises one count, so the choice moves on to the next tip, and after five tips
    // at three showings each, 15 in all, nothing is offered. The size limit of 20 only keeps the
    // loop from running forever if the tips never run out.
    std::vector<int> shown;
    int index = -1;
    while (AM::TryShowTips(index) && shown.size() < 20) shown.push_back(index);
    EXPECT_EQ(shown, (std::vector<int>{0, 1, 2, 3, 4, 0, 1, 2, 3, 4, 0, 1, 2, 3, 4}));
    // The call that finds no tip also writes -1 to its argument, so the last shown index does not
    // linger.
    EXPECT_EQ(index, -1);
    EXPECT_EQ(store.GetString("VESK_Pref_Tutorial_Tips_Castle_Tower"), "[3,0]");
}

TEST_F(ApplicationModelTest, NoTipLeftLogsTheShortLine) {
    StoreTips({"[3,0]", "[3,0]", "[3,0]", "[3,0]"});
    testing::LogCapture log;
    // 7 is no tip's index, so the checks below can only pass if the call really wrote its result.
    int index = 7;
    EXPECT_TRUE(AM::TryShowTips(index));  // tip 4 is still fresh
    EXPECT_EQ(index, 4);
    // Tip 4 stands at (1,0) after being shown. The first call makes it (1,1), which is still
    // offered; the second makes it (1,2), which removes the last tip and gives the -1 line.
    AM::MarkTipsFinish("VESK_Pref_Tutorial_Tips_Castle_Tower");
    AM::MarkTipsFinish("VESK_Pref_Tutorial_Tips_Castle_Tower");
    EXPECT_TRUE(log.Has(LogLevel::Info, "mark tips finish index -1..."));
    EXPECT_FALSE(AM::TryShowTips(index));
    EXPECT_EQ(index, -1);
}

TEST_F(ApplicationModelTest, ActedOutCountStopsAtTwo) {
    for (int i = 0; i < 4; ++i) AM::MarkTipsFinish("VESK_Pref_Tutorial_Tips_Drop_Water");
    EXPECT_EQ(AM::GetTipsValue(3), (AM::TipsValue{0, 2}));
    EXPECT_EQ(store.GetString("VESK_Pref_Tutorial_Tips_Drop_Water"), "[0,2]");
    // An unknown name and the indexes 7, -1 and 5 lie outside the list of 0 to 4. Marking them
    // must do no harm, and reading them gives an empty name or (0,0).
    AM::MarkTipsFinish("VESK_Pref_Tutorial_Tips_Unknown");
    AM::MarkTipsShow(7);
    EXPECT_EQ(AM::GetTipsName(-1), "");
    EXPECT_EQ(AM::GetTipsValue(5), (AM::TipsValue{0, 0}));
}

TEST_F(ApplicationModelTest, SwitchesFlipAndAreStored) {
    // The return value is the new state, so the first call on a switch that starts on gives false.
    // The fallback of -1 tells a stored 0 from a missing key.
    EXPECT_FALSE(AM::ChangeMusic());
    EXPECT_EQ(store.GetInt("VESK_Pref_MusicOn", -1), 0);
    EXPECT_TRUE(AM::ChangeMusic());
    EXPECT_EQ(store.GetInt("VESK_Pref_MusicOn", -1), 1);
    EXPECT_FALSE(AM::ChangeSFX());
    EXPECT_FALSE(AM::ChangeVibrate());
    Reload();
    EXPECT_TRUE(AM::IsMusicOn());
    EXPECT_FALSE(AM::IsSFXOn());
    EXPECT_FALSE(AM::IsVibrateOn());

    store.SetInt("VESK_Pref_MusicOn", 2);  // only exactly 1 means on
    Reload();
    EXPECT_FALSE(AM::IsMusicOn());
    EXPECT_TRUE(AM::ChangeMusic());
}

TEST_F(ApplicationModelTest, CoinsAreNeverSpentBeyondTheBalance) {
    EXPECT_EQ(AM::AddCoin(300), 300);
    EXPECT_FALSE(AM::ReduceCoin(301));
    EXPECT_EQ(AM::GetCurrentCoin(), 300);
    EXPECT_TRUE(AM::ReduceCoin(270));
    EXPECT_EQ(store.GetInt("VESK_Pref_Coin"), 30);
    EXPECT_FALSE(AM::ReduceCoin(-50));  // would mint coins
    EXPECT_EQ(AM::GetCurrentCoin(), 30);
    // 30 plus the largest int would overflow, so the balance stops at the largest int.
    EXPECT_EQ(AM::AddCoin(std::numeric_limits<int>::max()), std::numeric_limits<int>::max());
}

// The game never makes these negative; an edited store must not show a negative balance or best.
TEST_F(ApplicationModelTest, NegativeStoredCountsReadAsZeroWithOneWarning) {
    for (const char* key : {"VESK_Pref_Coin", "VESK_Pref_BestWave", "VESK_Pref_Level"}) store.SetInt(key, INT_MIN);
    testing::LogCapture log;
    Reload();
    EXPECT_EQ(AM::GetCurrentCoin(), 0);
    EXPECT_EQ(AM::GetBest(), 0);
    EXPECT_EQ(AM::GetLevel(), 0);
    // Three values are bad, but the warning comes once for the load, not once for each value.
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    EXPECT_EQ(AM::AddCoin(50), 50);
    store.SetInt("VESK_Pref_Coin", -40);
    Reload();
    EXPECT_FALSE(AM::CanReduceCoin(1));
    // The sum starts from the 0 that was read, not from the stored -40, which would have given 10.
    EXPECT_EQ(AM::AddCoin(50), 50);
}

// Props are counts like the coins: an edited store's negative count reads as none, so buying three
// gives three.
TEST_F(ApplicationModelTest, NegativeStoredPropCountsReadAsNone) {
    struct Case {
        int stored;
        int read;
    };
    for (const Case c : {Case{-100, 0}, Case{INT_MIN, 0}, Case{-1, 0}, Case{0, 0}, Case{4, 4}}) {
        store.SetInt("VESK_Pref_Prop_0", c.stored);
        store.SetInt("VESK_Pref_Prop_1", c.stored);
        testing::LogCapture log;
        Reload();
        EXPECT_EQ(AM::GetPropNumber(0), c.read) << c.stored;
        EXPECT_EQ(AM::GetPropNumber(1), c.read) << c.stored;
        // Both props hold the same negative count, and still one warning covers the load.
        EXPECT_EQ(log.Count(LogLevel::Warning), c.stored < 0 ? 1 : 0) << c.stored;
        AM::AddProp(0, 3);
        EXPECT_EQ(AM::GetPropNumber(0), c.read + 3) << c.stored;
        EXPECT_EQ(store.GetInt("VESK_Pref_Prop_0"), c.read + 3) << c.stored;
    }
}

TEST_F(ApplicationModelTest, BestWaveOnlyMovesUp) {
    EXPECT_TRUE(AM::SetBest(12));
    EXPECT_EQ(store.GetInt("VESK_Pref_BestWave"), 12);
    ASSERT_FALSE(EventLogger::Recent().empty());
    // The event carries the new best as text and is logged only when the best goes up.
    EXPECT_EQ(EventLogger::Recent().back(),
              (EventLogger::Event{"best_day", {std::string("12")}, true}));

    // The model still holds 12 after the key is gone, so an equal or lower wave is refused. A key
    // that reappeared would show that a refused call had written to the store.
    store.DeleteKey("VESK_Pref_BestWave");
    EventLogger::ClearRecent();
    EXPECT_FALSE(AM::SetBest(12));
    EXPECT_FALSE(AM::SetBest(3));
    EXPECT_FALSE(store.HasKey("VESK_Pref_BestWave"));
    EXPECT_TRUE(EventLogger::Recent().empty());
    EXPECT_EQ(AM::GetBest(), 12);
}

TEST_F(ApplicationModelTest, PropsByKnownIdOnly) {
    EXPECT_EQ(AM::getPropPrefName(1), "VESK_Pref_Prop_1");
    AM::AddProp(0, 3);
    AM::AddProp(1, 1);
    // Only ids 0 and 1 exist; adding to 2 or -1 is dropped and creates no key.
    AM::AddProp(2, 5);
    AM::AddProp(-1, 5);
    EXPECT_EQ(store.GetInt("VESK_Pref_Prop_0"), 3);
    EXPECT_FALSE(store.HasKey("VESK_Pref_Prop_2"));
    EXPECT_EQ(AM::GetPropNumber(2), 0);
    EXPECT_FALSE(AM::HasProp(2));
    AM::UseProp(1, 2);  // not floored: callers check HasProp first
    EXPECT_EQ(AM::GetPropNumber(1), -1);
    EXPECT_FALSE(AM::HasProp(1));
    Reload();
    EXPECT_TRUE(AM::HasProp(0));
    EXPECT_EQ(PropCatalog::Find(0)->price, 270);
    EXPECT_EQ(PropCatalog::Find(1)->name, "bomb");
    EXPECT_EQ(PropCatalog::Find(2), nullptr);
}

TEST_F(ApplicationModelTest, LevelAndTutorialFlagsAreStored) {
    AM::MarkLevel();
    AM::MarkLevel();
    EXPECT_EQ(store.GetInt("VESK_Pref_Level"), 2);
    EXPECT_EQ(EventLogger::Recent().back(),
              (EventLogger::Event{"max_level", {std::string("2")}, true}));
    AM::MarkTutorialFirstFinish();
    AM::MarkTutorialFirstDayFinish();
    Reload();
    EXPECT_EQ(AM::GetLevel(), 2);
    EXPECT_TRUE(AM::IsTutorialFirstFinished());
    EXPECT_TRUE(AM::IsTutorialFirstDayFinished());
    EXPECT_FALSE(AM::IsTutorialWallFinished());
    EXPECT_EQ(store.GetInt("VESK_Pref_Tutorial_First_Day"), 1);
}

TEST_F(ApplicationModelTest, SavedRunIsStoredAsJsonAndNoneAsNull) {
    PlayerData d;
    d.step = 3;
    d.hp = 4;
    d.hp_back = 5;
    d.wave_count = 2;
    d.next_dragon_mother_line = 1;
    d.ground_item_datas = std::vector<GroundItemData>{{1009, 2, 1, -1}};
    d.hit_hole_lst = std::vector<HoleData>{{1, 2}};
    AM::SetLocalData(d);
    EXPECT_EQ(store.GetString("VESK_Pref_PlayerLevelData").substr(0, 9), "{\"step\":3");
    Reload();
    ASSERT_TRUE(AM::GetLocalData().has_value());
    EXPECT_EQ(*AM::GetLocalData(), d);

    AM::SetLocalData(std::nullopt);
    // Having no run is written as the JSON text null; the key is not deleted.
    EXPECT_EQ(store.GetString("VESK_Pref_PlayerLevelData"), "null");
    Reload();
    EXPECT_FALSE(AM::GetLocalData().has_value());
}

TEST_F(ApplicationModelTest, BrokenSavedRunLoadsAsNoneWithAWarning) {
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    // The three texts fail at different stages: broken syntax, a member of the wrong kind, and
    // valid JSON nested too deep. Each must give exactly one warning.
    for (const std::string& text : {std::string("{broken"), std::string("{\"hp\":\"x\"}"), deep}) {
        store.SetString("VESK_Pref_PlayerLevelData", text);
        testing::LogCapture log;
        Reload();
        EXPECT_FALSE(AM::GetLocalData().has_value());
        EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    }
}

TEST_F(ApplicationModelTest, GetValueFallsBackOnAnythingUnusable) {
    AM::SetValue("VESK_Test_Value", 41);
    EXPECT_EQ(store.GetString("VESK_Test_Value"), "41");
    EXPECT_EQ(AM::GetValue("VESK_Test_Value", 0), 41);
    AM::SetValue("VESK_Test_Text", std::string("a\"b"));
    EXPECT_EQ(AM::GetValue("VESK_Test_Text", std::string()), "a\"b");
    EXPECT_EQ(AM::GetValue("VESK_Missing", 7), 7);
    store.SetString("VESK_Test_Value", "null");
    EXPECT_EQ(AM::GetValue("VESK_Test_Value", 7), 7);
    // A JSON string holding digits is not converted to a number, so the fallback is returned.
    store.SetString("VESK_Test_Value", "\"41\"");
    EXPECT_EQ(AM::GetValue("VESK_Test_Value", 7), 7);
}

}  // namespace
}  // namespace nightwall
