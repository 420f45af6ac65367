// Test helper: catches every log line written while it lives, so tests can hold the game to its
// exact messages; restores the default sink and the log switch afterwards.
#pragma once

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/log.h"

namespace nightwall::testing {

class LogCapture {
public:
    LogCapture() : was_enabled_(platform::Log::Enabled()) {
        platform::Log::SetEnabled(true);
        platform::Log::SetMinimumLevel(platform::LogLevel::Info);
        platform::Log::SetSink([this](platform::LogLevel level, std::string_view line) {
            lines_.emplace_back(level, std::string(line));
        });
    }
    ~LogCapture() {
        platform::Log::SetSink({});
        platform::Log::SetEnabled(was_enabled_);
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    bool Has(platform::LogLevel level, std::string_view line) const {
        return std::any_of(lines_.begin(), lines_.end(), [&](const auto& l) {
            return l.first == level && l.second == line;
        });
    }
    int Count(platform::LogLevel level) const {
        return static_cast<int>(std::count_if(lines_.begin(), lines_.end(),
                                              [&](const auto& l) { return l.first == level; }));
    }
    /// The text of every line, in order.
    std::vector<std::string> Texts() const {
        std::vector<std::string> texts;
        for (const auto& l : lines_) texts.push_back(l.second);
        return texts;
    }
    void Clear() { lines_.clear(); }

private:
    bool was_enabled_;
    std::vector<std::pair<platform::LogLevel, std::string>> lines_;
};

}  // namespace nightwall::testing
