// The saved-run wrapper: indexes, the play-time clock, the save operations and what reaches the
// store through ApplicationModel.
#include "data/player_data_convert.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "data/application_model.h"
#include "data/log_capture.h"
#include "platform/global_random.h"
#include "platform/memory_prefs_store.h"

namespace nightwall {
namespace {

// The model keeps the run under this key; the tests use it to look at the raw stored text.
constexpr const char* kKey = "VESK_Pref_PlayerLevelData";

// Lines 1 and 6 with two ground cells each; castle towers on the left (col 2) and right (col 5).
PlayerData FreshRecord() {
    PlayerData d;
    d.step = 5;
    d.hp = 5;
    d.hp_back = 5;
    d.wave_count = 1;
    d.next_dragon_mother_line = 6;
    d.ground_item_datas =
        std::vector<GroundItemData>{{1008, 0, 0, 0}, {1009, 1, 0, 0}, {6008, 2, 0, 0}, {6009, 3, 0, 0}};
    // Status follows the column here: 0 for the tower in column 2 and 1 for the one in column 5.
    d.castle_shooter_datas =
        std::vector<CastleShooterData>{{2009, {-1.0f, 3.0f}, 0, 0}, {5009, {1.0f, 3.0f}, 0, 1}};
    d.hit_hole_lst = std::vector<HoleData>{{1, 0}, {6, 0}};
    return d;
}

// The clock reads the member now, so a test moves time by assigning to it. Model and clock are
// both set through static calls and must be undone after each test.
class PlayerDataConvertTest : public ::testing::Test {
protected:
    void SetUp() override {
        PlayerDataConvert::SetClock([this] { return now; });
        ApplicationModel::Load(store);
    }
    void TearDown() override {
        // The installed clock captures this fixture, so it must be removed before the fixture is
        // destroyed.
        PlayerDataConvert::SetClock({});
        ApplicationModel::Detach();
    }
    /// What the next launch would read.
    std::optional<PlayerData> StoredRun() {
        // Loading again replaces the model's copy with what the store holds, so changes that were
        // not written do not show up in the result.
        ApplicationModel::Load(store);
        return PlayerDataConvert::LoadLocalData();
    }

