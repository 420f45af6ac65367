// A rewarded-video button: it asks the video facade whether a video is ready (at most every
// 30 s of real time, else it answers from the last check) and shows its normal look when one is,
// its loading look while none is.
// Rule: popups ask it when they show, when it is pressed and after a video that was not watched
// to the end; a position change keeps the stored answer until the next due check.
#pragma once

#include <string>

#include "platform/component.h"

namespace platform {
class UiButton;
}

namespace nightwall {

struct VideoLoadingButtonConfig {
    std::string ad_position;
    bool onEnaleCheck = true;
    float check_wait = 30.0f;
    std::string normal_go = "Normal";
    std::string loading_go = "Loading";
    std::string timesText;  // optional child text with the uses left
    int btnTimes = -1;
};

class VideoLoadingButton : public platform::Component {
public:
    const std::string& ADPosition() const { return config_.ad_position; }
    void SetPosition(std::string positoin) { config_.ad_position = std::move(positoin); }
    /// Checks when due, shows the matching look, returns the answer.
    bool IsAdReady();
    void FreshBtnTimes(int times);
    bool IsTimesReady() const { return config_.btnTimes > 0; }
    /// Forgets the last check, so the next IsAdReady asks the facade (a new run, tests).
    void ResetCheck() { last_ad_check_time = 0.0; }

    void Configure(const VideoLoadingButtonConfig& config) { config_ = config; }
    /// Registers "VideoLoadingButton": ad_position, onEnaleCheck, check_wait, normal_go,
    /// loading_go (child names), timesText, btnTimes.
    static void RegisterType();

protected:
    void OnEnable() override;

private:
    VideoLoadingButtonConfig config_;
    bool isAdReady = false;
    double last_ad_check_time = 0.0;
};

}  // namespace nightwall
