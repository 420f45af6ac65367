// What the game asks of an analytics service: a readiness check, events with typed parameters and
// user properties. The game's service is a local sink (JsonlAnalyticsSink); a vendor SDK would be
// another implementation.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace nightwall {

/// A parameter value in the kinds an analytics service takes.
using AnalyticsValue = std::variant<std::string, int, long long, float, double, bool>;
/// Parameters in the order they were given.
using AnalyticsAttributes = std::vector<std::pair<std::string, AnalyticsValue>>;

class AnalyticsService {
public:
    virtual ~AnalyticsService() = default;
    /// Reports readiness later (never from inside the call), through the main-thread dispatcher.
    virtual void CheckDependencies(std::function<void(bool ready)> done) = 0;
    virtual void LogEvent(const std::string& name, const AnalyticsAttributes& attributes) = 0;
    virtual void SetUserProperty(const std::string& name, const std::string& value) = 0;
};

}  // namespace nightwall
