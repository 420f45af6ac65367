// Analytics calls: the event names, the value order and kinds, the log line and the bounded
// history that stands in for the analytics service for now.
#include "services/event_logger.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "data/log_capture.h"

namespace nightwall {
namespace {

using Event = EventLogger::Event;
using S = std::string;

// Checks what each analytics call records: the event name, its values in order, and whether each
// value is text or a number. Every call goes through static functions into one shared, bounded
// history, which the tests clear or overfill before reading it back. The log output is checked
// separately, by capturing the lines two calls write.
TEST(EventLogger, EventsCarryTheirNamesAndValuesInOrder) {
    // Each case pairs a call with the one event it must record. Kinds matter: levels are mostly
    // text while amounts stay numeric, and flags become 1 or 0. The reward video calls given level
    // 5 record "4", one less than their argument. For the buy and revive buttons, the video
    // variant leaves out the outcome, while the coin variant adds "success" or "fail". A trailing
    // true marks a user property instead of an event.
    const std::pair<std::function<void()>, Event> cases[] = {
        {[] { EventLogger::LogGameStart(3); }, {"game_start", {S("3")}}},
        {[] { EventLogger::LogGameContinue(3); }, {"game_continue", {S("3")}}},
        {[] { EventLogger::LogGameFinish(4, "finish_quit", 12, true, 120.5); },
         {"game_finish", {S("4"), S("finish_quit"), 12, 1, 120.5}}},
        {[] { EventLogger::LogObtainCoin(8, 58, "chest_reward", ""); },
         {"obtain_coin", {8, 58, S("chest_reward"), S("")}}},
        {[] { EventLogger::LogConsumeCoin(270, 30, "swap", ""); },
         {"consume_coin", {270, 30, S("swap"), S("")}}},
        {[] { EventLogger::LogObtainProp("bomb", "ad", 1, 2); },
         {"game_prop_obtain", {S("bomb"), S("ad"), 1, 2}}},
        {[] { EventLogger::LogConsumeProp("swap", 2, 0); }, {"game_prop_consume", {S("swap"), S("2"), 0}}},
        {[] { EventLogger::LogRewardVideoBtnClick(5, "chest_reward"); },
         {"game_reward_video_button_click", {S("4"), S("chest_reward")}}},
        {[] { EventLogger::LogRewardVideoBtnResult(5, 30, false, true); },
         {"game_reward_video_result", {S("4"), 30, 0, 1}}},
        {[] { EventLogger::LogPropBuyPopShow(true, "swap"); }, {"game_prop_buy_video_pop_show", {S("swap")}}},
        {[] { EventLogger::LogPropBuyPopShow(false, "bomb"); }, {"game_prop_buy_pop_show", {S("bomb")}}},
        {[] { EventLogger::LogPropBuyButtonClick(true, "swap", false); },
         {"game_prop_buy_video_button_click", {S("swap")}}},
        {[] { EventLogger::LogPropBuyButtonClick(false, "bomb", false); },
         {"game_prop_buy_button_click", {S("bomb"), S("fail")}}},
        {[] { EventLogger::LogRevivePopShow(1); }, {"game_revive_pop_show", {S("1")}}},
        {[] { EventLogger::LogReviveButtonClick(true, 1, 9, true); },
         {"game_revive_video_button_click", {S("1"), 9}}},
        {[] { EventLogger::LogReviveButtonClick(false, 1, 9, true); },
         {"game_revive_button_click", {S("1"), 9, S("success")}}},
        {[] { EventLogger::SetMaxLevel(6); }, {"max_level", {S("6")}, true}},
        {[] { EventLogger::SetBestDay(21); }, {"best_day", {S("21")}, true}},
    };
    for (const auto& [log_it, want] : cases) {
        // Emptied before each case, so the size check below proves that the call recorded exactly
        // one event.
        EventLogger::ClearRecent();
        log_it();
        const auto recent = EventLogger::Recent();
        // Stops the test here if nothing was recorded, as the next line reads the first element.
        ASSERT_EQ(recent.size(), 1u) << want.name;
        EXPECT_EQ(recent[0], want) << want.name;
    }
}

TEST(EventLogger, WritesOneInfoLinePerEvent) {
    testing::LogCapture log;
    EventLogger::LogGameFinish(2, "finish", 7, false, 61.25);
    EventLogger::SetBestDay(7);
    // Comparing the full list also rules out extra lines. Text values are quoted and numbers are
    // not, so the level reads "2" but the day count reads 7. The duration 61.25 is exact in
    // binary, so its printed form has no rounding noise.
    EXPECT_EQ(log.Texts(), (std::vector<std::string>{
                               "event game_finish(\"2\", \"finish\", 7, 0, 61.25)",
                               "user property best_day(\"7\")"}));
}

TEST(EventLogger, HistoryKeepsOnlyTheMostRecent) {
    EventLogger::ClearRecent();
    for (int level = 0; level < 100; ++level) EventLogger::LogGameStart(level);
    const auto recent = EventLogger::Recent();
    ASSERT_EQ(recent.size(), EventLogger::RecentCapacity);
    // The oldest entries drop out first: after levels 0 to 99 the history starts at 68 and ends at
    // 99, so 32 entries are kept.
    EXPECT_EQ(recent.front().values[0], EventLogger::Value(S("68")));
    EXPECT_EQ(recent.back().values[0], EventLogger::Value(S("99")));
}

}  // namespace
}  // namespace nightwall
