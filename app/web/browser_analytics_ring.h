// The browser's analytics service: every event and user property as the same JSON line the
// desktop appends to analytics.jsonl, kept in the page's bounded ring (app/web/page_store.js,
// oldest dropped first) and read from the console with nightwall.analytics().
#pragma once

#include <nlohmann/json.hpp>

#include "platform/web/page_storage.h"
#include "services/analytics_service.h"

namespace nightwall {

class BrowserAnalyticsRing final : public AnalyticsService {
public:
    explicit BrowserAnalyticsRing(platform::PageStorage& storage) : storage_(storage) {}

    void CheckDependencies(std::function<void(bool ready)> done) override;
    void LogEvent(const std::string& name, const AnalyticsAttributes& attributes) override;
    void SetUserProperty(const std::string& name, const std::string& value) override;

private:
    void Append(const nlohmann::ordered_json& line);

    platform::PageStorage& storage_;
};

}  // namespace nightwall
