// Helpers for the preferences store tests: a scratch folder removed afterwards, a scope run as an
// ordinary user (so mode bits bite), and a catcher of log lines (so a test can hold the store to
// "one warning, not one per write").
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/log.h"

namespace platform::testing_support {

class ScratchDir {
public:
    ScratchDir() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "nightwall-prefs-XXXXXX").string();
        if (::mkdtemp(pattern.data()) != nullptr) path_ = pattern;
    }
    ~ScratchDir() {
        std::error_code ec;
        // Tests may have left a folder read-only; give it back before removing it.
        for (auto it = std::filesystem::recursive_directory_iterator(path_, ec);
             !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
            std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                         std::filesystem::perm_options::add, ec);
        std::filesystem::remove_all(path_, ec);
    }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

// Runs its scope without the power to write other users' files, as a player's process would be.
// root writes through any mode bits, so root steps down to "nobody" for the scope.
class Unprivileged {
public:
    Unprivileged() {
        if (geteuid() != 0) return;
        stepped_down_ = seteuid(65534) == 0;
        failed_ = !stepped_down_;
    }
    ~Unprivileged() {
        if (stepped_down_ && seteuid(0) != 0) std::abort();
    }
    Unprivileged(const Unprivileged&) = delete;
    Unprivileged& operator=(const Unprivileged&) = delete;
    bool failed() const { return failed_; }

private:
    bool stepped_down_ = false;
    bool failed_ = false;
};

class LogCatcher {
public:
    LogCatcher() : was_enabled_(Log::Enabled()) {
        Log::SetEnabled(true);
        Log::SetMinimumLevel(LogLevel::Info);
        Log::SetSink([this](LogLevel level, std::string_view line) {
            lines_.emplace_back(level, std::string(line));
        });
    }
    ~LogCatcher() {
        Log::SetSink({});
        Log::SetEnabled(was_enabled_);
    }
    LogCatcher(const LogCatcher&) = delete;
    LogCatcher& operator=(const LogCatcher&) = delete;

    int Count(LogLevel level) const {
        int n = 0;
        for (const auto& line : lines_) n += line.first == level ? 1 : 0;
        return n;
    }
    int Warnings() const { return Count(LogLevel::Warning); }
    std::string All() const {
        std::string text;
        for (const auto& line : lines_) text += line.second + "\n";
        return text;
    }
    void Clear() { lines_.clear(); }

private:
    bool was_enabled_;
    std::vector<std::pair<LogLevel, std::string>> lines_;
};

}  // namespace platform::testing_support
