// The lines, field for field those of JsonlAnalyticsSink, so one reader reads both.
#include "web/browser_analytics_ring.h"

#include "services/main_thread_dispatcher.h"
#include "services/time_utils.h"

namespace nightwall {

void BrowserAnalyticsRing::CheckDependencies(std::function<void(bool ready)> done) {
    MainThreadDispatcher::Enqueue([done = std::move(done)] { done(true); });
}

void BrowserAnalyticsRing::LogEvent(const std::string& name, const AnalyticsAttributes& attributes) {
    nlohmann::ordered_json params = nlohmann::ordered_json::object();
    for (const auto& [key, value] : attributes)
        params[key] = std::visit([](const auto& v) { return nlohmann::ordered_json(v); }, value);
    Append({{"time_ms", VESK::TimeUtils::GetUTCCurrentMilliSecondsTimeStamp()}, {"event", name}, {"params", params}});
}

void BrowserAnalyticsRing::SetUserProperty(const std::string& name, const std::string& value) {
    Append({{"time_ms", VESK::TimeUtils::GetUTCCurrentMilliSecondsTimeStamp()}, {"user_property", name}, {"value", value}});
}

void BrowserAnalyticsRing::Append(const nlohmann::ordered_json& line) {
    // Invalid UTF-8 in a value is replaced rather than thrown: analytics never stops the game.
    storage_.LogLine(line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

}  // namespace nightwall
