// The process-wide rewarded-video component: drives the mediation layer (the local stand-in),
// keeps the callback of the video on show, logs the ad events and re-raises the layer's events.
// Game code goes through the static facade VESKADCustom (veskad_custom.h).
// Rule: one video at a time, and a video's callback runs at most once, on the game thread.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "core/event_slot.h"
#include "platform/component.h"
#include "services/mediation_layer.h"

namespace nightwall {

class VESKADManager : public platform::Component {
public:
    static constexpr const char* REWARD_DEFAULT = "main_reward";
    static constexpr const char* INTER_DEFAULT = "main_inter";
    static constexpr const char* NATIVE_DEFAULT = "native";
    static constexpr const char* CROSS_PROMO = "cross_promo";

    /// `mediation` null: the local stand-in, with the configured lengths and the on-screen video.
    explicit VESKADManager(std::unique_ptr<MediationLayer> mediation = nullptr);
    ~VESKADManager() override;
    static VESKADManager* Instance();

    bool IsRewardReady(const std::string& position, const std::string& gameType);
    void ShowReward(const std::string& position, const std::string& gameType);
    /// Whether a video is on show now.
    bool Showing() const { return showing_; }
    MediationLayer* mediation() { return mediation_.get(); }

    std::string currentPosition;
    std::function<void(bool)> rewardCallBack;
    bool rewardComplete = false;
    std::function<int()> StageCallee;

    EventSlot<std::string> OnRewardReady, OnRewardComplete, OnRewardSkip, OnRewardClose, OnRewardClick;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void logAdEvent(const std::string& adtype, const std::string& position, const std::string& eventType,
                    const std::string& gameType, bool ready);
    void Ended(bool watched);

    std::unique_ptr<MediationLayer> mediation_;
    bool showing_ = false;
};

}  // namespace nightwall
