// The ad component and the facade.
#include "services/veskad_manager.h"

#include "platform/log.h"
#include "platform/scene.h"
#include "platform/scene_object.h"
#include "platform/time.h"
#include "services/analytics_manager.h"
#include "services/local_mediation.h"
#include "services/main_thread_dispatcher.h"
#include "services/network_utils.h"
#include "services/reward_video_overlay.h"
#include "services/service_config.h"
#include "services/statistics_controller.h"
#include "services/veskad_custom.h"

namespace nightwall {
namespace {

// Carries a rewarded video from the request to its payout. The facade looks up the registered
// component, stores the caller's callback in it and asks it to show; the mediation layer, driven
// from Update, answers through the events wired in Start. Completion only marks the video as
// watched, and close or skip then settles it in Ended, which hands the result to the callback. The
// instance pointer, the callback, the watched flag and the showing flag are the shared state, so
// their order of change matters throughout.
VESKADManager* g_instance = nullptr;

}  // namespace

VESKADManager::VESKADManager(std::unique_ptr<MediationLayer> mediation) : mediation_(std::move(mediation)) {}

VESKADManager::~VESKADManager() {
    // Only the registered component clears the pointer; a destroyed duplicate must not unregister
    // the one in charge.
    if (g_instance == this) g_instance = nullptr;
}

VESKADManager* VESKADManager::Instance() { return g_instance; }

void VESKADManager::Awake() {
    if (g_instance && g_instance != this) {
        scene().Destroy(&object());  // the first one wins
        return;
    }
    g_instance = this;
    MainThreadDispatcher::Ensure(scene());
}

void VESKADManager::Start() {
    // A component that is not the registered one builds no layer and wires no events.
    if (g_instance != this) return;
    // A layer given to the constructor is kept; the local one is built only in its absence.
    if (!mediation_) {
        const ServiceConfig& c = ServiceContext::Config();
        mediation_ = std::make_unique<LocalMediation>(LocalMediation::Options{c.video_seconds, c.video_load_seconds},
                                                      std::make_unique<RewardVideoOverlay>(scene()));
    }
    MediationEvents events;
    events.ready = [this](const std::string& placement) { OnRewardReady.Invoke(placement); };
    events.complete = [this](const std::string& placement) {
        // Nothing is paid yet: the flag waits for the close event, which passes it on.
        rewardComplete = true;
        OnRewardComplete.Invoke(placement);
    };
    events.skip = [this](const std::string& placement) {
        // The state is cleared and the callback run before the listeners hear of the skip; close
        // keeps the same order.
        Ended(false);
        OnRewardSkip.Invoke(placement);
    };
    events.close = [this](const std::string& placement) {
        Ended(rewardComplete);
        OnRewardClose.Invoke(placement);
    };
    events.click = [this](const std::string& placement) { OnRewardClick.Invoke(placement); };
    // Wired before Load and the first Update, so that an event raised during either is heard. The
    // lambdas hold a plain `this`, which works because the component owns the layer.
    mediation_->SetEvents(std::move(events));
    mediation_->Load(REWARD_DEFAULT);
    mediation_->Update(time().realtimeSinceStartup());
    NetworkUtils::ReportNetState();
}

void VESKADManager::Update() {
    if (mediation_) mediation_->Update(time().realtimeSinceStartup());
}

void VESKADManager::Ended(bool watched) {
    showing_ = false;
    // The callback is taken out and all state cleared before it runs, because it may itself ask
    // for the next video. Clearing afterwards would wipe that video's callback and showing flag.
    auto callback = std::move(rewardCallBack);
    rewardCallBack = nullptr;
    rewardComplete = false;
    if (callback) callback(watched);
}

bool VESKADManager::IsRewardReady(const std::string& position, const std::string& gameType) {
    const bool ready = mediation_ && !showing_ && mediation_->IsReady(REWARD_DEFAULT);
    // The position "mute" asks without logging an event.
    if (position != "mute") logAdEvent(REWARD_DEFAULT, position, "is_ready", gameType, ready);
    return ready;
}

void VESKADManager::ShowReward(const std::string& position, const std::string& gameType) {
    currentPosition = position;
    // Readiness is only logged here; the layer is asked to show either way. The caller must have
    // stored its callback already.
    const bool ready = mediation_ && mediation_->IsReady(REWARD_DEFAULT);
    logAdEvent(REWARD_DEFAULT, position, "show", gameType, ready);
    if (!mediation_) {
        Ended(false);
        return;
    }
    // Set before Show, so that if the layer ends the video within the call, the false set by Ended
    // is the value that stays.
    showing_ = true;
    mediation_->Show(REWARD_DEFAULT);
}

void VESKADManager::logAdEvent(const std::string& adtype, const std::string& position, const std::string& eventType,
                               const std::string& /*gameType*/, bool ready) {
    // A unit that is none of the three named ones is reported as "cross_promo".
    const char* ad_type = adtype == REWARD_DEFAULT ? "reward" : adtype == INTER_DEFAULT ? "inter"
                          : adtype == NATIVE_DEFAULT                                    ? "native"
                                                                                        : "cross_promo";
    AnalyticsAttributes attributes = {{"netstate", NetworkUtils::GetNetstate()},
                                      {"position", position},
                                      {"reason", mediation_ ? mediation_->AdState(adtype) : std::string("none")},
                                      {"game_type", std::string("default")},
                                      {"event_type", eventType},
                                      {"ad_type", std::string(ad_type)},
                                      {"ready", ready}};
    // The stage is added only to "show" events, and only when a stage function has been set.
    if (eventType == "show" && StageCallee) attributes.emplace_back("stage", StageCallee());
    // The statistics controller goes first because it counts the event as well as forwarding it;
    // without one the event goes out uncounted.
    if (StatisticsController* s = StatisticsController::Instance()) s->LogEvent("vesk_ad_event", attributes);
    else AnalyticsManager::LogEvent("vesk_ad_event", attributes);
}

bool VESKADCustom::IsRewardReady(const std::string& position) {
    VESKADManager* manager = VESKADManager::Instance();
    if (!manager) {
        platform::Log::Error("Do Not Load VESKADManager!");
        return false;
    }
    const bool ready = manager->IsRewardReady(position, "default");
    if (!ready) platform::Log::Info("Do not load inter ad");
    return ready;
}

void VESKADCustom::ShowReward(const std::string& position, std::function<void(bool)> callback) {
    VESKADManager* manager = VESKADManager::Instance();
    if (!manager) {
        platform::Log::Error("Do Not Load VESKADManager!");
        if (callback) callback(false);
        return;
    }
    if (manager->Showing()) {
        // One video at a time: a second press while one is on show gets nothing, and the video
        // on show keeps its own callback, so it still pays when watched.
        platform::Log::Warning("a rewarded video is already on show");
        if (callback) callback(false);
        return;
    }
    // Both fields are set before the call: a flag left from an earlier video would count as
    // watched, and without a layer Ended runs inside ShowReward and needs the callback in place.
    manager->rewardComplete = false;
    manager->rewardCallBack = std::move(callback);
    manager->ShowReward(position, "default");
}

}  // namespace nightwall
