// The phase numbering and names are a contract with the headless driver's output.
#include "core/game_state.h"

#include <gtest/gtest.h>

#include <string>

namespace nightwall {
namespace {

TEST(GameState, NumberedAndNamedAsTheDriverPrintsThem) {
    const char* const kNames[] = {"user_input", "prop_use", "swap_move", "tap_action",
                                  "merge",      "drop",     "day_to_night", "wave",
                                  "night_to_day", "revive", "init",     "tutorial_input"};
    for (int value = 0; value < 12; ++value) {
        EXPECT_EQ(std::string(GameStateName(static_cast<GameState>(value))), kNames[value]);
    }
    EXPECT_EQ(static_cast<int>(GameState::tutorial_input), 11);
    EXPECT_EQ(std::string(GameStateName(static_cast<GameState>(12))), "unknown");
}

}  // namespace
}  // namespace nightwall
