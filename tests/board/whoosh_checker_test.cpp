// The whoosh gate: one sound per crossing of the tile's middle, none while the finger rests in the
// band around it.
#include "board/whoosh_checker.h"

#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>
#include <vector>

namespace nightwall::VESK {
namespace {

// rates[i] is fed to the gate at step i and sounds[i] is the answer expected there. One gate
// serves the whole row, so each answer depends on the rates that came before it.
struct WhooshCase {
    const char* name;
    float init;
    std::vector<float> rates;
    std::vector<bool> sounds;
};

// GoogleTest finds this function by argument-dependent lookup and prints the name in failure
// messages instead of the raw bytes of the struct.
void PrintTo(const WhooshCase& c, std::ostream* os) { *os << c.name; }

class WhooshCheckerCases : public ::testing::TestWithParam<WhooshCase> {};

TEST_P(WhooshCheckerCases, SoundsExactlyOnTheCrossings) {
    const WhooshCase& c = GetParam();
    WhooshChecker gate;
    gate.Init(c.init);
    // This stops the test before the loop, because a shorter sounds list would be read past its
    // end.
    ASSERT_EQ(c.rates.size(), c.sounds.size());
    for (size_t i = 0; i < c.rates.size(); ++i)
        EXPECT_EQ(gate.NeedWhoosh(c.rates[i]), c.sounds[i]) << c.name << " step " << i << " rate " << c.rates[i];
}

// In the first row 0.5 is silent and 0.51 sounds; then 0.9 and 0.5 stay silent, and 0.49 sounds on
// the way back.
INSTANTIATE_TEST_SUITE_P(
    WhooshChecker, WhooshCheckerCases,
    ::testing::Values(
        WhooshCase{"slow drag out and back", 0.0f,
                   {0.3f, 0.5f, 0.51f, 0.55f, 0.58f, 0.6f, 0.9f, 0.5f, 0.49f, 0.45f, 0.42f, 0.41f, 0.1f},
                   {false, false, true, false, false, false, false, false, true, false, false, false, false}},
        WhooshCase{"fast jump over the band sounds once", 0.0f,
                   {0.2f, 0.7f, 0.8f, 0.2f, 0.1f},
                   {false, true, false, true, false}},
        WhooshCase{"resting in the band sounds once", 0.0f,
                   {0.52f, 0.53f, 0.57f, 0.51f, 0.56f},
                   {true, false, false, false, false}},
        WhooshCase{"exactly half is not past the middle", 0.0f, {0.5f, 0.5f}, {false, false}},
        WhooshCase{"started past the middle counts downward", 0.8f,
                   {0.6f, 0.5f, 0.49f, 0.3f},
                   {false, false, true, false}},
        WhooshCase{"edges of the band", 0.0f,
                   {0.58f, 0.581f, 0.42f, 0.419f},
                   {true, false, true, false}}),
    [](const ::testing::TestParamInfo<WhooshCase>& info) {
        // GoogleTest takes only letters, digits and underscores here, and the names must be unique
        // within the suite, so "edges of the band" becomes "edges_of_the_band".
        std::string n = info.param.name;
        for (char& ch : n)
            if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

TEST(WhooshChecker, InitClampsAndPicksTheSide) {
    WhooshChecker gate;
    gate.Init(-3.0f);
    EXPECT_EQ(gate.WhooshedDir, -1);
    gate.Init(0.5f);
    EXPECT_EQ(gate.WhooshedDir, 1);
    gate.Init(7.0f);
    EXPECT_EQ(gate.WhooshedDir, 1);
    EXPECT_FALSE(gate.IsWhooshed);
}

// From side 0 the first 0.9 is silent and sets the side to -1, so the same 0.9 then counts as an
// upward crossing.
TEST(WhooshChecker, UnknownSideResetsWithoutSound) {
    WhooshChecker gate;
    gate.WhooshedDir = 0;
    EXPECT_FALSE(gate.NeedWhoosh(0.9f));
    EXPECT_EQ(gate.WhooshedDir, -1);
    EXPECT_TRUE(gate.NeedWhoosh(0.9f));
}

}  // namespace
}  // namespace nightwall::VESK
