// Making and unmaking the services in order.
#include "services/game_services.h"

#include "platform/scene.h"
#include "platform/scene_object.h"
#include "services/analytics_manager.h"
#include "services/event_log_channel_so.h"
#include "services/event_logger.h"
#include "services/file_utils.h"
#include "services/jsonl_analytics_sink.h"
#include "services/main_thread_dispatcher.h"
#include "services/service_config.h"
#include "services/statistics_controller.h"
#include "services/veskad_manager.h"

namespace nightwall {
namespace {

GameServices* g_instance = nullptr;

}  // namespace

GameServices::GameServices(platform::PrefsStore& prefs, const std::filesystem::path& data_dir,
                           const std::filesystem::path& assets_dir, platform::Host* host) {
    if (!g_instance) g_instance = this;
    ServiceContext::Set(host, data_dir, ServiceConfig::Load(data_dir));
    VESK::FileUtils::SetRoots(data_dir, assets_dir);
    // Without a data folder there is nowhere to write: events wait in the (bounded) queue.
    if (!data_dir.empty()) {
        sink_ = std::make_unique<JsonlAnalyticsSink>(data_dir / JsonlAnalyticsSink::kFileName);
        AnalyticsManager::SetService(sink_.get());
    }
    channel_ = std::make_unique<EventLogChannelSO>(
        EventLogChannelSO::Load(assets_dir / "analytics" / "event_log_channel.json"));
    EventLogger::SetChannel(channel_.get());
    statistics_ = std::make_unique<StatisticsController>(prefs);
    statistics_->Start();
    MainThreadDispatcher::RunPending();  // the sink answers its readiness check at once
}

GameServices::~GameServices() {
    EventLogger::SetChannel(nullptr);
    statistics_.reset();
    AnalyticsManager::Reset();
    sink_.reset();
    VESK::FileUtils::SetRoots({}, {});
    ServiceContext::Clear();
    if (g_instance == this) g_instance = nullptr;
}

GameServices* GameServices::Instance() { return g_instance; }

void GameServices::AddToScene(platform::Scene& scene) {
    MainThreadDispatcher::Ensure(scene);
    if (!VESKADManager::Instance()) scene.CreateObject("VESKADManager")->AddComponent<VESKADManager>();
}

}  // namespace nightwall
