// Analytics events: a log line, a bounded history, and the hand-over to the event-log channel
// (which checks them and passes them to the statistics controller and the analytics service).
#include "services/event_logger.h"

#include <deque>
#include <sstream>
#include <utility>

#include "platform/log.h"
#include "services/analytics_manager.h"
#include "services/event_log_channel_so.h"

namespace nightwall {
namespace {

// Turns typed game calls into named events with an ordered list of values. An event goes through
// Raise, which offers it to the channel if one is set and then records it; a user property goes
// through SetProperty to AnalyticsManager and is recorded the same way. Record writes the log line
// and keeps the event in a bounded history. The history and the channel pointer are function
// statics, shared by all callers.
std::deque<EventLogger::Event>& History() {
    static std::deque<EventLogger::Event> history;
    return history;
}

std::string Text(int number) { return std::to_string(number); }
std::string Text(std::string_view text) { return std::string(text); }
std::string Status(bool success) { return success ? "success" : "fail"; }

void AppendValue(std::ostringstream& line, const EventLogger::Value& value) {
    // Text is quoted so the log shows the kind of a value as well: a level sent as text prints as
    // "3", a count as 3.
    if (const auto* text = std::get_if<std::string>(&value)) {
        line << '"' << *text << '"';
        return;
    }
    std::visit([&line](const auto& v) { line << v; }, value);
}

void Record(EventLogger::Event event) {
    std::ostringstream line;
    line << (event.user_property ? "user property " : "event ") << event.name << '(';
    for (std::size_t i = 0; i < event.values.size(); ++i) {
        if (i > 0) line << ", ";
        AppendValue(line, event.values[i]);
    }
    line << ')';
    // The line is finished and logged before the event is moved into the history.
    platform::Log::Info(line.str());
    auto& history = History();
    // Dropping the oldest entry first keeps the size from passing RecentCapacity: the 33rd event
    // pushes out the 1st.
    if (history.size() == EventLogger::RecentCapacity) history.pop_front();
    history.push_back(std::move(event));
}

// Returns a reference to the pointer itself, so SetChannel can assign through it while the other
// callers just read it.
EventLogChannelSO*& Channel() {
    static EventLogChannelSO* channel = nullptr;
    return channel;
}

void Raise(std::string name, std::vector<EventLogger::Value> values) {
    // The channel must see the name and values before the next line moves them away. Its result is
    // ignored, so an event it rejects still appears in the log and in Recent.
    if (EventLogChannelSO* channel = Channel()) channel->RaiseLog(name, values);
    Record({std::move(name), std::move(values), false});
}

void SetProperty(std::string name, std::string value) {
    AnalyticsManager::SetUserProperty(name, value);
    Record({std::move(name), {std::move(value)}, true});
}

}  // namespace

// The level travels as a string, so a channel record must declare this parameter as String; Int
// would make RaiseLog drop the event.
void EventLogger::LogGameStart(int level) { Raise("game_start", {Text(level)}); }

void EventLogger::LogGameContinue(int level) { Raise("game_continue", {Text(level)}); }

void EventLogger::LogGameFinish(int level, std::string_view result, int days, bool best_or_not,
                                double spend) {
    // Value has no bool alternative, so the flag is sent as the int 1 or 0, and spend stays a
    // double.
    Raise("game_finish", {Text(level), Text(result), days, best_or_not ? 1 : 0, spend});
}

void EventLogger::LogObtainCoin(int number, int current, std::string_view type,
                                std::string_view origin) {
    Raise("obtain_coin", {number, current, Text(type), Text(origin)});
}

void EventLogger::LogConsumeCoin(int number, int current, std::string_view type,
                                 std::string_view origin) {
    Raise("consume_coin", {number, current, Text(type), Text(origin)});
}

void EventLogger::LogObtainProp(std::string_view name, std::string_view origin, int number,
                                int current) {
    Raise("game_prop_obtain", {Text(name), Text(origin), number, current});
}

void EventLogger::LogConsumeProp(std::string_view name, int level, int current) {
    Raise("game_prop_consume", {Text(name), Text(level), current});
}

void EventLogger::LogRewardVideoBtnClick(int level, std::string_view name) {
    // With 5 passed in, "4" is sent.
    Raise("game_reward_video_button_click", {Text(level - 1), Text(name)});
}

void EventLogger::LogRewardVideoBtnResult(int level, int coin, bool swap, bool bomb) {
    Raise("game_reward_video_result", {Text(level - 1), coin, swap ? 1 : 0, bomb ? 1 : 0});
}

void EventLogger::LogPropBuyPopShow(bool is_ad, std::string_view name) {
    Raise(is_ad ? "game_prop_buy_video_pop_show" : "game_prop_buy_pop_show", {Text(name)});
}

void EventLogger::LogPropBuyButtonClick(bool is_ad, std::string_view name, bool success) {
    // The two forms differ in name and in value count, so each needs its own record in the
    // channel's list.
    if (is_ad) {
        Raise("game_prop_buy_video_button_click", {Text(name)});
        return;
    }
    Raise("game_prop_buy_button_click", {Text(name), Status(success)});
}

void EventLogger::LogRevivePopShow(int level) { Raise("game_revive_pop_show", {Text(level)}); }

void EventLogger::LogReviveButtonClick(bool is_ad, int level, int days, bool success) {
    if (is_ad) {
        Raise("game_revive_video_button_click", {Text(level), days});
        return;
    }
    Raise("game_revive_button_click", {Text(level), days, Status(success)});
}

void EventLogger::SetMaxLevel(int level) { SetProperty("max_level", Text(level)); }

void EventLogger::SetBestDay(int day) { SetProperty("best_day", Text(day)); }

// Returns a copy, so the caller's list is unaffected by later events or by ClearRecent.
std::vector<EventLogger::Event> EventLogger::Recent() {
    const auto& history = History();
    return {history.begin(), history.end()};
}

void EventLogger::ClearRecent() { History().clear(); }

// Only the pointer is kept, so the channel must outlive its use here or be replaced with null
// first.
void EventLogger::SetChannel(EventLogChannelSO* channel) { Channel() = channel; }

EventLogChannelSO* EventLogger::logChannelSO() { return Channel(); }

}  // namespace nightwall
