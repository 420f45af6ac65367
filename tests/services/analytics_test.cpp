// Analytics end to end into analytics.jsonl: the channel's checks and log lines, the counters and
// milestones, the queue until ready, the sampling policy, torn lines, and the first-open report's
// signature and escaping against a local server.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <thread>

#include "data/log_capture.h"
#include "platform/memory_prefs_store.h"
#include "services/analytics_manager.h"
#include "services/event_log_channel_so.h"
#include "services/event_logger.h"
#include "services/first_open_report.h"
#include "services/http_request.h"
#include "services/jsonl_analytics_sink.h"
#include "services/log_policy.h"
#include "services/main_thread_dispatcher.h"
#include "services/md5.h"
#include "services/service_config.h"
#include "services/statistics_controller.h"
#include "services/time_utils.h"
#include "support/local_http_server.h"
#include "support/recording_host.h"

namespace nightwall {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;
using VESK::TimeUtils;

// Months in std::tm count from 0, so 2 is March and Noon(10) is 2026-03-10 at 12:00 local time.
// The -1 lets mktime work out daylight saving itself, and midday keeps the date far from a day
// boundary.
TimeUtils::Clock::time_point Noon(int day) {
    std::tm t{};
    t.tm_year = 2026 - 1900;
    t.tm_mon = 2;
    t.tm_mday = day;
    t.tm_hour = 12;
    t.tm_isdst = -1;
    return TimeUtils::Clock::from_time_t(std::mktime(&t));
}

// Gives a test an empty folder, an empty store and a clock pinned to 10 March. Policy, dispatcher,
// manager and channel pointer are process-wide, so both the constructor and the destructor reset
// them, or one test's state would leak into the next.
class AnalyticsTest : public ::testing::Test {
protected:
    AnalyticsTest() {
        dir = fs::temp_directory_path() / ("nightwall_analytics_" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        TimeUtils::PinClock(Noon(10));
        LogPolicy::Instance().Reset();
        // Callbacks still queued by an earlier test run here, before the reset, so that none of
        // them reaches the manager prepared below.
        MainThreadDispatcher::RunPending();
        AnalyticsManager::Reset();
        sink = std::make_unique<JsonlAnalyticsSink>(File());
        // The manager gets a bare pointer while the fixture keeps ownership, so the sink has to
        // stay alive until Reset or another SetService.
        AnalyticsManager::SetService(sink.get());
        channel = EventLogChannelSO::Load(fs::path(NIGHTWALL_ASSETS_DIR) / "analytics" / "event_log_channel.json");
        EventLogger::SetChannel(&channel);
    }
    ~AnalyticsTest() override {
        // This body runs before the members are destroyed, so the logger and the manager let go of
        // channel and sink while both still exist.
        EventLogger::SetChannel(nullptr);
        MainThreadDispatcher::RunPending();
        AnalyticsManager::Reset();
        ServiceContext::Clear();
        TimeUtils::PinClock(std::nullopt);
        fs::remove_all(dir);
    }
    fs::path File() const { return dir / JsonlAnalyticsSink::kFileName; }
    // Reads the file again at each call, so the tests check what has reached the disk and not what
    // is held in memory.
    std::vector<Json> Lines() const { return JsonlAnalyticsSink::ReadAll(File()); }
    // Puts events and user properties into one list in file order; the "user:" prefix tells a
    // property from an event of the same name.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const Json& l : Lines()) names.push_back(l.contains("event") ? l["event"].get<std::string>() : "user:" + l["user_property"].get<std::string>());
        return names;
    }
    /// A started controller with the service ready.
    std::unique_ptr<StatisticsController> Started() {
        // The service reports ready through the dispatcher, so without RunPending events would
        // still be waiting in the queue. A caller that drops the result destroys the controller at
        // the end of that statement.
        auto s = std::make_unique<StatisticsController>(prefs);
        s->Start();
        MainThreadDispatcher::RunPending();
        return s;
    }

