// Runs the headless driver binary as a child process in a folder of the test's own, as scripts
// and tools run it, and reads back its exit status and its JSON lines.
#pragma once

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace nightwall::testing {

struct DriverResult {
    int status = -1;
    std::string out;
    std::string err;

    std::vector<nlohmann::json> Lines() const {
        std::vector<nlohmann::json> lines;
        std::istringstream in(out);
        std::string line;
        while (std::getline(in, line))
            if (!line.empty()) lines.push_back(nlohmann::json::parse(line));
        return lines;
    }
    std::vector<nlohmann::json> States() const {
        std::vector<nlohmann::json> states;
        for (auto& j : Lines())
            if (j.contains("state")) states.push_back(j);
        return states;
    }
};

/// A fixture with a scratch folder named after the test, removed afterwards.
class DriverProcess : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() /
               ("nightwall-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    /// Runs the driver with `args` after its path; stdout and stderr are caught under `tag`.
    DriverResult RunDriver(std::vector<std::string> args, const std::string& tag = "run") {
        return RunProgram(NIGHTWALL_HEADLESS_BIN, std::move(args), tag);
    }

    /// Runs `program` with `args` and the variables of `env` set ("NAME=VALUE"; "NAME=" unsets).
    /// With `alarm_seconds_` set, a child still running then is killed and its status is -1, so a
    /// hang fails the test instead of stalling the suite.
    DriverResult RunProgram(const std::string& program, std::vector<std::string> args, const std::string& tag = "run",
                            const std::vector<std::string>& env = {}) {
        args.insert(args.begin(), program);
        const auto out = dir_ / (tag + ".out"), err = dir_ / (tag + ".err");
        const pid_t pid = ::fork();
        if (pid == 0) {
            std::freopen(out.c_str(), "w", stdout);
            std::freopen(err.c_str(), "w", stderr);
            for (const std::string& e : env) {
                const std::size_t eq = e.find('=');
                if (eq + 1 == e.size()) ::unsetenv(e.substr(0, eq).c_str());
                else ::setenv(e.substr(0, eq).c_str(), e.substr(eq + 1).c_str(), 1);
            }
            if (alarm_seconds_ > 0) ::alarm(alarm_seconds_);  // kept across exec
            std::vector<char*> argv;
            for (auto& a : args) argv.push_back(a.data());
            argv.push_back(nullptr);
            ::execv(argv[0], argv.data());
            ::_exit(127);
        }
        int raw = 0;
        ::waitpid(pid, &raw, 0);
        DriverResult r;
        r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        r.out = Slurp(out);
        r.err = Slurp(err);
        return r;
    }

    static std::string Slurp(const std::filesystem::path& p) {
        std::ifstream in(p);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    std::filesystem::path dir_;
    unsigned alarm_seconds_ = 0;
};

}  // namespace nightwall::testing
