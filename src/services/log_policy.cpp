// The sampling of events by name.
#include "services/log_policy.h"

#include <algorithm>
#include <cctype>

namespace nightwall {

// Decides by name whether an event is logged. Names not found in fill_events pass without a draw;
// the others pass by chance at the current ratio, unless exception or the FULL level lets them all
// through. One shared instance holds both the settings and the generator's state.
LogPolicy& LogPolicy::Instance() {
    static LogPolicy policy;
    return policy;
}

void LogPolicy::Reset() { *this = LogPolicy(); }

// The shift by 11 leaves 53 bits, which a double holds exactly, so the result cannot round up to
// 1. state_ must not be 0, since shifts and xors would keep it there.
double LogPolicy::Draw() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 7;
    state_ ^= state_ << 17;
    return static_cast<double>(state_ >> 11) / 9007199254740992.0;  // [0, 1)
}

bool LogPolicy::ShouldLog(std::string_view event_name) {
    if (event_name.empty() || fill_events.find(event_name) == std::string::npos) return true;
    if (exception || logLevel == LOGLEVEL::FULL) return true;
    // Draw can return 0, so the test on ratio is what keeps OFF silent.
    return Draw() <= ratio && ratio > 0.0f;
}

void LogPolicy::SetLogLovel(LOGLEVEL level) {
    static constexpr float kRatios[] = {1.0f, 0.5f, 0.1f, 0.01f, 0.001f, 0.0f};
    logLevel = level;
    ratio = kRatios[std::clamp(static_cast<int>(level), 0, 5)];
}

void LogPolicy::SetExceptCountry(std::string_view country, std::string_view device_country) {
    std::string upper(country);
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    expectCountry.push_back(upper);
    if (!device_country.empty() && device_country == upper) exception = true;
}

void LogPolicy::AppendFillEvent(std::string_view name) {
    fill_events += name;
    fill_events += "-";
}

}  // namespace nightwall
