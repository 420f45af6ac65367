// Clock readings in local time through localtime_r, which is thread-safe.
#include "services/time_utils.h"

#include <ctime>

namespace nightwall::VESK {
namespace {

// Turns one clock reading into Unix seconds, local calendar dates and whole-day differences, and
// formats durations as padded text. A pinned instant replaces the system clock for as long as it
// is set. The calendar functions pass the reading as Unix seconds through Local to get date
// fields, and midnights go back to seconds through mktime; the formatters never read the clock.
// The pinned value is one static shared by the process without a lock, so set it while no other
// thread reads the time.
std::optional<TimeUtils::Clock::time_point>& Pinned() {
    static std::optional<TimeUtils::Clock::time_point> pinned;
    return pinned;
}

// Pads to at least two digits and never cuts: 7 gives "07" and 100 stays "100", so long durations
// simply grow wider. Callers pass values of zero or more.
std::string Two(long long v) { return (v < 10 ? "0" : "") + std::to_string(v); }

std::tm Local(long long unix_seconds) {
    const std::time_t t = static_cast<std::time_t>(unix_seconds);
    std::tm out{};
    localtime_r(&t, &out);
    return out;
}

long long MidnightOf(long long unix_seconds) {
    std::tm day = Local(unix_seconds);
    day.tm_hour = day.tm_min = day.tm_sec = 0;
    // The flag copied from the given moment may not hold at midnight: at noon on the day summer
    // time starts it says summer while midnight was still winter. -1 makes mktime work it out for
    // the new time.
    day.tm_isdst = -1;
    return static_cast<long long>(std::mktime(&day));
}

}  // namespace

TimeUtils::Clock::time_point TimeUtils::Now() { return Pinned() ? *Pinned() : Clock::now(); }
void TimeUtils::PinClock(std::optional<Clock::time_point> at) { Pinned() = at; }

std::string TimeUtils::SecondTimeFormatToString(long long time, TIME_FORMAT_TYPE type) {
    if (time <= 0) return type == TIME_FORMAT_TYPE::HHMMSS ? "00:00:00" : "00:00";
    switch (type) {
        case TIME_FORMAT_TYPE::HHMMSS: return GetHHMMSSTimeFormat(time);
        case TIME_FORMAT_TYPE::MMSS: return GetMMSSTimeFormat(time);
        case TIME_FORMAT_TYPE::HHMM: return GetHHMMTimeFormat(time);
    }
    // Reached only when `type` holds a value outside the enumerators.
    return "00:00";
}

std::string TimeUtils::GetHHMMSSTimeFormat(long long time) {
    if (time <= 0) return "00:00:00";
    // 3725 s gives 1 hour, 125 / 60 = 2 minutes and 5 seconds: "01:02:05".
    return Two(time / 3600) + ":" + Two(time % 3600 / 60) + ":" + Two(time % 60);
}

std::string TimeUtils::GetMMSSTimeFormat(long long time) {
    if (time < 0) time = 0;
    // Minutes do not roll over into hours: 3725 s gives "62:05".
    return Two(time / 60) + ":" + Two(time % 60);
}

std::string TimeUtils::GetHHMMTimeFormat(long long time) {
    if (time < 0) time = 0;
    // Left-over seconds count as a further minute: 3661 s is 1 h 1 min 1 s and gives "01:02", and
    // a single second gives "00:01".
    return Two(time / 3600) + ":" + Two(time % 3600 / 60 + (time % 60 > 0 ? 1 : 0));
}

long long TimeUtils::UTCCurrent() {
    return std::chrono::duration_cast<std::chrono::seconds>(Now().time_since_epoch()).count();
}

long long TimeUtils::GetUTCCurrentMilliSecondsTimeStamp() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(Now().time_since_epoch()).count();
}

long long TimeUtils::GetLocalCurrentDateSeconds() { return MidnightOf(UTCCurrent()); }

std::string TimeUtils::GetDateStrToday() {
    // One reading supplies all three parts, so they cannot come from different sides of midnight.
    const std::tm d = Local(UTCCurrent());
    return std::to_string(d.tm_year + 1900) + Two(d.tm_mon + 1) + Two(d.tm_mday);
}

std::string TimeUtils::GetYearStrToday() { return std::to_string(GetYearToday()); }

std::string TimeUtils::GetDashedDateToday() {
    const std::tm d = Local(UTCCurrent());
    return std::to_string(d.tm_year + 1900) + "-" + Two(d.tm_mon + 1) + "-" + Two(d.tm_mday);
}

int TimeUtils::GetMonthToday() { return Local(UTCCurrent()).tm_mon + 1; }
int TimeUtils::GetYearToday() { return Local(UTCCurrent()).tm_year + 1900; }

long long TimeUtils::CalendarDaysSince(long long from_unix_seconds) {
    // Midnight to midnight, rounded: a day with a daylight-saving change is 23 or 25 hours long.
    const double days = static_cast<double>(MidnightOf(UTCCurrent()) - MidnightOf(from_unix_seconds)) / 86400.0;
    // The cast cuts towards zero, so half a day is added away from zero first: 23 hours is 0.958,
    // plus 0.5 is 1.458, giving 1. A start date after today gives a negative count.
    return static_cast<long long>(days < 0 ? days - 0.5 : days + 0.5);
}

}  // namespace nightwall::VESK
