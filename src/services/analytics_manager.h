// The thin layer over the analytics service: events and user properties wait in memory until the
// service reports ready, then go out in order.
// Rule: analytics never affects the game: a missing service keeps things queued, and every failure
// is caught and logged.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "services/analytics_service.h"

namespace nightwall {

struct QueuedAnalyticsEvent {
    std::string eventId;
    AnalyticsAttributes attributes;
};

struct AttrEvent {
    std::string eventId;
    std::string value;
};

class AnalyticsManager {
public:
    /// The service behind the manager (not owned); null until the executable sets one.
    static void SetService(AnalyticsService* service);
    static void Initialize(std::function<void(bool)> callback = {});
    static void LogEvent(const std::string& eventId, const AnalyticsAttributes& attributes = {});
    static void LogEventWithParam(const std::string& eventId, const AnalyticsAttributes& attributes);
    static void SetUserProperty(const std::string& name, const std::string& property);
    static void DirectSetUserProperty(const std::string& name, const std::string& property) {
        SetUserProperty(name, property);
    }
    static bool Initialized();
    static std::size_t QueuedEvents();
    /// Forgets the service, the queues and readiness (tests, shutdown).
    static void Reset();
};

}  // namespace nightwall