    fs::path dir;
    // Outlives the controllers a test creates, so a second Started() finds the counters the first
    // one stored, as a relaunch would.
    platform::MemoryPrefsStore prefs;
    std::unique_ptr<JsonlAnalyticsSink> sink;
    EventLogChannelSO channel;
};

TEST_F(AnalyticsTest, AWholeRunsEventsReachTheFileWithTheirNamesParametersAndTypes) {
    auto stats = Started();
    EventLogger::LogGameStart(2);
    EventLogger::LogRevivePopShow(2);
    EventLogger::LogReviveButtonClick(false, 2, 7, false);
    EventLogger::LogConsumeCoin(270, 30, "swap", "");
    EventLogger::LogObtainProp("swap", "coins", 3, 3);
    EventLogger::LogConsumeProp("swap", 2, 2);
    EventLogger::LogGameFinish(2, "finish", 7, true, 312.5);
    EventLogger::LogRewardVideoBtnResult(3, 40, true, false);
    EventLogger::SetBestDay(7);
    const auto lines = Lines();
    ASSERT_EQ(lines.size(), 9u);
    EXPECT_EQ(lines[0]["event"], "game_start");
    EXPECT_EQ(lines[0]["params"], Json({{"level", "2"}}));
    EXPECT_EQ(lines[2]["event"], "game_revive_button_click");
    // Comparing the dumped text also pins key order, which ordered_json keeps, and types: the
    // level is the string "2" while days is the bare number 7.
    EXPECT_EQ(lines[2]["params"].dump(), R"({"level":"2","days":7,"status":"fail"})");
    EXPECT_EQ(lines[3]["params"].dump(), R"({"number":270,"current":30,"type":"swap","origin":""})");
    EXPECT_EQ(lines[5]["params"].dump(), R"({"name":"swap","level":"2","current":2})");
    EXPECT_EQ(lines[6]["params"].dump(), R"({"level":"2","result":"finish","days":7,"best":1,"spend":312.5})");
    // A whole number and a fraction must keep their own JSON types; the channel checks types too,
    // as the next test shows.
    EXPECT_TRUE(lines[6]["params"]["spend"].is_number_float());
    EXPECT_TRUE(lines[6]["params"]["days"].is_number_integer());
    EXPECT_EQ(lines[7]["params"].dump(), R"({"level":"2","coin":40,"swap":1,"bomb":0})");
    // The best day travels as a user property, so this line has no event name and its value is the
    // text "7", not a number.
    EXPECT_EQ(lines[8]["user_property"], "best_day");
    EXPECT_EQ(lines[8]["value"], "7");
    for (const Json& l : lines) EXPECT_TRUE(l["time_ms"].is_number_integer());
}

TEST_F(AnalyticsTest, EventsWithTheWrongCountOrTypeAreDroppedWithTheirMessage) {
    auto stats = Started();
    testing::LogCapture log;
    EXPECT_FALSE(channel.RaiseLog("game_start", {}));
    EXPECT_TRUE(log.Has(platform::LogLevel::Error, "Raise Log game_start Do Not Got Right Params!!!"));
    // Five values are the right count for game_finish, and the first four have the right types.
    // Only 2.5f fails, because spend must be a double and a float is not converted.
    EXPECT_FALSE(channel.RaiseLog("game_finish", {std::string("1"), std::string("finish"), 3, 1, 2.5f}));
    EXPECT_TRUE(log.Has(platform::LogLevel::Error, "Raise Log spend Need Type Double But Got Type Float : 2.5"));
    EXPECT_FALSE(channel.RaiseLog("game_start", {4}));
    EXPECT_TRUE(log.Has(platform::LogLevel::Error, "Raise Log level Need Type String But Got Type Int : 4"));
    EXPECT_TRUE(channel.RaiseLog("made_up", {}));  // unlisted: an error, and it goes on without parameters
    EXPECT_TRUE(log.Has(platform::LogLevel::Error, "Log Name made_up not in EventLog List"));
    // The three refused events left nothing in the file; the unlisted one is there alone.
    EXPECT_EQ(Names(), std::vector<std::string>{"made_up"});
    // With the controller gone even a well-formed game_start is refused, so the parameters cannot
    // be the cause of this failure.
    stats.reset();
    EXPECT_FALSE(channel.RaiseLog("game_start", {std::string("1")}));
    EXPECT_TRUE(log.Has(platform::LogLevel::Error, "StatisticsController Do Not Found"));
}

TEST_F(AnalyticsTest, EventsWaitForTheServiceAndGoOutInOrder) {
    // Built directly instead of through Started(), so the service is not ready yet and the
    // property and event below have to queue.
    StatisticsController stats(prefs);
    AnalyticsManager::SetUserProperty("max_level", "1");
    stats.LogEvent("game_start", {{"level", std::string("1")}});
    AnalyticsManager::Initialize();
    // Initialize alone does not flush the queue; readiness arrives with the next RunPending.
    EXPECT_TRUE(Lines().empty());
    bool told = false;
    // A second call while the first is still pending has its callback answered too.
    AnalyticsManager::Initialize([&](bool ok) { told = ok; });
    MainThreadDispatcher::RunPending();
    EXPECT_TRUE(told);
    EXPECT_EQ(Names(), (std::vector<std::string>{"user:max_level", "game_start"}));
    bool at_once = false;
    // Once the service is ready the callback runs inside the call, with no RunPending needed.
    AnalyticsManager::Initialize([&](bool ok) { at_once = ok; });
    EXPECT_TRUE(at_once);
}

TEST_F(AnalyticsTest, DailyLevelMilestonesComeOnceAndResetOnTheNextDay) {
    auto stats = Started();
    // The third start of the day raises the milestone and the fourth adds none. After the date
    // changes the count begins again, so three more starts raise it a second time and dailyLevels
    // ends at 3, not 7.
    for (int i = 0; i < 4; ++i) EventLogger::LogGameStart(i);
    TimeUtils::PinClock(Noon(11));
    for (int i = 0; i < 3; ++i) EventLogger::LogGameStart(i);
    std::vector<std::string> milestones;
    // rfind with position 0 can match only at the start of the string, so this is a prefix test.
    for (const std::string& n : Names())
        if (n.rfind("oneday_", 0) == 0) milestones.push_back(n);
    EXPECT_EQ(milestones, (std::vector<std::string>{"oneday_3level", "oneday_3level"}));
    EXPECT_EQ(stats->record().dailyLevels, 3);
    EXPECT_EQ(stats->record().dateStr, "2026-03-11");
    EXPECT_EQ(Json::parse(prefs.GetString("uac_25_record")).dump(),
              R"({"dateStr":"2026-03-11","dailyLevels":3,"dailyInters":0,"dailyRewards":0,"totalInters":0,"totalRewards":0})");
}

TEST_F(AnalyticsTest, RewardShowsCountTowardsTheirMilestones) {
    auto stats = Started();
    const AnalyticsAttributes show = {{"event_type", std::string("show")}, {"ad_type", std::string("reward")}};
    // The third show gives oneday_3reward. The fifth reaches two milestones at once, the daily
    // oneday_5reward and the lifetime reward5.
    for (int i = 0; i < 5; ++i) stats->LogEvent("vesk_ad_event", show);
    // An ad that is merely ready is logged but not counted, so totalRewards stays at 5.
    stats->LogEvent("vesk_ad_event", {{"event_type", std::string("is_ready")}, {"ad_type", std::string("reward")}});
    std::vector<std::string> derived;
    for (const std::string& n : Names())
        if (n != "vesk_ad_event") derived.push_back(n);
    EXPECT_EQ(derived, (std::vector<std::string>{"oneday_3reward", "oneday_5reward", "reward5"}));
    EXPECT_EQ(stats->record().totalRewards, 5);
}

TEST_F(AnalyticsTest, StartsCountOpensAndRetentionOncePerInstall) {
    // Four launches over three days share one store. open_time_three belongs to the third launch,
    // the second on the 11th, and retention_week is already out before it, so that event does not
    // wait for a seventh day.
    for (int day : {10, 11, 11, 12}) {
        TimeUtils::PinClock(Noon(day));
        Started();
    }
    EXPECT_EQ(Names(), (std::vector<std::string>{"retention_day1", "retention_week", "open_time_three"}));
    EXPECT_EQ(prefs.GetInt("uac_open_times"), 4);
}

// An install started more often than an int counts (or an edited store) stays at the top.
TEST_F(AnalyticsTest, TheStartCountStopsAtTheLargestInt) {
    constexpr int kMax = std::numeric_limits<int>::max();
    struct Case {
        int stored;
        int after;
    };
    // Adding 1 to the largest int would overflow, so the count stays there: kMax - 1 becomes kMax,
    // and kMax remains kMax. The clock never leaves the 10th, which is why no retention event
    // joins the list checked below.
    for (const Case c : {Case{kMax - 1, kMax}, Case{kMax, kMax}, Case{2, 3}}) {
        prefs.SetInt("uac_open_times", c.stored);
        Started();
        EXPECT_EQ(prefs.GetInt("uac_open_times"), c.after) << c.stored;
    }
    EXPECT_EQ(Names(), std::vector<std::string>{"open_time_three"}) << "a milestone only where it is reached";
}

TEST_F(AnalyticsTest, SampledEventsAtOnePercentPassAboutOnceInAHundred) {
    LogPolicy& policy = LogPolicy::Instance();
    // A fixed seed makes the draws repeatable. At 1 percent, 10000 tries give about 100 passes
    // with a standard deviation near 10, so the limits 60 and 140 lie four deviations away.
    policy.Seed(12345);
    int failed = 0, started = 0;
    for (int i = 0; i < 10000; ++i) {
        failed += policy.ShouldLog("ad_load_failed") ? 1 : 0;
        started += policy.ShouldLog("game_start") ? 1 : 0;
    }
    EXPECT_EQ(started, 10000);
    EXPECT_GT(failed, 60);
    EXPECT_LT(failed, 140);
    policy.SetLogLovel(LOGLEVEL::FULL);
    EXPECT_TRUE(policy.ShouldLog("ad_load_failed"));
    policy.SetLogLovel(LOGLEVEL::OFF);
    EXPECT_FALSE(policy.ShouldLog("ad_load_success"));
    // The country exception wins even over OFF, and the match ignores case.
    policy.SetExceptCountry("br", "BR");
    EXPECT_TRUE(policy.ShouldLog("ad_load_success"));
    policy.AppendFillEvent("noisy");
    policy.Reset();
    EXPECT_EQ(policy.ratio, 0.01f);
}

TEST_F(AnalyticsTest, ATornLastLineIsSkippedAndTheNextLineStartsWhole) {
    auto stats = Started();
    EventLogger::LogGameStart(1);
    // Closes the file before another stream appends to it. The manager still has the old pointer,
    // so nothing may be logged until SetService names the new sink.
    sink.reset();
    {
        std::ofstream torn(File(), std::ios::app | std::ios::binary);
        // The fragment has no line break. Unless the new sink starts a fresh line, game_continue
        // would be glued to it and be skipped along with it.
        torn << R"({"time_ms":1,"event":"game_fin)";  // the process died here
    }
    EXPECT_EQ(Names(), std::vector<std::string>{"game_start"});
    sink = std::make_unique<JsonlAnalyticsSink>(File());
    AnalyticsManager::SetService(sink.get());
    EventLogger::LogGameContinue(1);
    EXPECT_EQ(Names(), (std::vector<std::string>{"game_start", "game_continue"}));
}

