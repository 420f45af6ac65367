// Castle health: the cap, the floor and the high-water mark.
#include "core/player_hp.h"

#include <gtest/gtest.h>

namespace nightwall {
namespace {

struct HpCase {
    int hp, hp_back;
    bool add;  // AddHp when true, ReduceHp otherwise
    int num;
    int want_hp, want_back;
};

TEST(PlayerHp, AddAndReduce) {
    const HpCase cases[] = {
        {30, 30, true, 1, 30, 30},   // already full
        {4, 5, true, 1, 5, 5},       // back to the mark
        {5, 5, true, 1, 6, 6},       // past the mark raises it
        {28, 29, true, 5, 30, 30},   // capped at MaxHp
        {2, 5, true, 1, 3, 5},       // below the mark leaves it
        {2, 5, false, 3, 0, 5},      // floored, the mark stays
        {5, 5, false, 1, 4, 5},
        {5, 5, false, -3, 5, 5},     // a negative amount changes nothing
        {5, 5, true, -3, 5, 5},
    };
    for (const HpCase& c : cases) {
        PlayerHp hp(c.hp, c.hp_back);
        if (c.add) {
            hp.AddHp(c.num);
        } else {
            hp.ReduceHp(c.num);
        }
        EXPECT_EQ(hp.Hp(), c.want_hp) << c.hp << "/" << c.hp_back << (c.add ? " +" : " -") << c.num;
        EXPECT_EQ(hp.HpBack(), c.want_back) << c.hp << "/" << c.hp_back << (c.add ? " +" : " -") << c.num;
    }
}

TEST(PlayerHp, FullAndEmpty) {
    EXPECT_TRUE(PlayerHp(PlayerHp::MaxHp, PlayerHp::MaxHp).IsFull());
    EXPECT_FALSE(PlayerHp(29, 30).IsFull());
    EXPECT_TRUE(PlayerHp(0, 5).IsEmpty());
    EXPECT_FALSE(PlayerHp(1, 5).IsEmpty());
}

TEST(PlayerHp, SavedValuesOutOfRangeAreBroughtInside) {
    // The display draws HpBack slots and fills Hp of them: neither may leave 0..MaxHp, and Hp may
    // never exceed HpBack.
    const PlayerHp too_much(99, 120);
    EXPECT_EQ(too_much.Hp(), PlayerHp::MaxHp);
    EXPECT_EQ(too_much.HpBack(), PlayerHp::MaxHp);
    const PlayerHp mark_below(7, 3);
    EXPECT_EQ(mark_below.Hp(), 7);
    EXPECT_EQ(mark_below.HpBack(), 7);
    const PlayerHp negative(-5, -5);
    EXPECT_EQ(negative.Hp(), 0);
    EXPECT_EQ(negative.HpBack(), 0);
    EXPECT_TRUE(negative.IsEmpty());
}

}  // namespace
}  // namespace nightwall
