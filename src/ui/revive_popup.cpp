// The revive offer.
#include "ui/revive_popup.h"

#include <string>

#include "data/application_model.h"
#include "platform/object_template.h"
#include "platform/scene.h"
#include "platform/tween_manager.h"
#include "platform/ui_button.h"
#include "core/event_manager.h"
#include "services/event_logger.h"
#include "services/veskad_custom.h"
#include "ui/button_click.h"
#include "ui/i_game_run.h"
#include "ui/parameter_keys.h"
#include "ui/ui_part.h"
#include "ui/video_loading_button.h"

namespace nightwall {

// Offers to continue a lost run for coins or a video, and passes the answer on through two actions
// given by the caller. beforeShow stores the actions, Revive runs the one for going on, and
// OnBackBtnClick runs the one for giving up. Whichever answer comes first clears both, so at most
// one of them runs per show.
void RevivePopup::Init() {
    UIPopBase::Init();
    no_thank_btn = FindPart(object(), "NoThanksButton");
    ad_btn = PartOf<VideoLoadingButton>(object(), "AdButton");
    // The label and the charge in OnCoinBtnClick read the same configured price.
    SetPartText(object(), "CoinText", std::to_string(config_.revive_coin));
    ButtonClick::Bind(PartOf<platform::UiButton>(object(), "CoinButton"), [this] { OnCoinBtnClick(); });
    ButtonClick::Bind(PartOf<platform::UiButton>(object(), "AdButton"), [this] { OnAdBtnClick(); });
    ButtonClick::Bind(PartOf<platform::UiButton>(object(), "NoThanksButton"), [this] { OnBackBtnClick(); });
}

void RevivePopup::beforeShow(const ParameterDictionary& parameter) {
    UIPopBase::beforeShow(parameter);
    const UiAction* revive = TryGetParameter<UiAction>(parameter, VESK::ParameterKeys::REVEVE_ACTION);
    const UiAction* end = TryGetParameter<UiAction>(parameter, VESK::ParameterKeys::END_ACTION);
    // A missing action is stored as an empty one, so nothing from an earlier show is left to run.
    revive_complete_action = revive ? *revive : UiAction{};
    reveve_fail_action = end ? *end : UiAction{};
    EventLogger::LogRevivePopShow(ApplicationModel::GetLevel());
}

void RevivePopup::Show(const ParameterDictionary& parameter, UiAction beforeShowCallback, UiAction afterShowCallback) {
    UIPopBase::Show(parameter, std::move(beforeShowCallback), std::move(afterShowCallback));
    if (ad_btn) ad_btn->IsAdReady();
    if (!no_thank_btn) return;
    auto& tw = scene().tweens();
    // A reveal still pending from an earlier show would go on scaling the button, so it is stopped
    // before the reset to zero.
    tw.KillTarget(no_thank_btn);
    no_thank_btn->SetLocalScale({0, 0});
    // The refusal appears late, growing from 2.5 s to 2.7 s after the show; unscaled time keeps it
    // coming even if the game's time is stopped.
    tw.Scale(no_thank_btn, 1.0f, 0.2f).SetEase(platform::Ease::OutBack).SetDelay(2.5f).SetUnscaled();
}

// The action is moved out and both fields are emptied before it runs, so a second call finds
// nothing to run. It runs before the popup is dismissed.
void RevivePopup::Revive() {
    UiAction action = std::move(revive_complete_action);
    revive_complete_action = {};
    reveve_fail_action = {};
    if (action) action();
    DismissSelf();
}

// The click is logged last: after a revive the night has closed as survived, and the wave it
// reports is the one the run goes on with.
void RevivePopup::OnCoinBtnClick() {
    // Kept in a variable because the charge changes the balance, and the log at the end still
    // needs the answer.
    const bool success = ApplicationModel::CanReduceCoin(config_.revive_coin);
    if (success) {
        // Charged before the revive; with 250 coins and a price of 100, the refresh and the log
        // afterwards see 150.
        ApplicationModel::ReduceCoin(config_.revive_coin);
        Revive();
        EventManager::OnCoinFresh();
        EventLogger::LogConsumeCoin(config_.revive_coin, ApplicationModel::GetCurrentCoin(), "game_revive", "");
    } else if (IGameRun* run = IGameRun::Get()) {
        run->NoCoinTips();
    }
    IGameRun* run = IGameRun::Get();
    EventLogger::LogReviveButtonClick(false, ApplicationModel::GetLevel(), run ? run->WaveCount() : 0, success);
}

void RevivePopup::OnAdBtnClick() {
    IGameRun* run = IGameRun::Get();
    // With no video ready the player gets the notice, and the popup stays with both actions
    // intact.
    if (!ad_btn || !ad_btn->IsAdReady()) {
        if (run) run->NoAdTips();
        return;
    }
    VESKADCustom::ShowReward(ad_btn->ADPosition(), [this](bool completed) {
        // A video broken off keeps both actions, so the player can try again, pay with coins or
        // decline.
        if (completed) Revive();
        else if (ad_btn) ad_btn->IsAdReady();
    });
    // Reported once the video has been asked for, as the game-over chest's video is.
    EventLogger::LogReviveButtonClick(true, ApplicationModel::GetLevel(), run ? run->WaveCount() : 0, true);
}

void RevivePopup::OnBackBtnClick() {
    // Mirrors Revive: the fields are emptied first, then the ending action runs, then the popup
    // closes.
    UiAction action = std::move(reveve_fail_action);
    reveve_fail_action = {};
    revive_complete_action = {};
    if (action) action();
    DismissSelf();
}

void RevivePopup::RegisterType() {
    platform::ComponentRegistry::Register("RevivePopup", [](const platform::FieldReader& r) {
        RevivePopupConfig c;
        // The price is 100 coins when the field is not given.
        c.revive_coin = r.Int("revive_coin", 100);
        return std::unique_ptr<platform::ComponentSpec>(
            std::make_unique<platform::ConfiguredSpec<RevivePopup, RevivePopupConfig>>(c));
    });
}

}  // namespace nightwall
