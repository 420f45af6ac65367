// The bot through the driver binary, as the balance work runs it: a short seeded batch must end
// every run (none stopped by the frame cap), print one well-formed line per run and a summary
// that agrees with them, and play the same runs again from the same seed.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace {

namespace fs = std::filesystem;

class BotDriver : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("nightwall-bot-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    /// Runs `--bot --runs 3 --seed 1` with a fresh data dir named `data`; returns stdout.
    std::string RunBot(const std::string& data, int& status) {
        std::vector<std::string> args = {NIGHTWALL_HEADLESS_BIN, "--data-dir", (dir_ / data).string(), "--seed", "1",
                                         "--bot", "--runs", "3"};
        const fs::path out = dir_ / (data + ".out"), err = dir_ / (data + ".err");
        pid_t pid = ::fork();
        if (pid == 0) {
            std::freopen(out.c_str(), "w", stdout);
            std::freopen(err.c_str(), "w", stderr);
            std::vector<char*> argv;
            for (auto& a : args) argv.push_back(a.data());
            argv.push_back(nullptr);
            ::execv(argv[0], argv.data());
            ::_exit(127);
        }
        int raw = 0;
        ::waitpid(pid, &raw, 0);
        status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        std::ifstream in(out);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    static std::vector<nlohmann::json> Lines(const std::string& text) {
        std::vector<nlohmann::json> lines;
        std::istringstream in(text);
        std::string line;
        while (std::getline(in, line))
            if (!line.empty()) lines.push_back(nlohmann::json::parse(line));
        return lines;
    }

    fs::path dir_;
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
