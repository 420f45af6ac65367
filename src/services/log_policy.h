// Which events reach the analytics service: the high-volume ad-loading events are sampled at a
// ratio set by a log level; every other event always goes.
// Rule: the sampling draws from a generator of its own, never from the game's random sources, so
// analytics cannot change a run.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace nightwall {

enum class LOGLEVEL { FULL = 0, HALF = 1, ONE_TENTH = 2, ONE_PERCENT = 3, THOUSANDTH = 4, OFF = 5 };

class LogPolicy {
public:
    static LogPolicy& Instance();

    bool exception = false;
    std::string fill_events = "ad_load_delay-ad_load_failed-ad_load_success-";
    std::vector<std::string> expectCountry;
    LOGLEVEL logLevel = LOGLEVEL::ONE_PERCENT;
    float ratio = 0.01f;

    bool ShouldLog(std::string_view event_name);
    /// Sets the level and its ratio.
    void SetLogLovel(LOGLEVEL level);
    LOGLEVEL LogLovel() const { return logLevel; }
    /// Logs every sampled event in full when the device's country is `country`.
    void SetExceptCountry(std::string_view country, std::string_view device_country);
    void AppendFillEvent(std::string_view name);
    /// Restarts the sampling draws (tests).
    void Seed(std::uint64_t seed) { state_ = seed | 1; }
    /// Back to the defaults.
    void Reset();

private:
    double Draw();
    std::uint64_t state_ = 0x9e3779b97f4a7c15ull;
};

}  // namespace nightwall
