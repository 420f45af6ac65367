// The analytics counters: app starts, retention, the day's runs and rewarded videos and the
// lifetime videos, with the milestone events they derive; every event then goes to the analytics
// manager. Also the attribution deep link and the ad revenue roll-up.
// Rule: the counters live in the preferences store and are written the moment they change; the
// daily counts reset on the first counted event of a new local date.
#pragma once

#include <string>

#include "services/analytics_service.h"

namespace platform {
class PrefsStore;
}

namespace nightwall {

struct UAC25Record {
    std::string dateStr;  // "yyyy-MM-dd" of the daily counts
    int dailyLevels = 0;
    int dailyInters = 0;  // stays 0: the game shows no interstitial
    int dailyRewards = 0;
    int totalInters = 0;  // stays 0
    int totalRewards = 0;
};

class StatisticsController {
public:
    /// The first one made becomes Instance; the analytics manager should have its service first.
    explicit StatisticsController(platform::PrefsStore& prefs);
    ~StatisticsController();
    StatisticsController(const StatisticsController&) = delete;
    StatisticsController& operator=(const StatisticsController&) = delete;
    static StatisticsController* Instance();

    /// At the app's start: readiness check, the start counted with its open and retention events,
    /// the record loaded, then the first-open report (when configured).
    void Start();
    /// Counts, derives milestones, and forwards `name` to the analytics manager.
    void LogEvent(const std::string& name, const AnalyticsAttributes& attributes);
    /// An attribution link arrived; `delay_seconds` since the app started.
    void OnDeepLink(const std::string& url, double delay_seconds);
    /// The ad layer reports a shown ad's revenue; `format` is "inter", "reward", "banner", "native"...
    void OnAdRevenue(double revenue, const std::string& currency, const std::string& format);

    const UAC25Record& record() const { return record_; }

private:
    void LoadRecord();
    void StoreRecord();
    void RollDate();
    void Milestone(const char* pattern, int count);

    platform::PrefsStore& prefs_;
    UAC25Record record_;
};

}  // namespace nightwall
