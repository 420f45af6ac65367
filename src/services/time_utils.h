// Clock readings and duration formats of the services. Durations are whole seconds.
// Rule: every reading goes through Now(), which a test can pin, so that dates (daily counters,
// retention) are testable without waiting for midnight.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

namespace nightwall::VESK {

enum class TIME_FORMAT_TYPE { HHMMSS = 0, MMSS = 1, HHMM = 2 };

class TimeUtils {
public:
    using Clock = std::chrono::system_clock;

    static std::string SecondTimeFormatToString(long long time, TIME_FORMAT_TYPE type);
    static std::string GetHHMMSSTimeFormat(long long time);
    static std::string GetMMSSTimeFormat(long long time);
    static std::string GetHHMMTimeFormat(long long time);

    static long long UTCCurrent();
    static long long GetTimeStampSecond() { return UTCCurrent(); }
    static long long GetUTCCurrentMilliSecondsTimeStamp();
    static long long GetLocalSecondTime() { return UTCCurrent(); }
    static long long GetLocalMillisecondTime() { return GetUTCCurrentMilliSecondsTimeStamp(); }
    /// Unix seconds of today's local midnight.
    static long long GetLocalCurrentDateSeconds();
    /// "yyyyMMdd" / "yyyy" of today's local date.
    static std::string GetDateStrToday();
    static std::string GetYearStrToday();
    /// "yyyy-MM-dd" of today's local date.
    static std::string GetDashedDateToday();
    static int GetMonthToday();
    static int GetYearToday();
    /// Whole local calendar days from the local date of `from_unix_seconds` to today.
    static long long CalendarDaysSince(long long from_unix_seconds);

    static Clock::time_point Now();
    /// Pins the clock (tests); nothing restores the real clock.
    static void PinClock(std::optional<Clock::time_point> at);
};

}  // namespace nightwall::VESK
