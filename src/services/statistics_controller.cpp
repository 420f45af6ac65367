// Counting and the milestone names ("oneday_{0}level" with the count in place of {0}).
#include "services/statistics_controller.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <limits>

#include <nlohmann/json.hpp>

#include "core/indexed_format.h"
#include "platform/log.h"
#include "platform/prefs_store.h"
#include "services/analytics_manager.h"
#include "services/first_open_report.h"
#include "services/network_utils.h"
#include "services/time_utils.h"

namespace nightwall {
namespace {

// Keeps usage counts in the prefs store and sends milestone events beside the ordinary ones.
// LogEvent updates the day's record, stores it and then forwards the event to AnalyticsManager.
// Start has to come first, because it loads the stored record; counting before that would store a
// fresh record over it. Deep links and ad revenue keep their own keys in the same store. The first
// controller built is the one Instance returns, until it is destroyed.
StatisticsController* g_instance = nullptr;

constexpr const char* kRecordKey = "uac_25_record";
constexpr std::array<int, 6> kLevelMilestones = {3, 6, 8, 10, 15, 20};
constexpr std::array<int, 4> kRewardMilestones = {3, 5, 8, 10};

// The first attribute with this key decides. A value that is not text counts as no match.
bool Has(const AnalyticsAttributes& attributes, const char* key, const char* text) {
    for (const auto& [k, v] : attributes)
        if (k == key) {
            const auto* s = std::get_if<std::string>(&v);
            return s && *s == text;
        }
    return false;
}

}  // namespace

StatisticsController::StatisticsController(platform::PrefsStore& prefs) : prefs_(prefs) {
    if (!g_instance) g_instance = this;
}

StatisticsController::~StatisticsController() {
    // Only the registered controller clears the pointer, so destroying a second one leaves the
    // first in place.
    if (g_instance == this) g_instance = nullptr;
}

StatisticsController* StatisticsController::Instance() { return g_instance; }

void StatisticsController::Start() {
    AnalyticsManager::Initialize();
    // Saturated: an install started more often than an int counts must not wrap round.
    const int stored = prefs_.GetInt("uac_open_times", 0);
    const int opens = stored < std::numeric_limits<int>::max() ? stored + 1 : stored;
    prefs_.SetInt("uac_open_times", opens);
    // The count rises by one at each start and so passes 3 and 10 once each; these events need no
    // "logged" flag of their own.
    if (opens == 3) AnalyticsManager::LogEvent("open_time_three");
    if (opens == 10) AnalyticsManager::LogEvent("open_time_ten");
    if (!prefs_.HasKey("uac_first_open_time")) {
        // Kept as text: seconds since 1970 do not fit the store's 32-bit ints after 2038.
        prefs_.SetString("uac_first_open_time", std::to_string(VESK::TimeUtils::UTCCurrent()));
    } else {
        long long first = 0;
        try {
            first = std::stoll(prefs_.GetString("uac_first_open_time", "0"));
        } catch (...) {
            // stoll throws on text that is not a number or is out of range. The current time then
            // stands in as the first start, so that damaged text does not pass for an old install.
            first = VESK::TimeUtils::UTCCurrent();
        }
        const long long days = VESK::TimeUtils::CalendarDaysSince(first);
        // The flag keeps further starts on the same day from logging the event again.
        if (days == 1 && prefs_.GetInt("uac_retention_day1_logged", 0) == 0) {
            prefs_.SetInt("uac_retention_day1_logged", 1);
            AnalyticsManager::LogEvent("retention_day1");
        }
        // Day 1 lies in this range too: a player first back on day 1 logs both events, one first
        // back on day 4 only this one.
        if (days >= 1 && days <= 6 && prefs_.GetInt("uac_retention_week_logged", 0) == 0) {
            prefs_.SetInt("uac_retention_week_logged", 1);
            AnalyticsManager::LogEvent("retention_week");
        }
    }
    LoadRecord();
    FirstOpenReport::ReportIfDue(prefs_);
}

// The parser is told not to throw, so broken text ends up as a non-object and leaves a fresh
// record. Each field is read on its own: a missing or wrongly typed one keeps its default.
void StatisticsController::LoadRecord() {
    const nlohmann::json doc = nlohmann::json::parse(prefs_.GetString(kRecordKey, ""), nullptr, false);
    record_ = UAC25Record{};
    if (doc.is_object()) {
        auto text = [&](const char* key, std::string& out) {
            if (doc.contains(key) && doc[key].is_string()) out = doc[key].get<std::string>();
        };
        auto number = [&](const char* key, int& out) {
            // A negative stored count is raised to 0.
            if (doc.contains(key) && doc[key].is_number_integer()) out = std::max(0, doc[key].get<int>());
        };
        text("dateStr", record_.dateStr);
        number("dailyLevels", record_.dailyLevels);
        number("dailyInters", record_.dailyInters);
        number("dailyRewards", record_.dailyRewards);
        number("totalInters", record_.totalInters);
        number("totalRewards", record_.totalRewards);
    }
    // Only a record without a date is dated here. One from an earlier day keeps its date and
    // counts until RollDate meets the next counted event.
    if (record_.dateStr.empty()) {
        record_.dateStr = VESK::TimeUtils::GetDashedDateToday();
        StoreRecord();
    }
}

void StatisticsController::StoreRecord() {
    const nlohmann::ordered_json doc = {{"dateStr", record_.dateStr},         {"dailyLevels", record_.dailyLevels},
                                        {"dailyInters", record_.dailyInters}, {"dailyRewards", record_.dailyRewards},
                                        {"totalInters", record_.totalInters}, {"totalRewards", record_.totalRewards}};
    prefs_.SetString(kRecordKey, doc.dump());
}

// Any other date resets the daily counts, also an earlier one after the clock is set back; the
// totals stay. Nothing is stored here, so the caller must call StoreRecord afterwards.
void StatisticsController::RollDate() {
    const std::string today = VESK::TimeUtils::GetDashedDateToday();
    if (record_.dateStr == today) return;
    record_.dateStr = today;
    record_.dailyLevels = record_.dailyInters = record_.dailyRewards = 0;
}

void StatisticsController::Milestone(const char* pattern, int count) {
    // The pattern "oneday_{0}level" with count 6 becomes "oneday_6level".
    AnalyticsManager::LogEvent(IndexedFormat(pattern, {std::to_string(count)}));
}

void StatisticsController::LogEvent(const std::string& name, const AnalyticsAttributes& attributes) {
    if (name == "game_start") {
        // Comes before the count is raised, so the first level of a new day counts as 1 and not as
        // one more of the old day.
        RollDate();
        record_.dailyLevels = std::min(record_.dailyLevels + 1, 1 << 30);
        if (std::find(kLevelMilestones.begin(), kLevelMilestones.end(), record_.dailyLevels) != kLevelMilestones.end())
            Milestone("oneday_{0}level", record_.dailyLevels);
        StoreRecord();
    } else if (name == "vesk_ad_event" && Has(attributes, "event_type", "show") && Has(attributes, "ad_type", "reward")) {
        RollDate();
        record_.totalRewards = std::min(record_.totalRewards + 1, 1 << 30);
        record_.dailyRewards = std::min(record_.dailyRewards + 1, 1 << 30);
        if (std::find(kRewardMilestones.begin(), kRewardMilestones.end(), record_.dailyRewards) !=
            kRewardMilestones.end())
            Milestone("oneday_{0}reward", record_.dailyRewards);
        // Uses the total, which RollDate leaves alone: three rewards on one day and two on the
        // next send "reward5" at the fifth, while the daily count is 2.
        if (record_.totalRewards % 5 == 0) AnalyticsManager::LogEvent("reward5");
        StoreRecord();
    }
    // Every event is passed on unchanged, counted or not, and after any milestone it caused.
    AnalyticsManager::LogEvent(name, attributes);
}

// For example a query of "utm_campaign=summer" gives campaign "summer", source "fb" and medium
// "cpc". A source in the link is overwritten, a medium is kept, and utm_campaign wins over a plain
// campaign. A link with neither campaign key is ignored and stores nothing.
void StatisticsController::OnDeepLink(const std::string& url, double delay_seconds) {
    std::map<std::string, std::string> query = NetworkUtils::ParseQueryParameters(url);
    query["source"] = "fb";
    if (!query.count("medium")) query["medium"] = "cpc";
    if (query.count("utm_campaign")) query["campaign"] = query["utm_campaign"];
    if (!query.count("campaign")) return;
    // One stored key of the three is enough to stop, so a later link cannot replace or mix with
    // the first attribution.
    for (const char* key : {"campaign", "source", "medium"})
        if (prefs_.HasKey(key)) return;  // once per install
    const std::string campaign = query["campaign"], source = query["source"], medium = query["medium"];
    prefs_.SetString("campaign", campaign);
    prefs_.SetString("source", source);
    prefs_.SetString("medium", medium);
    AnalyticsManager::SetUserProperty("utm_campaign", campaign);
    AnalyticsManager::SetUserProperty("utm_source", source);
    AnalyticsManager::SetUserProperty("utm_medium", medium);
    AnalyticsManager::LogEvent("custom_attribution_confirm",
                               {{"campaign", campaign}, {"source", source}, {"medium", medium}, {"delay", delay_seconds}});
}

void StatisticsController::OnAdRevenue(double revenue, const std::string& currency, const std::string& format) {
    const char letter = format == "inter" ? 'i' : format == "reward" ? 'r' : format == "banner" ? 'b'
                        : format == "native"                          ? 'n'
                                                                      : 'o';
    // Small amounts are gathered until the sum passes 0.02. With three ads of 0.008 each, the
    // first two leave 0.008 and 0.016 in the cache, and the third makes 0.024, which is sent as
    // one event.
    const double sum = static_cast<double>(prefs_.GetFloat("ad_revenue_cache", 0.0f)) + revenue;
    char detail[64];
    // An interstitial of 0.008 is noted as "|0.008,i"; the leading bar separates the entries when
    // they are joined in the cache.
    std::snprintf(detail, sizeof detail, "|%g,%c", revenue, letter);
    if (sum > 0.02) {
        AnalyticsManager::LogEvent("vesk_ad_revenue", {{"value", sum}, {"currency", currency.empty() ? "unknown" : currency}});
        // Sum and detail are cleared together, so that both caches describe the same ads and the
        // sent amount is not counted again.
        prefs_.SetFloat("ad_revenue_cache", 0.0f);
        prefs_.SetString("ad_revenue_detail_cache", "");
        return;
    }
    prefs_.SetFloat("ad_revenue_cache", static_cast<float>(sum));
    prefs_.SetString("ad_revenue_detail_cache", prefs_.GetString("ad_revenue_detail_cache", "") + detail);
}

}  // namespace nightwall