    platform::MemoryPrefsStore store;
    double now = 100.0;
};

TEST_F(PlayerDataConvertTest, BuildsTheLinesAndKeepsTheRecord) {
    testing::LogCapture log;
    const PlayerDataConvert convert(FreshRecord());
    EXPECT_TRUE(log.Has(platform::LogLevel::Info, "ground_index_lst.Count 2"));
    EXPECT_EQ(convert.GetGroundIndexLst(), (std::vector<int>{1, 6}));
    EXPECT_EQ(convert.GroundLineCount(), 2);
    EXPECT_EQ(convert.Step(), 5);
    EXPECT_EQ(convert.Hp(), 5);
    EXPECT_EQ(convert.HpBack(), 5);
    EXPECT_EQ(convert.WaveCount(), 1);
    EXPECT_EQ(convert.ReviveCount(), 0);
    EXPECT_EQ(convert.GetNextDragonMotherLine(), 6);
    EXPECT_EQ(convert.GetGroundItemDataLst().size(), 4u);
    EXPECT_EQ(convert.GetCastleShooterDataLst().size(), 2u);
    EXPECT_EQ(convert.GetHoleDataDataLst().size(), 2u);
    EXPECT_FALSE(store.HasKey(kKey));  // a fresh run is not written until its first cycle ends
}

TEST_F(PlayerDataConvertTest, MissingListsLeaveEmptyIndexes) {
    PlayerDataConvert convert{PlayerData{}};
    EXPECT_TRUE(convert.GetGroundItemDataLst().empty());
    EXPECT_EQ(convert.GroundLineCount(), 0);
    // With no lines to draw from, the answer is -1, which callers must not use as a line.
    EXPECT_EQ(convert.GetRandomEnemyLine(), -1);
    const GroundItemData cell{1008, 2, 1, 1};
    // The cell has no list to go into, so it is dropped, while the step is still saved.
    convert.SaveStepData(3, std::span(&cell, 1), {});
    EXPECT_EQ(convert.Step(), 3);
}

TEST_F(PlayerDataConvertTest, RandomDrawsComeFromTheGlobalGenerator) {
    const PlayerDataConvert convert(FreshRecord());
    platform::GlobalRandom::Seed(7);
    std::vector<int> first;
    std::set<int> types, lines;
    // With five types, 200 draws make it practically certain that each one turns up, and the fixed
    // seed makes the outcome repeatable.
    for (int i = 0; i < 200; ++i) {
        first.push_back(convert.GetRandomGroundItemType());
        types.insert(first.back());
        lines.insert(convert.GetRandomEnemyLine());
    }
    EXPECT_EQ(types, (std::set<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(lines, (std::set<int>{1, 6}));
    // The second pass must make both draws per round, in the same order as the first. The line
    // draw also takes from the shared generator, so leaving it out would shift the types that
    // follow.
    platform::GlobalRandom::Seed(7);
    for (int expected : first) {
        ASSERT_EQ(convert.GetRandomGroundItemType(), expected);
        convert.GetRandomEnemyLine();
    }
}

TEST_F(PlayerDataConvertTest, SaveStepDataCopiesTheBoardAndWrites) {
    PlayerDataConvert convert(FreshRecord());
    const std::vector<GroundItemData> board = {
        {1008, 2, 2, -1},  // a turned cannon keeps its direction
        {1009, 0, 3, 1},   // a tower has no direction
        {6008, 2, 0, -1},  // nor has a level-0 cannon resource
        {6009, 4, 1, 0},
        {7007, 1, 1, 0},   // not in the record: ignored
    };
    // The positions are empty and each Status is the opposite of what its column calls for, so
    // copying either one from the input would fail the comparison below. 4444 has no entry in the
    // record and is ignored.
    const std::vector<CastleShooterData> castle = {{2009, {}, 2, 1}, {5009, {}, 3, 0}, {4444, {}, 1, 0}};
    convert.SaveStepData(2, board, castle);

    const std::optional<PlayerData> stored = StoredRun();
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(stored->step, 2);
    EXPECT_EQ(*stored->ground_item_datas,
              (std::vector<GroundItemData>{{1008, 2, 2, -1}, {1009, 0, 3, 0}, {6008, 2, 0, 0}, {6009, 4, 1, 0}}));
    // Levels copied, Status set by the column, positions kept from the record.
    EXPECT_EQ(*stored->castle_shooter_datas,
              (std::vector<CastleShooterData>{{2009, {-1.0f, 3.0f}, 2, 0}, {5009, {1.0f, 3.0f}, 3, 1}}));
    // The record in memory must match the written one in full, including its time members.
    EXPECT_EQ(stored, convert.Data());
}

TEST_F(PlayerDataConvertTest, TurnedCannonIsRestoredFacingTheSameWay) {
    PlayerDataConvert convert(FreshRecord());
    // Type 2 at level 1 keeps its direction of -1; at level 0 the same cell would be stored with
    // Status 0.
    const GroundItemData cannon{6008, 2, 1, -1};
    convert.SaveStepData(4, std::span(&cannon, 1), {});
    const std::optional<PlayerData> stored = StoredRun();
    ASSERT_TRUE(stored.has_value());
    const PlayerDataConvert resumed(*stored);
    // Index 2 is the place of 6008 in FreshRecord, and saving keeps the record's order.
    EXPECT_EQ(resumed.GetGroundItemDataLst()[2], cannon);
}

TEST_F(PlayerDataConvertTest, PlayTimeAddsUpOverSessionsButNotBetweenThem) {
    now = 100.0;
    PlayerDataConvert first(FreshRecord());
    // The first session runs from 100 to 160 and saves 60 seconds.
    now = 160.0;
    first.SaveStepData(4, {}, {});

    now = 5.0;  // the app was closed for a day; the new process's clock starts again
    const std::optional<PlayerData> stored = StoredRun();
    ASSERT_TRUE(stored.has_value());
    PlayerDataConvert second(*stored);
    // The second session runs from 5 to 65 and adds 60 to the saved 60, making 120. Clock readings
    // of different sessions must not be subtracted from each other: 5 minus 160 would take time
    // away.
    now = 65.0;
    EXPECT_NEAR(second.GetTimeSpend(), 120.0f, 1e-3f);
}

TEST_F(PlayerDataConvertTest, HpAndHolesStayInMemoryUntilTheNextWrite) {
    PlayerDataConvert convert(FreshRecord());
    convert.SaveStepData(5, {}, {});
    convert.SaveHp(6, 7, {{1, 2}, {6, 1}, {3, 4}});  // column 3 is no line: ignored
    EXPECT_EQ(convert.Hp(), 6);
    EXPECT_EQ(convert.HpBack(), 7);
    EXPECT_EQ(convert.GetHoleDataDataLst()[0], (HoleData{1, 2}));
    // The store still has the 5 from the last write. This reload does not touch convert, which
    // holds its own record with the new values.
    EXPECT_EQ(StoredRun()->hp, 5);

    // Writes the whole record, so the hp_back of 7 and the holes from SaveHp reach the store along
    // with the revive count. The second argument replaces hp, which is why 0 is stored and not 6.
    convert.SaveRevive(1, 0);
    const std::optional<PlayerData> stored = StoredRun();
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(stored->revive_count, 1);
    EXPECT_EQ(stored->hp, 0);
    EXPECT_EQ(stored->hp_back, 7);
    EXPECT_EQ((*stored->hit_hole_lst)[1], (HoleData{6, 1}));
}

TEST_F(PlayerDataConvertTest, SaveWaveDataWithAndWithoutTheMotherLine) {
    PlayerDataConvert convert(FreshRecord());
    // The four numbers are wave, hp, hp_back and step. They share a type, so the compiler would
    // not catch a swap.
    convert.SaveWaveData(3, 4, 6, 10, {}, {}, {{6, 2}});
    std::optional<PlayerData> stored = StoredRun();
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(stored->wave_count, 3);
    EXPECT_EQ(stored->hp, 4);
    EXPECT_EQ(stored->hp_back, 6);
    EXPECT_EQ(stored->step, 10);
    // This overload takes no mother line, so the 6 from the record stays.
    EXPECT_EQ(stored->next_dragon_mother_line, 6);
    EXPECT_EQ((*stored->hit_hole_lst)[1].count, 2);

    convert.SaveWaveData(1, 11, 4, 6, 5, {}, {}, {});
    stored = StoredRun();
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(stored->next_dragon_mother_line, 1);
    EXPECT_EQ(stored->wave_count, 11);
}

TEST_F(PlayerDataConvertTest, FinishToResetErasesTheRun) {
    PlayerDataConvert convert(FreshRecord());
    convert.SaveStepData(5, {}, {});
    // The run is replaced by the stored word null, and the object itself stays usable.
    convert.FinishToReset();
    EXPECT_FALSE(convert.HasData());
    EXPECT_EQ(store.GetString(kKey), "null");
    EXPECT_FALSE(StoredRun().has_value());
    // Later calls on the ended run change nothing and keep storing the null record.
    convert.SaveRevive(1, 0);
    EXPECT_EQ(store.GetString(kKey), "null");
    // Without a record the getters answer zero instead of failing.
    EXPECT_EQ(convert.Step(), 0);
    EXPECT_EQ(convert.GetTimeSpend(), 0.0f);
}

}  // namespace
}  // namespace nightwall