TEST_F(AnalyticsTest, AttributionLinksAreConfirmedOncePerInstall) {
    auto stats = Started();
    // The campaign is kept as it stands in the link, still percent-encoded. The link names no
    // source or medium, so fb and cpc are filled in. The second link changes nothing, since a
    // campaign was already confirmed.
    stats->OnDeepLink("nightwall://open?utm_campaign=spring%20sale&x=1", 4.5);
    stats->OnDeepLink("nightwall://open?utm_campaign=other", 9.0);
    const auto lines = Lines();
    ASSERT_EQ(Names(), (std::vector<std::string>{"user:utm_campaign", "user:utm_source", "user:utm_medium",
                                                 "custom_attribution_confirm"}));
    EXPECT_EQ(lines[3]["params"].dump(), R"({"campaign":"spring%20sale","source":"fb","medium":"cpc","delay":4.5})");
    EXPECT_EQ(prefs.GetString("campaign"), "spring%20sale");
}

TEST_F(AnalyticsTest, AdRevenueIsSentOnceItAddsUpPastTwoCents) {
    auto stats = Started();
    // 0.015 is below the 0.02 threshold, so it is only added to the stored cache; the next 0.01
    // brings the sum to 0.025 and the total is sent as one event.
    stats->OnAdRevenue(0.015, "USD", "reward");
    EXPECT_TRUE(Lines().empty());
    EXPECT_EQ(prefs.GetString("ad_revenue_detail_cache"), "|0.015,r");
    stats->OnAdRevenue(0.01, "", "inter");
    ASSERT_EQ(Names(), std::vector<std::string>{"vesk_ad_revenue"});
    EXPECT_NEAR(Lines()[0]["params"]["value"].get<double>(), 0.025, 1e-6);
    // The currency comes from the call that crossed the threshold, where it was empty, and not
    // from the earlier USD.
    EXPECT_EQ(Lines()[0]["params"]["currency"], "unknown");
    // The default of 1.0 shows that the zero was really stored and is not just a missing key.
    EXPECT_EQ(prefs.GetFloat("ad_revenue_cache", 1.0f), 0.0f);
}

