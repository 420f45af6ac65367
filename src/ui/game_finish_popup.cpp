// The game-over popup.
#include "ui/game_finish_popup.h"

#include <string>

#include "data/application_model.h"
#include "data/prop_catalog.h"
#include "platform/animator.h"
#include "platform/default_component_part.h"
#include "platform/global_random.h"
#include "platform/scene.h"
#include "platform/tween_manager.h"
#include "platform/ui_button.h"
#include "services/event_logger.h"
#include "services/veskad_custom.h"
#include "ui/button_click.h"
#include "ui/i_game_run.h"
#include "ui/parameter_keys.h"
#include "ui/ui_part.h"
#include "ui/video_loading_button.h"
#include "ui/window_manger.h"

namespace nightwall {

namespace {

// Stops the game's time while the popup is up, shows the nights just survived against the best,
// and pays out a chest after a completed video. Init looks the parts up once, and as a lookup can
// fail, the later steps test the pointers before use. beforeShow keeps the wave count in
// last_wave, from which OnRewardResult later draws the chest. Both ways out, the no-thanks button
// and a completed video, close the popup through DismissSelf, and the dismiss steps set time
// running again.
struct ChestRow {
    int from_wave;
    int min_coin;
    int max_coin;
    bool prop;
};

// Rows must stay in rising from_wave order, because the search keeps the last row that fits.
constexpr ChestRow kChestTable[] = {
    {0, 5, 10, false}, {10, 11, 15, true}, {20, 16, 20, true}, {30, 21, 30, true}, {40, 31, 40, true}, {50, 41, 50, true},
};

}  // namespace

// 27 nights pass the rows from 0, 10 and 20, so the third one applies: Range(16, 21) gives 16 to
// 20 coins, its upper bound being left out. A negative count matches no row and keeps the first.
std::map<std::string, int> GameFinishPopup::getChestItems(int wave_count) {
    const ChestRow* row = &kChestTable[0];
    for (const ChestRow& r : kChestTable)
        if (wave_count >= r.from_wave) row = &r;
    std::map<std::string, int> chest{{"coin", platform::GlobalRandom::Range(row->min_coin, row->max_coin + 1)}};
    // A chest without a prop has no "prop" key at all, since 0 is itself a prop id.
    if (row->prop) chest["prop"] = platform::GlobalRandom::Range(0, 2);
    return chest;
}

void GameFinishPopup::Init() {
    UIPopBase::Init();
    no_thank_trans = FindPart(object(), "NoThanksButton");
    best_go = FindPart(object(), "BestGroup");
    normal_go = FindPart(object(), "NormalGroup");
    chest_anim = PartOf<platform::Animator>(object(), "Chest");
    videoBtn = PartOf<VideoLoadingButton>(object(), "AdButton");
    ButtonClick::Bind(PartOf<platform::UiButton>(object(), "AdButton"), [this] { OnAdBtnClick(); });
    ButtonClick::Bind(PartOf<platform::UiButton>(object(), "NoThanksButton"), [this] { OnBackBtnClick(); });
}

void GameFinishPopup::beforeShow(const ParameterDictionary& parameter) {
    UIPopBase::beforeShow(parameter);
    // With the scale at 0, a tween that has to move while the popup is open needs SetUnscaled, as
    // in Show.
    SetTimeScale(0.0f);
    const int* wave = TryGetParameter<int>(parameter, VESK::ParameterKeys::WAVE);
    last_wave = wave ? *wave : 0;
    const int best = ApplicationModel::GetBest();
    // A tie counts as a record: 12 nights against a best of 12 shows the record layout.
    const bool record = last_wave >= best;
    if (best_go) best_go->SetActive(record);
    if (normal_go) normal_go->SetActive(!record);
    if (record) {
        SetPartText(object(), "BestNights", std::to_string(last_wave));
    } else {
        SetPartText(object(), "NormalBest", std::to_string(best));
        SetPartText(object(), "NormalCurrent", std::to_string(last_wave));
    }
}

void GameFinishPopup::Show(const ParameterDictionary& parameter, UiAction beforeShowCallback, UiAction afterShowCallback) {
    UIPopBase::Show(parameter, std::move(beforeShowCallback), std::move(afterShowCallback));
    if (no_thank_trans) {
        auto& tw = scene().tweens();
        // A tween left from an earlier show would fight the new one over the scale, so it goes
        // first. The button then stays at zero size for 2.5 seconds and pops in over 0.2.
        tw.KillTarget(no_thank_trans);
        no_thank_trans->SetLocalScale({0, 0});
        tw.Scale(no_thank_trans, 1.0f, 0.2f).SetEase(platform::Ease::OutBack).SetDelay(2.5f).SetUnscaled();
    }
    if (chest_anim) {
        // Holds the chest still on the first frame of its idle clip; afterShow sets it moving if
        // an ad is ready.
        chest_anim->Play(kChestIdle, 0.0f);
        chest_anim->SetSpeed(0.0f);
    }
}

void GameFinishPopup::afterShow(const ParameterDictionary& parameter) {
    UIPopBase::afterShow(parameter);
    if (videoBtn && videoBtn->IsAdReady() && chest_anim) {
        chest_anim->Play(kChestIdle, 0.0f);
        chest_anim->SetSpeed(1.0f);
    }
}

void GameFinishPopup::beforeDismiss(const ParameterDictionary& parameter) {
    UIPopBase::beforeDismiss(parameter);
    SetTimeScale(1.0f);
}

void GameFinishPopup::afterDismiss(const ParameterDictionary& parameter) {
    UIPopBase::afterDismiss(parameter);
    SetTimeScale(1.0f);
}

void GameFinishPopup::OnBackBtnClick() {
    DismissSelf();
    if (IGameRun* run = IGameRun::Get()) run->GameInit();
}

void GameFinishPopup::OnAdBtnClick() {
    if (!videoBtn || !videoBtn->IsAdReady()) {
        if (IGameRun* run = IGameRun::Get()) run->NoAdTips();
        return;
    }
    // Reported once the video has been asked for, so the report comes after the ad layer's own.
    const int level = ApplicationModel::GetLevel() - 1;
    // The callback holds a plain pointer to this popup, so the popup must still exist when the
    // video's result arrives.
    VESKADCustom::ShowReward(videoBtn->ADPosition(), [this](bool completed) { OnRewardResult(completed); });
    EventLogger::LogRewardVideoBtnClick(level, "chest_reward");
}

void GameFinishPopup::OnRewardResult(bool completed) {
    // An unfinished video gives nothing and leaves the popup open, so both buttons can still be
    // used.
    if (!completed) {
        if (videoBtn) videoBtn->IsAdReady();
        return;
    }
    const int level = ApplicationModel::GetLevel() - 1;
    std::map<std::string, int> chest = getChestItems(last_wave);
    const int coins = chest["coin"];
    ApplicationModel::AddCoin(coins);
    // Looked up with find because chest["prop"] would insert prop 0, and the chest page would then
    // show a prop that was not drawn.
    const auto prop = chest.find("prop");
    if (prop != chest.end()) ApplicationModel::AddProp(prop->second, 1);
    WindowManger::ShowWindow("ChestPage", {{VESK::ParameterKeys::CHEST_DIC, chest}});
    DismissSelf();
    EventLogger::LogObtainCoin(coins, ApplicationModel::GetCurrentCoin(), "chest_reward", "");
    if (prop != chest.end()) {
        const PropInfo* info = PropCatalog::Find(prop->second);
        EventLogger::LogObtainProp(info ? info->name : "swap", "chest_reward", 1, ApplicationModel::GetPropNumber(prop->second));
    }
    const bool swap = prop != chest.end() && prop->second == PropCatalog::SwapId;
    const bool bomb = prop != chest.end() && prop->second == PropCatalog::BombId;
    EventLogger::LogRewardVideoBtnResult(level, coins, swap, bomb);
}

void GameFinishPopup::RegisterType() { platform::RegisterDefaultComponent<GameFinishPopup>("GameFinishPopup"); }

}  // namespace nightwall
