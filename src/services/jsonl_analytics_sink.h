// The game's analytics service: every event and user property appended as one JSON line to
// "analytics.jsonl" in the data folder.
// Rule: each line goes to the file in one write on a file opened for appending, so a killed
// process leaves at most a torn last line; a torn line is ended before the next one is written,
// and the reader skips any line that is not a whole JSON object.
#pragma once

#include <filesystem>

#include <nlohmann/json.hpp>

#include "services/analytics_service.h"

namespace nightwall {

class JsonlAnalyticsSink : public AnalyticsService {
public:
    static constexpr const char* kFileName = "analytics.jsonl";

    explicit JsonlAnalyticsSink(std::filesystem::path file);
    ~JsonlAnalyticsSink() override;

    void CheckDependencies(std::function<void(bool ready)> done) override;
    /// {"time_ms": 1700000000000, "event": "game_start", "params": {"level": "0"}}
    void LogEvent(const std::string& name, const AnalyticsAttributes& attributes) override;
    /// {"time_ms": 1700000000000, "user_property": "max_level", "value": "3"}
    void SetUserProperty(const std::string& name, const std::string& value) override;

    /// Every whole line of `file`, in order; torn or broken lines are skipped.
    static std::vector<nlohmann::ordered_json> ReadAll(const std::filesystem::path& file);

private:
    void Append(const nlohmann::ordered_json& line);

    std::filesystem::path file_;
    int fd_ = -1;
};

}  // namespace nightwall