// --- the first-open report ------------------------------------------------------------------

FirstOpenInputs Inputs() { return {"nwapp7788", "dev-1 2&x", "Pixel 9", "Linux 6.1", "BR", "1.0", "42", false}; }

TEST(FirstOpenReport, TheQueryIsSortedAndSignedWithTheDerivedKey) {
    const FirstOpenInputs in = Inputs();
    // The signed text holds the raw, unescaped values in key order. It also contains nwapp, with
    // the same value as rd, which the URL below leaves out.
    const std::string plain =
        "country=BR&device_id=dev-1 2&x&device_model=Pixel 9&nwapp=42&os_version=Linux 6.1&platform=ANDROID&rd=42"
        "&version=1.0";
    EXPECT_EQ(FirstOpenReport::Sign(in), Md5Hex(plain));
    const std::string url = FirstOpenReport::Url("http://h.test/", in);
    // The host's trailing slash is not doubled, and sign takes its sorted place between rd and
    // version. The & inside the device id becomes %26, since a bare one would split the value in
    // two.
    EXPECT_EQ(url, "http://h.test/tracker/firstopen/nwapp7788?country=BR&device_id=dev-1%202%26x&device_model=Pixel%209"
                   "&os_version=Linux%206.1&platform=ANDROID&rd=42&sign=" + Md5Hex(plain) + "&version=1.0");
    FirstOpenInputs att = in;
    att.att = true;
    EXPECT_NE(FirstOpenReport::Url("http://h.test", att).find("&track_type=ATT&version=1.0"), std::string::npos);
}

