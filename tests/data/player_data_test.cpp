// The saved run's JSON form: exact member order on write, any order and missing members on read,
// and refusal of members of the wrong kind.
#include "data/player_data.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "data/json_text.h"

namespace nightwall {
namespace {

// Checks that a saved run written as JSON text reads back unchanged, and that reading forgives
// order and missing members but not wrong kinds. SmallRecord supplies a record with all three
// lists present, which the tests compare as exact text or send through Read. Read parses the text
// under the depth cap and then fills a record from the resulting tree. The last test holds the
// direct text writer to the library's own output for the same record, so a change to one form has
// to be made in the other as well.
PlayerData SmallRecord() {
    PlayerData d;
    d.step = 4;
    d.hp = 5;
    d.hp_back = 6;
    d.wave_count = 2;
    d.map_data_id = 1;
    d.init_seed = -123;
    d.revive_count = 0;
    d.next_dragon_mother_line = 3;
    d.ground_item_datas = std::vector<GroundItemData>{{3005, 2, 1, -1}};
    d.castle_shooter_datas = std::vector<CastleShooterData>{{7000, {2.5f, 4.1f}, 1, 1}};
    d.hit_hole_lst = std::vector<HoleData>{{3, 2}};
    d.spend = 120.5f;
    d.last_save_time = 0.1f;
    return d;
}

// Gives none both for text that does not parse and for a tree that ReadPlayerData refuses. Only
// the second case sets fault_out; after a failed parse it keeps its old value.
std::optional<PlayerData> Read(const std::string& text, std::string* fault_out = nullptr) {
    const auto j = ParseJsonCapped(text);
    if (!j) return std::nullopt;
    PlayerData d;
    std::string fault;
    const bool ok = ReadPlayerData(*j, d, fault);
    if (fault_out != nullptr) *fault_out = fault;
    return ok ? std::optional<PlayerData>(d) : std::nullopt;
}

TEST(PlayerData, WritesMembersWithTheirNamesInOrder) {
    // The comparison is exact, so renaming or moving a member fails here. Floats must come out in
    // their shortest form: 4.1f widened to double would print as 4.099999904632568.
    EXPECT_EQ(PlayerDataToJsonText(SmallRecord()),
              "{\"step\":4,\"hp\":5,\"hp_back\":6,\"wave_count\":2,\"map_data_id\":1,"
              "\"init_seed\":-123,\"revive_count\":0,\"next_dragon_mother_line\":3,"
              "\"ground_item_datas\":[{\"RangeId\":3005,\"Type\":2,\"Level\":1,\"Status\":-1}],"
              "\"castle_shooter_datas\":[{\"RangeId\":7000,\"PositionArray\":[2.5,4.1],"
              "\"Level\":1,\"Status\":1}],"
              "\"hit_hole_lst\":[{\"x\":3,\"count\":2}],"
              "\"spend\":120.5,\"last_save_time\":0.1}");
}

TEST(PlayerData, AbsentListsAreWrittenAsNullAndReadBackAbsent) {
    PlayerData d;
    d.step = 1;
    const std::string text = PlayerDataToJsonText(d);
    // An absent list keeps its member with the value null; leaving the member out would change the
    // written form.
    EXPECT_NE(text.find("\"ground_item_datas\":null"), std::string::npos);
    const auto back = Read(text);
    ASSERT_TRUE(back.has_value());
    EXPECT_FALSE(back->ground_item_datas.has_value());
    EXPECT_EQ(*back, d);
}

TEST(PlayerData, RoundTripKeepsEveryValueExactly) {
    const PlayerData d = SmallRecord();
    const auto back = Read(PlayerDataToJsonText(d));
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, d);  // floats included: 4.1f is written "4.1" and reads back as 4.1f
}

TEST(PlayerData, ReadsMembersInAnyOrder) {
    // Members are found by name: count comes before x here, yet the result is HoleData{5, 1}.
    // Unknown members are skipped, and the whole number 3 is accepted for a float.
    const auto d = Read(
        "{\"last_save_time\":3,\"hit_hole_lst\":[{\"count\":1,\"x\":5}],\"hp\":7,"
        "\"ground_item_datas\":[{\"Status\":1,\"Level\":2,\"Type\":2,\"RangeId\":5009}],"
        "\"unknown_member\":\"ignored\",\"step\":9}");
    ASSERT_TRUE(d.has_value());
    EXPECT_EQ(d->step, 9);
    EXPECT_EQ(d->hp, 7);
    EXPECT_EQ(d->last_save_time, 3.0f);
    ASSERT_TRUE(d->hit_hole_lst.has_value());
    EXPECT_EQ(d->hit_hole_lst->at(0), (HoleData{5, 1}));
    ASSERT_TRUE(d->ground_item_datas.has_value());
    EXPECT_EQ(d->ground_item_datas->at(0), (GroundItemData{5009, 2, 2, 1}));
}

TEST(PlayerData, MissingMembersReadAsZeroAndListsAsAbsent) {
    // A null number counts as missing and gives 0, and the same leniency holds inside list
    // elements: {} becomes an all-zero item, while a tower with only RangeId keeps its 3.
    const auto d = Read("{\"ground_item_datas\":[{}],\"castle_shooter_datas\":[{\"RangeId\":3}],"
                        "\"step\":null}");
    ASSERT_TRUE(d.has_value());
    EXPECT_EQ(d->step, 0);
    EXPECT_EQ(d->hp, 0);
    EXPECT_EQ(d->spend, 0.0f);
    EXPECT_FALSE(d->hit_hole_lst.has_value());
    EXPECT_EQ(d->ground_item_datas->at(0), GroundItemData{});
    EXPECT_EQ(d->castle_shooter_datas->at(0), (CastleShooterData{3, {0.0f, 0.0f}, 0, 0}));

    const auto empty = Read("{}");
    ASSERT_TRUE(empty.has_value());
    EXPECT_EQ(*empty, PlayerData{});
}

TEST(PlayerData, MembersOfTheWrongKindRefuseTheRecord) {
    // One bad member anywhere, even deep in a list element, refuses the whole record. Nothing is
    // converted: 1.5 is not cut to 1, true is not 1, and 99999999999 is refused because it exceeds
    // the int limit of 2147483647.
    const char* const cases[] = {
        "[]",
        "5",
        "{\"step\":\"5\"}",
        "{\"hp\":1.5}",
        "{\"hp\":true}",
        "{\"wave_count\":99999999999}",
        "{\"ground_item_datas\":{}}",
        "{\"ground_item_datas\":[1]}",
        "{\"ground_item_datas\":[{\"Type\":[2]}]}",
        "{\"castle_shooter_datas\":[{\"PositionArray\":[1]}]}",
        "{\"castle_shooter_datas\":[{\"PositionArray\":[1,\"2\"]}]}",
        "{\"hit_hole_lst\":[{\"x\":{}}]}",
        "{\"spend\":\"long\"}",
    };
    for (const char* text : cases) {
        // Every text above is valid JSON, which matters here: a text that failed to parse would
        // leave fault empty and fail the second check.
        std::string fault;
        EXPECT_FALSE(Read(text, &fault).has_value()) << text;
        EXPECT_FALSE(fault.empty()) << text;
    }
}

}  // namespace
}  // namespace nightwall

