// The bot through the driver binary, as the balance work runs it: a short seeded batch must end
// every run (none stopped by the frame cap), print one well-formed line per run and a summary
// that agrees with them, and play the same runs again from the same seed.
#include <gtest/gtest.h>


#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/driver_process.h"

namespace {

namespace fs = std::filesystem;

class BotDriver : public nightwall::testing::DriverProcess {
protected:
    /// Runs `--bot --runs 3 --seed 1` with a fresh data dir named `data`; returns stdout.
    std::string RunBot(const std::string& data, int& status) {
        const auto r = RunDriver({"--data-dir", (dir_ / data).string(), "--seed", "1", "--bot", "--runs", "3"}, data);
        status = r.status;
        return r.out;
    }

    static std::vector<nlohmann::json> Lines(const std::string& text) {
        nightwall::testing::DriverResult r;
        r.out = text;
        return r.Lines();
    }
};

TEST_F(BotDriver, ShortSeededBatchEndsEveryRunAndSummarisesThem) {
    int status = -1;
    const auto lines = Lines(RunBot("data", status));
    ASSERT_EQ(status, 0);
    ASSERT_EQ(lines.size(), 4u);  // three runs and the summary
    std::vector<int> nights;
    for (int i = 0; i < 3; ++i) {
        const auto& run = lines[i];
        EXPECT_EQ(run["run"], i + 1);
        for (const char* key : {"nights", "moves", "frames"}) {
            ASSERT_TRUE(run.contains(key) && run[key].is_number_integer()) << run.dump();
            EXPECT_GE(run[key].get<long long>(), 0) << run.dump();
        }
        EXPECT_EQ(run["ended"], true) << "run " << i + 1 << " reached the frame cap";
        EXPECT_GT(run["moves"].get<int>(), 0) << "the bot never spent a move";
        nights.push_back(run["nights"]);
    }
    std::sort(nights.begin(), nights.end());
    const auto& summary = lines[3];
    EXPECT_EQ(summary["runs"], 3);
    EXPECT_EQ(summary["min"], nights.front());
    EXPECT_EQ(summary["median"], nights[1]);
    EXPECT_EQ(summary["max"], nights.back());
    EXPECT_EQ(summary["past_night_10"], std::count_if(nights.begin(), nights.end(), [](int n) { return n >= 10; }));
}

TEST_F(BotDriver, SameSeedPlaysTheSameRuns) {
    int first_status = -1, second_status = -1;
    const std::string first = RunBot("first", first_status);
    const std::string second = RunBot("second", second_status);
    ASSERT_EQ(first_status, 0);
    ASSERT_EQ(second_status, 0);
    EXPECT_EQ(first, second);
}

}  // namespace
