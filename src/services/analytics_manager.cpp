// Readiness and the two queues.
#include "services/analytics_manager.h"

#include <exception>

#include "platform/log.h"
#include "services/log_policy.h"

namespace nightwall {
namespace {

// Holds analytics calls back until the service has answered its readiness check, then replays them
// and sends later ones directly. All state sits in one static object reached through S().
// SetService has to come before the Initialize call that is to start the check, since setting a
// service starts nothing by itself. Ready flushes the queues and then runs the waiting callbacks,
// and Reset puts everything back to the start.
struct State {
    AnalyticsService* service = nullptr;
    std::vector<std::function<void(bool)>> initializedMethods;
    std::vector<QueuedAnalyticsEvent> eventCache;
    std::vector<AttrEvent> attrCache;
    bool initialized = false;
    bool hasinitialized = false;  // the readiness check was asked for
    unsigned generation = 0;      // a reset forgets checks still on their way
};

constexpr std::size_t kMaxQueued = 2000;

State& S() {
    static State state;
    return state;
}

void Send(const std::string& eventId, const AnalyticsAttributes& attributes) {
    try {
        S().service->LogEvent(eventId, attributes);
    } catch (const std::exception& e) {
        platform::Log::Error(std::string("analytics: ") + e.what());
    }
}

void Ready(bool ok) {
    State& s = S();
    // A refusal keeps the queues and the waiting callbacks, and clears the flag so that a later
    // Initialize can ask again.
    if (!ok) {
        platform::Log::Error("analytics: the service is not available");
        s.hasinitialized = false;
        return;
    }
    // Set before the flush, so that an event logged while the queues drain goes straight out
    // instead of growing the vector being looped over.
    s.initialized = true;
    // Properties go first, so they are already set when the queued events arrive.
    for (const AttrEvent& a : s.attrCache) s.service->SetUserProperty(a.eventId, a.value);
    for (const QueuedAnalyticsEvent& e : s.eventCache) Send(e.eventId, e.attributes);
    s.attrCache.clear();
    s.eventCache.clear();
    // The list is moved out before it runs, so a callback that calls Initialize or Reset cannot
    // change the vector under the loop.
    auto waiting = std::move(s.initializedMethods);
    s.initializedMethods.clear();
    for (auto& callback : waiting)
        if (callback) callback(true);
}

}  // namespace

void AnalyticsManager::SetService(AnalyticsService* service) { S().service = service; }

void AnalyticsManager::Initialize(std::function<void(bool)> callback) {
    State& s = S();
    if (s.initialized) {
        if (callback) callback(true);
        return;
    }
    if (callback) s.initializedMethods.push_back(std::move(callback));
    // One check at a time. Without a service the callback just waits, and the flag stays false so
    // that a later call can still start the check.
    if (s.hasinitialized || !s.service) return;
    s.hasinitialized = true;
    // Captured by value: if a check starts at generation 0 and Reset moves it to 1, the late
    // answer no longer matches and is dropped.
    const unsigned generation = s.generation;
    s.service->CheckDependencies([generation](bool ok) {
        if (generation == S().generation) Ready(ok);
    });
}

void AnalyticsManager::LogEvent(const std::string& eventId, const AnalyticsAttributes& attributes) {
    if (!LogPolicy::Instance().ShouldLog(eventId)) return;
    // A bool goes as its text; the other kinds are the service's own.
    AnalyticsAttributes converted;
    converted.reserve(attributes.size());
    for (const auto& [key, value] : attributes) {
        // The explicit std::string matters: a bare literal is a pointer, which some language
        // versions would convert to the variant's bool.
        if (const bool* b = std::get_if<bool>(&value)) converted.emplace_back(key, std::string(*b ? "True" : "False"));
        else converted.emplace_back(key, value);
    }
    State& s = S();
    if (s.initialized && s.service) {
        Send(eventId, converted);
        return;
    }
    // The oldest event makes room: with 2000 waiting, the next one pushes out the first and the
    // size stays at 2000.
    if (s.eventCache.size() >= kMaxQueued) {
        // A service that never becomes ready must not grow the queue without end.
        platform::Log::Warning("analytics: queue full, dropping " + s.eventCache.front().eventId);
        s.eventCache.erase(s.eventCache.begin());
    }
    s.eventCache.push_back({eventId, std::move(converted)});
}

void AnalyticsManager::LogEventWithParam(const std::string& eventId, const AnalyticsAttributes& attributes) {
    LogEvent(eventId, attributes);
}

void AnalyticsManager::SetUserProperty(const std::string& name, const std::string& property) {
    State& s = S();
    // Repeated names are all kept, and replaying them in order leaves the latest value set last.
    if (s.initialized && s.service) s.service->SetUserProperty(name, property);
    else s.attrCache.push_back({name, property});
}

bool AnalyticsManager::Initialized() { return S().initialized; }
std::size_t AnalyticsManager::QueuedEvents() { return S().eventCache.size(); }

void AnalyticsManager::Reset() {
    // Read before the state is replaced, because a fresh State starts again at generation 0.
    const unsigned generation = S().generation + 1;
    S() = State();
    S().generation = generation;
}

}  // namespace nightwall
