// The game's analytics calls: one typed static operation per event, with the event names and the
// value order the analytics service expects. Rule: analytics never affects the game. Each call
// writes one info line to the log, is kept in a short in-memory list of recent events, and goes to
// the event-log channel when one is set (user properties to the analytics manager).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace nightwall {

class EventLogChannelSO;

class EventLogger {
public:
    /// One value of an event, in the kinds the analytics service takes.
    using Value = std::variant<std::string, int, float, double>;

    struct Event {
        std::string name;           // the event name, or the user property's name
        std::vector<Value> values;  // in the order the operation passes them
        bool user_property = false;
        bool operator==(const Event&) const = default;
    };

    /// How many recent events Recent() keeps; older ones are dropped first.
    static constexpr std::size_t RecentCapacity = 32;

    // "level" is always the number of finished runs, sent as text.
    static void LogGameStart(int level);
    static void LogGameContinue(int level);
    /// `result` is "finish", or "finish_quit" for a run found without health at start.
    static void LogGameFinish(int level, std::string_view result, int days, bool best_or_not,
                              double spend);
    static void LogObtainCoin(int number, int current, std::string_view type,
                              std::string_view origin);
    static void LogConsumeCoin(int number, int current, std::string_view type,
                               std::string_view origin);
    /// `origin` is "coins", "ad" or "chest_reward".
    static void LogObtainProp(std::string_view name, std::string_view origin, int number,
                              int current);
    static void LogConsumeProp(std::string_view name, int level, int current);
    /// Sends level − 1: the run that just finished.
    static void LogRewardVideoBtnClick(int level, std::string_view name);
    static void LogRewardVideoBtnResult(int level, int coin, bool swap, bool bomb);
    static void LogPropBuyPopShow(bool is_ad, std::string_view name);
    /// `success` is sent only for the coin form (is_ad false).
    static void LogPropBuyButtonClick(bool is_ad, std::string_view name, bool success);
    static void LogRevivePopShow(int level);
    /// `success` is sent only for the coin form (is_ad false).
    static void LogReviveButtonClick(bool is_ad, int level, int days, bool success);
    /// User property "max_level".
    static void SetMaxLevel(int level);
    /// User property "best_day".
    static void SetBestDay(int day);

    /// The most recent events, oldest first.
    static std::vector<Event> Recent();
    static void ClearRecent();

    /// The channel that checks and forwards every event (not owned; null: recorded only).
    static void SetChannel(EventLogChannelSO* channel);
    static EventLogChannelSO* logChannelSO();
};

}  // namespace nightwall
