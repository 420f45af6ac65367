// The main menu.
#include "ui/main_menu.h"

#include <string>

#include "data/application_model.h"
#include "platform/default_component_part.h"
#include "platform/rect_transform.h"
#include "platform/ui_button.h"
#include "core/event_manager.h"
#include "services/audio_player.h"
#include "services/locale_text_label.h"
#include "ui/button_click.h"
#include "ui/head_coin.h"
#include "ui/i_game_run.h"
#include "ui/parameter_keys.h"
#include "ui/popup_manager.h"
#include "ui/ui_part.h"
#include "ui/ui_templates.h"
#include "ui/ui_utils.h"

namespace nightwall {

// Fills and wires the main menu and plays the flight of won coins into its counter. Init looks up
// the parts once; beforeShow reads the stored best, and Show lets the base class do its part
// before it sets the counter back and starts the flight, whose callback feeds the counter's rise
// through OnCoinAdd. Play starts the current run, if there is one, and settings opens a popup.
void MainMenu::Init() {
    UIWindowBase::Init();
    best_text = PartOf<LocaleTextLabel>(object(), "BestText");
    headCoin_ = PartOf<HeadCoin>(object(), "HeadCoin");
    ButtonClick::Bind(PartOf<platform::UiButton>(object(), "PlayButton"), [this] { OnPlayBtnClick(); });
    ButtonClick::Bind(PartOf<platform::UiButton>(object(), "SettingButton"), [this] { OnSettingBtnClick(); });
}

void MainMenu::beforeShow(const ParameterDictionary& parameter) {
    UIWindowBase::beforeShow(parameter);
    if (best_text) best_text->ShowTextWitParams({std::to_string(ApplicationModel::GetBest())});
}

void MainMenu::Show(const ParameterDictionary& parameter, UiAction beforeShowCallback, UiAction afterShowCallback) {
    UIWindowBase::Show(parameter, std::move(beforeShowCallback), std::move(afterShowCallback));
    const int* fly = TryGetParameter<int>(parameter, VESK::ParameterKeys::FLY_COIN);
    // A missing, zero or negative FLY_COIN amount leaves the counter alone, as does a menu without
    // a counter part.
    if (!fly || *fly <= 0 || !headCoin_) return;
    const int n = *fly;
    // The stored balance already holds the winnings: with 130 stored and 30 won, the counter
    // starts at 100.
    headCoin_->SetCoin(ApplicationModel::GetCurrentCoin() - n);
    platform::SceneObject* icon = headCoin_->IconTrans();
    // For 30 coins won, FlyCount gives (30 - 10) / 2 + 10 = 20 icons to carry them.
    VESK::UIUtils::FlyDiamond(UiTemplates::Find(kFlyCoinTemplate), icon ? icon->GetComponent<platform::RectTransform>() : nullptr,
                              FlyCount(n), n,
                              [](int share) {
                                  EventManager::OnCoinAdd(share);
                                  AudioPlayer::PlayCoinCollect();
                              },
                              {});
}

void MainMenu::OnPlayBtnClick() {
    if (IGameRun* run = IGameRun::Get()) run->GameStart();
}

void MainMenu::OnSettingBtnClick() { PopupManager::ShowPop("SettingPopup"); }

void MainMenu::RegisterType() { platform::RegisterDefaultComponent<MainMenu>("MainMenu"); }

}  // namespace nightwall
