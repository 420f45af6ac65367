// The process-wide services, made once by an executable: the configuration read from the data
// folder, the file roots, the analytics chain (the JSON-lines sink in the data folder, the
// event-log channel from the assets, the statistics controller, started), and, per scene, the
// rewarded-video component with the main-thread dispatcher.
// Rule: made before the game's first event and gone after its last; without it every service
// records or does nothing, so tests that need none of them pay nothing.
#pragma once

#include <filesystem>
#include <memory>

namespace platform {
class Host;
class PrefsStore;
class Scene;
}  // namespace platform

namespace nightwall {

class EventLogChannelSO;
class JsonlAnalyticsSink;
class StatisticsController;

class GameServices {
public:
    GameServices(platform::PrefsStore& prefs, const std::filesystem::path& data_dir,
                 const std::filesystem::path& assets_dir, platform::Host* host);
    ~GameServices();
    GameServices(const GameServices&) = delete;
    GameServices& operator=(const GameServices&) = delete;

    static GameServices* Instance();
    /// The rewarded-video component and the dispatcher in `scene` (once per scene).
    static void AddToScene(platform::Scene& scene);

private:
    std::unique_ptr<JsonlAnalyticsSink> sink_;
    std::unique_ptr<EventLogChannelSO> channel_;
    std::unique_ptr<StatisticsController> statistics_;
};

}  // namespace nightwall
