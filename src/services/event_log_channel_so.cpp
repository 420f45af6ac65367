// Checking an event's values against its record.
#include "services/event_log_channel_so.h"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/log.h"
#include "platform/object_template.h"
#include "services/statistics_controller.h"

namespace nightwall {
namespace {

// Loads a list of event records from JSON and checks raised values against them before handing the
// event to StatisticsController. Load builds the list, and RaiseLog indexes it by name on its
// first call, looks the record up, compares count and types, then pairs each value with its
// declared key. Broken content throws while loading, whereas a bad raise is logged and returns
// false.
const char* TypeName(EventParamType type) {
    switch (type) {
        case EventParamType::String: return "String";
        case EventParamType::Int: return "Int";
        case EventParamType::Float: return "Float";
        case EventParamType::Double: return "Double";
    }
    return "String";
}

// The variant's index is used directly as the enum value, so the alternatives of Value and the
// numbers of EventParamType must keep the same order: an int is index 1, which is Int.
EventParamType TypeOf(const EventLogChannelSO::Value& value) { return static_cast<EventParamType>(value.index()); }

std::string Text(const EventLogChannelSO::Value& value) {
    std::ostringstream out;
    std::visit([&out](const auto& v) { out << v; }, value);
    return out.str();
}

AnalyticsValue ToAnalytics(const EventLogChannelSO::Value& value) {
    return std::visit([](const auto& v) { return AnalyticsValue(v); }, value);
}

}  // namespace

EventLogChannelSO EventLogChannelSO::Load(const std::filesystem::path& file) {
    const std::string where = file.string();
    std::ifstream in(file);
    if (!in) throw platform::ContentError(where + ": cannot be read");
    // With exceptions turned off, malformed JSON yields a discarded value that is not an object,
    // so the next check reports it as a ContentError too.
    const nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    if (!doc.is_object() || !doc.contains("eventLogLst") || !doc["eventLogLst"].is_array())
        throw platform::ContentError(where + ": needs an array \"eventLogLst\"");
    std::vector<EventLog> list;
    for (std::size_t i = 0; i < doc["eventLogLst"].size(); ++i) {
        const auto& node = doc["eventLogLst"][i];
        const std::string at = where + " eventLogLst[" + std::to_string(i) + "]";
        if (!node.is_object() || !node.contains("EventName") || !node["EventName"].is_string())
            throw platform::ContentError(at + ": needs a string \"EventName\"");
        EventLog log{node["EventName"].get<std::string>(), {}};
        // The list may be left out; the record then declares no parameters and RaiseLog forwards
        // the event without attributes.
        if (node.contains("EventParams")) {
            if (!node["EventParams"].is_array()) throw platform::ContentError(at + ": \"EventParams\" must be an array");
            for (const auto& p : node["EventParams"]) {
                if (!p.is_object() || !p.contains("key") || !p["key"].is_string() || !p.contains("type") ||
                    !p["type"].is_string())
                    throw platform::ContentError(at + ": a parameter needs a string \"key\" and \"type\"");
                const std::string type = p["type"].get<std::string>();
                EventParamType t;
                if (type == "String") t = EventParamType::String;
                else if (type == "Int") t = EventParamType::Int;
                else if (type == "Float") t = EventParamType::Float;
                else if (type == "Double") t = EventParamType::Double;
                else throw platform::ContentError(at + ": unknown type \"" + type + "\"");
                log.EventParams.push_back({p["key"].get<std::string>(), t});
            }
        }
        list.push_back(std::move(log));
    }
    return EventLogChannelSO(std::move(list));
}

bool EventLogChannelSO::RaiseLog(const std::string& name, const std::vector<Value>& values) {
    // The index is built once, so later changes to eventLogLst do not reach it. If a name occurs
    // twice in the list, the later record replaces the earlier one.
    if (!built_) {
        for (const EventLog& log : eventLogLst) eventLogDic[log.EventName] = log;
        built_ = true;
    }
    EventLog record;
    const auto found = eventLogDic.find(name);
    if (found == eventLogDic.end()) {
        platform::Log::Error("Log Name " + name + " not in EventLog List");
        // An unknown name is not dropped: its record has no parameters, so it goes out below under
        // its own name, without the values.
        record.EventName = name;
    } else {
        record = found->second;
    }
    StatisticsController* statistics = StatisticsController::Instance();
    if (!statistics) {
        platform::Log::Error("StatisticsController Do Not Found");
        return false;
    }
    if (record.EventParams.empty()) {
        statistics->LogEvent(record.EventName, {});
        return true;
    }
    if (values.size() != record.EventParams.size()) {
        platform::Log::Error("Raise Log " + name + " Do Not Got Right Params!!!");
        return false;
    }
    AnalyticsAttributes map;
    for (std::size_t i = 0; i < values.size(); ++i) {
        const EventParams& p = record.EventParams[i];
        // Types must match exactly, with no numeric conversion: an int 3 for a Float parameter
        // drops the whole event. Nothing has been sent by then, as LogEvent runs only after the
        // loop.
        if (TypeOf(values[i]) != p.type) {
            platform::Log::Error("Raise Log " + p.key + " Need Type " + TypeName(p.type) + " But Got Type " +
                                 TypeName(TypeOf(values[i])) + " : " + Text(values[i]));
            return false;
        }
        map.emplace_back(p.key, ToAnalytics(values[i]));
    }
    statistics->LogEvent(record.EventName, map);
    return true;
}

}  // namespace nightwall