namespace nightwall {
namespace {

// The text is written without a JSON tree; it must stay the one the library prints for the
// record, numbers included (whole floats, tiny and huge ones, negative zero, not finite).
TEST(PlayerData, WrittenTextIsTheLibrarysTextOfTheRecord) {
    const float floats[] = {0.0f,  -0.0f,  1.0f,   0.1f,     -2.25f,   1e-5f,    123456789.0f,
                            3e38f, 1e-40f, 4.4e15f, 1.0e16f, 7.0000005f, -1e-4f};
    // The same string serves every record and is not cleared between them, so the writer must
    // replace its content rather than append to it.
    std::string reused;
    for (float f : floats) {
        PlayerData d = SmallRecord();
        d.spend = f;
        // Negating f tests both signs of each value, including 0.0 against -0.0.
        d.last_save_time = -f;
        // A second tower exercises the separator between elements. For 3e38 the tripled value
        // passes the float limit of about 3.4e38 and becomes infinity, so a list element also
        // holds a number that is not finite.
        d.castle_shooter_datas->push_back({1000, {f, f * 3.0f}, 4, 0});
        d.init_seed = static_cast<int>(f);
        WritePlayerDataJson(d, reused);
        EXPECT_EQ(reused, DumpJson(nlohmann::ordered_json(d))) << "float " << f;
    }
    PlayerData bare;
    // Written as a subtraction because 2147483648 does not fit an int before the minus sign is
    // applied.
    bare.hp = -2147483647 - 1;
    bare.spend = std::numeric_limits<float>::infinity();
    bare.last_save_time = std::numeric_limits<float>::quiet_NaN();
    // An empty list is not an absent one: this record has [] here and null for the castle towers,
    // and the writer must keep them apart.
    bare.ground_item_datas = std::vector<GroundItemData>{};
    WritePlayerDataJson(bare, reused);
    EXPECT_EQ(reused, DumpJson(nlohmann::ordered_json(bare)));
}

}  // namespace
}  // namespace nightwall
