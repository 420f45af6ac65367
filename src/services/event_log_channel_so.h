// The event-log channel: each game event's parameter names and declared types (authored in
// assets/analytics/event_log_channel.json), the check of the values an event is raised with, and
// the hand-over of the named parameters to the statistics controller.
// Rule: a wrong count or a wrong type drops the event with its log line; analytics never stops
// the game.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <variant>
#include <vector>

namespace nightwall {

enum class EventParamType { String = 0, Int = 1, Float = 2, Double = 3 };

struct EventParams {
    std::string key;
    EventParamType type = EventParamType::String;
};

struct EventLog {
    std::string EventName;
    std::vector<nightwall::EventParams> EventParams;
};

class EventLogChannelSO {
public:
    /// A value as the game raises it.
    using Value = std::variant<std::string, int, float, double>;

    /// Reads the authored list; throws platform::ContentError naming the file and field.
    static EventLogChannelSO Load(const std::filesystem::path& file);
    explicit EventLogChannelSO(std::vector<EventLog> list = {}) : eventLogLst(std::move(list)) {}

    /// Checks `values` against the event's declared parameters and passes the event on.
    /// Returns whether it was passed on.
    bool RaiseLog(const std::string& name, const std::vector<Value>& values);

    std::vector<EventLog> eventLogLst;

private:
    std::map<std::string, EventLog> eventLogDic;
    bool built_ = false;
};

}  // namespace nightwall
