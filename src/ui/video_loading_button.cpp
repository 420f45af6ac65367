// The rewarded-video button's readiness and looks.
#include "ui/video_loading_button.h"

#include "platform/object_template.h"
#include "platform/scene.h"
#include "services/veskad_custom.h"
#include "ui/ui_part.h"

namespace nightwall {

// Keeps a cached readiness answer and switches two child parts to match it. Enabling the button
// can trigger the check, which asks the facade only when the stored answer is old enough.
void VideoLoadingButton::OnEnable() {
    if (config_.onEnaleCheck) IsAdReady();
}

bool VideoLoadingButton::IsAdReady() {
    // Real time keeps running while the game is paused. With a wait of 30, a check at 100 s serves
    // calls up to and including 130 s.
    const double now = time().realtimeSinceStartup();
    // A first check at real time 0 still counts as made: the stamp is kept apart from "never".
    if (last_ad_check_time <= 0.0 || now - last_ad_check_time > config_.check_wait) {
        isAdReady = VESKADCustom::IsRewardReady(config_.ad_position);
        last_ad_check_time = now > 0.0 ? now : 1e-9;
    }
    // Applied on cached answers too, so the two looks always match the returned value.
    SetPartActive(object(), config_.normal_go, isAdReady);
    SetPartActive(object(), config_.loading_go, !isAdReady);
    return isAdReady;
}

void VideoLoadingButton::FreshBtnTimes(int times) {
    config_.btnTimes = times;
    if (!config_.timesText.empty()) SetPartText(object(), config_.timesText, std::to_string(times));
}

void VideoLoadingButton::RegisterType() {
    platform::ComponentRegistry::Register("VideoLoadingButton", [](const platform::FieldReader& r) {
        VideoLoadingButtonConfig c;
        c.ad_position = r.String("ad_position", "");
        c.onEnaleCheck = r.Bool("onEnaleCheck", true);
        c.check_wait = r.Float("check_wait", 30.0f);
        c.normal_go = r.String("normal_go", "Normal");
        c.loading_go = r.String("loading_go", "Loading");
        c.timesText = r.String("timesText", "");
        // The default of -1 keeps IsTimesReady false until FreshBtnTimes sets a positive count.
        c.btnTimes = r.Int("btnTimes", -1);
        return std::unique_ptr<platform::ComponentSpec>(
            std::make_unique<platform::ConfiguredSpec<VideoLoadingButton, VideoLoadingButtonConfig>>(c));
    });
}

}  // namespace nightwall