// Pumps the dispatcher until the callback has run, for at most 400 waits of 10 ms, about 4 s,
// which is longer than the 3000 ms timeout used below. Without an answer the result stays empty,
// which equals neither true nor false, so the comparison fails.
std::optional<bool> RunReport(platform::PrefsStore& prefs, const ServiceConfig& config, const std::string& id) {
    std::optional<bool> result;
    FirstOpenReport::Report(prefs, config, id, false, [&](bool ok) { result = ok; });
    for (int i = 0; i < 400 && !result; ++i) {
        MainThreadDispatcher::RunPending();
        if (!result) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return result;
}

TEST(FirstOpenReport, ARefusedReportIsRetriedAtTheNextStartAndAnAcceptedOneNever) {
    testing_support::LocalHttpServer server(R"({"status":1,"msg":"later"})");
    platform::MemoryPrefsStore prefs;
    ServiceConfig config;
    config.app_id = "nwapp7788";
    config.first_open_host = server.Host();
    config.timeout_ms = 3000;
    EXPECT_EQ(RunReport(prefs, config, "dev 1&2"), false);
    // A refusal leaves the flag at 0, and that is what lets the next start try again.
    EXPECT_EQ(prefs.GetInt("first_open_logged"), 0);
    server.SetBody(R"({"status":0,"msg":"ok"})");
    EXPECT_EQ(RunReport(prefs, config, "dev 1&2"), true);
    EXPECT_EQ(prefs.GetInt("first_open_logged"), 1);
    EXPECT_EQ(RunReport(prefs, config, "dev 1&2"), false);  // already accepted: nothing sent
    const auto targets = server.Targets();
    // Three reports but two requests: the stored flag stopped the last one before it reached the
    // server.
    ASSERT_EQ(targets.size(), 2u);
    const std::string& t = targets[1];
    EXPECT_EQ(t.rfind("/tracker/firstopen/nwapp7788?country=", 0), 0u) << t;
    EXPECT_NE(t.find("&device_id=dev%201%262&"), std::string::npos) << t;
    // The server can check the signature from the values it received.
    const std::string query = t.substr(t.find('?') + 1);
    std::string sign;
    std::map<std::string, std::string> params;
    // Without a further & the end is clamped to the query's size, and at = end + 1 then leaves the
    // loop. For "a=1&b=2" the ends are 3 and 7, so at goes 0, 4, 8 and stops.
    for (std::size_t at = 0; at <= query.size();) {
        const std::size_t end = std::min(query.find('&', at), query.size());
        const std::string pair = query.substr(at, end - at);
        const std::size_t eq = pair.find('=');
        std::string value = pair.substr(eq + 1);
        std::string decoded;
        for (std::size_t i = 0; i < value.size(); ++i) {
            // Turns %20 into the character with hex code 20, a space, and skips its two digits.
            // The bound makes sure both digits exist before they are read.
            if (value[i] == '%' && i + 2 < value.size()) {
                decoded.push_back(static_cast<char>(std::stoi(value.substr(i + 1, 2), nullptr, 16)));
                i += 2;
            } else {
                decoded.push_back(value[i]);
            }
        }
        // The signature is no part of the text it signs, so it is kept out of the map.
        if (pair.substr(0, eq) == "sign") sign = decoded;
        else params[pair.substr(0, eq)] = decoded;
        at = end + 1;
    }
    // nwapp is signed but not sent, so the receiver has to put it back from rd. The map keeps its
    // keys sorted, which gives the order used for signing.
    params["nwapp"] = params["rd"];
    EXPECT_EQ(sign, Md5Hex(FirstOpenReport::Join(params, false)));
}

TEST(FirstOpenReport, NothingIsSentUnconfiguredOrForAnIllegalId) {
    platform::MemoryPrefsStore prefs;
    testing::LogCapture log;
    EXPECT_EQ(RunReport(prefs, ServiceConfig{}, "abc"), false);
    EXPECT_TRUE(log.Has(platform::LogLevel::Warning, "appid not configured!"));
    ServiceConfig config;
    config.app_id = "nwapp7788";
    config.first_open_host = "http://127.0.0.1:9";
    EXPECT_EQ(RunReport(prefs, config, "ab0000cd"), false);
    EXPECT_TRUE(log.Has(platform::LogLevel::Error, "illegal adid :ab0000cd"));
    // RunReport gives false for a failed request as well, so this count is what shows that none
    // was started.
    EXPECT_EQ(HttpRequest::InFlight(), 0);
}

TEST(FirstOpenReport, ConfigurationComesFromTheDataFolder) {
    const fs::path dir = fs::temp_directory_path() / ("nightwall_config_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    // The folder exists but holds no file yet, which gives an empty configuration and no failure.
    EXPECT_TRUE(ServiceConfig::Load(dir).app_id.empty());
    // The temporary stream closes at the end of this statement, so the file is complete before
    // Load reads it.
    std::ofstream(dir / ServiceConfig::kFileName)
        << R"({"app_id": "nwapp7788", "first_open_host": "https://t.test", "timeout_ms": 900000, "video_seconds": 3})";
    const ServiceConfig c = ServiceConfig::Load(dir);
    EXPECT_EQ(c.app_id, "nwapp7788");
    EXPECT_EQ(c.first_open_host, "https://t.test");
    // Only the bad field falls back; the values around it in the same file are still used.
    EXPECT_EQ(c.timeout_ms, 5000);  // out of range: the default
    EXPECT_EQ(c.video_seconds, 3.0);
    // Opening the stream again truncates the file, so the valid text is gone and unreadable JSON
    // must yield an empty configuration.
    std::ofstream(dir / ServiceConfig::kFileName) << "{broken";
    EXPECT_TRUE(ServiceConfig::Load(dir).app_id.empty());
    fs::remove_all(dir);
}

// With no data folder (it could not be made) a services.json in the folder the game was started
// from once configured it: nothing is read then.
TEST(FirstOpenReport, WithoutADataFolderNoConfigurationIsRead) {
    const fs::path dir = fs::temp_directory_path() / ("nightwall_cwd_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    std::ofstream(dir / ServiceConfig::kFileName) << R"({"app_id": "nwapp7788", "first_open_host": "https://t.test"})";
    const fs::path was = fs::current_path();
    // An empty folder joined with the file name is a relative path, which would find this very
    // file in the working directory.
    fs::current_path(dir);
    const ServiceConfig c = ServiceConfig::Load({});
    // The working directory belongs to the whole process, so it is put back before the folder is
    // removed and before any check.
    fs::current_path(was);
    fs::remove_all(dir);
    EXPECT_TRUE(c.app_id.empty());
    EXPECT_TRUE(c.first_open_host.empty());
    // A missing data folder is not reported as a configuration problem either.
    EXPECT_TRUE(c.problems.empty());
}

}  // namespace
}  // namespace nightwall
