// What makes a stored run unusable: every value a later reader indexes with is checked on read.
#include "data/saved_run_rules.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>

#include "data/log_capture.h"

namespace nightwall {
namespace {

using platform::LogLevel;

// Two lines (columns 1 and 2) with two ground cells each, and one castle tower on the right.
PlayerData PlayableRecord() {
    // This record is the base that the other tests edit, so it must pass every rule by itself;
    // otherwise a case could fail for a reason other than its own edit.
    PlayerData d;
    d.step = 5;
    d.hp = 5;
    d.hp_back = 5;
    d.wave_count = 1;
    // The line must be a column listed in hit_hole_lst, here 1 or 2.
    d.next_dragon_mother_line = 2;
    // RangeId packs the cell as column * 1000 + row, so 1008 is column 1, row 8.
    d.ground_item_datas =
        std::vector<GroundItemData>{{1008, 0, 0, 0}, {1009, 1, 0, 0}, {2008, 2, 1, -1}, {2009, 4, 3, 0}};
    d.castle_shooter_datas = std::vector<CastleShooterData>{{5009, {1.0f, 2.0f}, 0, 1}};
    // Each entry is a column and its hole count; 6 is the highest count allowed, as 7 is refused
    // below.
    d.hit_hole_lst = std::vector<HoleData>{{1, 0}, {2, 6}};
    return d;
}

TEST(SavedRunRules, APlayableRecordPasses) {
    EXPECT_EQ(SavedRunRules::FindFault(PlayableRecord()), "");
    PlayerData tutorial = PlayableRecord();
    // Wave 0 and a missing castle list are both accepted, unlike a missing ground or hole list.
    tutorial.wave_count = 0;
    tutorial.castle_shooter_datas.reset();
    EXPECT_EQ(SavedRunRules::FindFault(tutorial), "");
}

TEST(SavedRunRules, ValuesThatALaterReaderIndexesWithMakeTheRecordUnusable) {
    const std::pair<const char*, std::function<void(PlayerData&)>> cases[] = {
        {"item Type 9", [](PlayerData& d) { (*d.ground_item_datas)[0].Type = 9; }},
        {"item Type -1", [](PlayerData& d) { (*d.ground_item_datas)[0].Type = -1; }},
        {"item Level 99", [](PlayerData& d) { (*d.ground_item_datas)[1].Level = 99; }},
        {"item Level -1", [](PlayerData& d) { (*d.ground_item_datas)[1].Level = -1; }},
        {"item Status 5", [](PlayerData& d) { (*d.ground_item_datas)[2].Status = 5; }},
        {"cell column 8", [](PlayerData& d) { (*d.ground_item_datas)[0].RangeId = 8000; }},
        {"cell row 10", [](PlayerData& d) { (*d.ground_item_datas)[0].RangeId = 1010; }},
        {"negative cell", [](PlayerData& d) { (*d.ground_item_datas)[0].RangeId = -1; }},
        {"cell twice", [](PlayerData& d) { (*d.ground_item_datas)[1].RangeId = 1008; }},
        {"castle on a ground cell", [](PlayerData& d) { (*d.castle_shooter_datas)[0].RangeId = 2009; }},
        {"castle Status 2", [](PlayerData& d) { (*d.castle_shooter_datas)[0].Status = 2; }},
        {"castle Level 5", [](PlayerData& d) { (*d.castle_shooter_datas)[0].Level = 5; }},
        {"hole column 8", [](PlayerData& d) { (*d.hit_hole_lst)[0].x = 8; }},
        {"hole column twice", [](PlayerData& d) { (*d.hit_hole_lst)[0].x = 2; }},
        {"7 holes", [](PlayerData& d) { (*d.hit_hole_lst)[1].count = 7; }},
        {"negative holes", [](PlayerData& d) { (*d.hit_hole_lst)[1].count = -1; }},
        {"mother line off the lines", [](PlayerData& d) { d.next_dragon_mother_line = 5; }},
        {"wave 100000", [](PlayerData& d) { d.wave_count = 100000; }},
        {"negative wave", [](PlayerData& d) { d.wave_count = -1; }},
        {"no ground list", [](PlayerData& d) { d.ground_item_datas.reset(); }},
        {"empty ground list", [](PlayerData& d) { d.ground_item_datas->clear(); }},
        {"no lines", [](PlayerData& d) { d.hit_hole_lst.reset(); }},
    };
    for (const auto& [name, edit] : cases) {
        // Starting from a new record for each case keeps one edit from hiding the effect of the
        // next.
        PlayerData d = PlayableRecord();
        edit(d);
        EXPECT_NE(SavedRunRules::FindFault(d), "") << name;
    }
}

TEST(SavedRunRules, HarmlessValuesAreBroughtIntoRange) {
    PlayerData d = PlayableRecord();
    d.step = -3;
    d.hp = 99;
    d.hp_back = 2;
    d.spend = -10.0f;
    SavedRunRules::Mend(d);
    EXPECT_EQ(d.step, 0);
    EXPECT_EQ(d.hp, 30);
    // hp_back may not be lower than hp, so 2 is raised to the mended 30, not to the stored 99.
    EXPECT_EQ(d.hp_back, 30);
    EXPECT_EQ(d.spend, 0.0f);

    PlayerData fallen = PlayableRecord();
    fallen.hp = -2;  // a fallen castle stays fallen: the driver counts the run as finished
    SavedRunRules::Mend(fallen);
    EXPECT_EQ(fallen.hp, -2);
    // hp_back 5 is already above -2, so it stays as stored.
    EXPECT_EQ(fallen.hp_back, 5);
}

TEST(SavedRunRules, StoredTextReadsAsNoneOnEveryFaultWithAWarning) {
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    const std::string cases[] = {
        "not json",
        "{\"step\":",
        "{\"step\":\"five\"}",
        "[1,2,3]",
        deep,
        "{\"step\":5,\"hp\":5}",  // structurally fine, but no board to rebuild
    };
    // The texts fail at parsing, at the kinds of the members or at the board rules, and each must
    // warn exactly once, with no second warning from a later stage. The messages print only 40
    // characters, because one text is 200000 long.
    for (const std::string& text : cases) {
        testing::LogCapture log;
        EXPECT_FALSE(SavedRunRules::ReadStoredText(text).has_value()) << text.substr(0, 40);
        EXPECT_EQ(log.Count(LogLevel::Warning), 1) << text.substr(0, 40);
    }
}

TEST(SavedRunRules, NoSavedRunIsQuietlyNone) {
    testing::LogCapture log;
    EXPECT_FALSE(SavedRunRules::ReadStoredText("").has_value());
    // This is what the store holds after a run is cleared, so a warning here would appear on
    // ordinary loads.
    EXPECT_FALSE(SavedRunRules::ReadStoredText("null").has_value());
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
}

TEST(SavedRunRules, AStoredPlayableRecordReadsBackMended) {
    PlayerData d = PlayableRecord();
    d.hp = 40;
    const auto back = SavedRunRules::ReadStoredText(PlayerDataToJsonText(d));
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->hp, 30);
    // Mending lowers hp from 40 to 30 but must leave the board items as they were stored.
    EXPECT_EQ(back->ground_item_datas, d.ground_item_datas);
}

// An edited revive count must not give more revives than the one a run has.
TEST(SavedRunRules, ReviveCountIsBroughtIntoRangeWithOneWarning) {
    // The count is held between 0 and 1: INT_MIN becomes 0 and INT_MAX becomes 1. Values already
    // in range must pass without a warning, so 0 and 1 are included.
    const std::pair<int, int> cases[] = {{-1, 0}, {INT_MIN, 0}, {0, 0}, {1, 1}, {INT_MAX, 1}};
    for (const auto& [stored, read] : cases) {
        PlayerData d = PlayableRecord();
        d.revive_count = stored;
        testing::LogCapture log;
        const auto back = SavedRunRules::ReadStoredText(PlayerDataToJsonText(d));
        ASSERT_TRUE(back.has_value()) << stored;
        EXPECT_EQ(back->revive_count, read) << stored;
        EXPECT_EQ(log.Count(LogLevel::Warning), stored == read ? 0 : 1) << stored;
    }
}

// The board a record must fit: ground on columns 1 and 2 (rows 8, 9), a castle tower at (5, 9),
// water everywhere else.
SavedRunRules::BoardShape TestShape() {
    SavedRunRules::BoardShape shape{};
    // Every cell is set by name first, so the shape does not depend on which enumerator has the
    // value zero.
    shape.fill(SavedRunRules::Cell::Other);
    for (int x : {1, 2})
        for (int y : {8, 9}) shape[static_cast<std::size_t>(x * SavedRunRules::BoardRows + y)] = SavedRunRules::Cell::Ground;
    // Cells lie column by column, with column x, row y at x * BoardRows + y. Swapping the two
    // would put the tower on another cell.
    shape[5 * SavedRunRules::BoardRows + 9] = SavedRunRules::Cell::CastleTower;
    return shape;
}

TEST(SavedRunRules, RecordsThatDoNotFitTheBoardAreFound) {
    EXPECT_EQ(SavedRunRules::FindMapFault(PlayableRecord(), TestShape()), "");
    // These edits are judged against the map rather than by range: 3008 is a well-formed cell,
    // column 3, row 8, but the shape has water there.
    const std::pair<const char*, std::function<void(PlayerData&)>> cases[] = {
        {"item on water", [](PlayerData& d) { (*d.ground_item_datas)[0].RangeId = 3008; }},
        {"item on the castle tower", [](PlayerData& d) { (*d.ground_item_datas)[0].RangeId = 5009; }},
        {"castle tower on ground", [](PlayerData& d) { (*d.castle_shooter_datas)[0].RangeId = 1008; }},
        {"castle tower on water", [](PlayerData& d) { (*d.castle_shooter_datas)[0].RangeId = 6009; }},
        {"mother line in a water column",
         [](PlayerData& d) {
             d.hit_hole_lst->push_back({6, 0});
             d.next_dragon_mother_line = 6;
         }},
    };
    for (const auto& [name, edit] : cases) {
        PlayerData d = PlayableRecord();
        edit(d);
        EXPECT_NE(SavedRunRules::FindMapFault(d, TestShape()), "") << name;
    }
}

}  // namespace
}  // namespace nightwall
