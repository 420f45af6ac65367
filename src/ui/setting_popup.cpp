// Settings and pause popups.
#include "ui/setting_popup.h"

#include "data/application_model.h"
#include "platform/default_component_part.h"
#include "platform/ui_button.h"
#include "services/audio_player.h"
#include "services/misc_utils.h"
#include "ui/button_click.h"
#include "ui/i_game_run.h"
#include "ui/switch_item.h"
#include "ui/ui_part.h"

namespace nightwall {

// Connects the sound, music and vibration switches to the stored settings and gives both popups
// their buttons. Init binds the switches once, SetStored copies the stored state into them at each
// show, and a press goes the other way: the audio facade changes the setting and the switch takes
// the returned state. The pause popup also holds the scene's time scale at 0 from beforeShow until
// afterDismiss.
void SettingSwitches::Bind(platform::SceneObject& root) {
    const char* names[3] = {"SfxSwitch", "MusicSwitch", "VibrateSwitch"};
    for (int i = 0; i < 3; ++i) setting_toggles[static_cast<std::size_t>(i)] = PartOf<SwitchItem>(root, names[i]);
    // A switch press plays the click itself, after the change (the sound follows the new setting).
    auto bind = [&root](const char* name, auto handler) {
        if (auto* b = PartOf<platform::UiButton>(root, name)) b->AddListener(handler);
    };
    bind(names[0], [this] { OnSfxChange(); });
    bind(names[1], [this] { OnMusicChange(); });
    bind(names[2], [this] { OnVibrateChange(); });
}

// Only reads the settings. The array order must match the names in Bind, since both are paired by
// index; a missing switch is skipped.
void SettingSwitches::SetStored() {
    const bool on[3] = {ApplicationModel::IsSFXOn(), ApplicationModel::IsMusicOn(), ApplicationModel::IsVibrateOn()};
    for (int i = 0; i < 3; ++i)
        if (SwitchItem* s = setting_toggles[static_cast<std::size_t>(i)]) s->SetIsOn(on[i]);
}

// The sound facade flips and stores each switch (and turning vibration on gives a pulse to feel).
void SettingSwitches::OnSfxChange() {
    // The switch takes the returned value instead of flipping its own state, so the two cannot
    // drift apart. Without a switch part the setting still changes.
    const bool on = AudioPlayer::ChangeSFX();
    if (setting_toggles[0]) setting_toggles[0]->SetIsOn(on);
    AudioPlayer::PlayClick();
}

void SettingSwitches::OnMusicChange() {
    const bool on = AudioPlayer::ChangeMusic();
    if (setting_toggles[1]) setting_toggles[1]->SetIsOn(on);
    AudioPlayer::PlayClick();
}

void SettingSwitches::OnVibrateChange() {
    const bool on = AudioPlayer::ChangeVibrate();
    if (setting_toggles[2]) setting_toggles[2]->SetIsOn(on);
    AudioPlayer::PlayClick();
}

void SettingPopup::Init() {
    UIPopBase::Init();
    switches_.Bind(object());
    ButtonClick::Bind(PartOf<platform::UiButton>(object(), "ContactButton"), [this] { OnContactBtnClick(); });
    ButtonClick::Bind(PartOf<platform::UiButton>(object(), "CloseButton"), [this] { OnBackBtnClick(); });
}

void SettingPopup::Show(const ParameterDictionary& parameter, UiAction beforeShowCallback, UiAction afterShowCallback) {
    UIPopBase::Show(parameter, std::move(beforeShowCallback), std::move(afterShowCallback));
    // Runs on every show, because the settings may have changed since the popup was last open. A
    // switch that has not woken yet just keeps the state, and its Awake draws it.
    switches_.SetStored();
}

void SettingPopup::OnContactBtnClick() { VESK::MiscUtils::SendEmail(); }

void SettingPopup::OnBackBtnClick() { DismissSelf(); }

void SettingPopup::RegisterType() { platform::RegisterDefaultComponent<SettingPopup>("SettingPopup"); }

void InGamePausePopup::Init() {
    UIPopBase::Init();
    switches_.Bind(object());
    ButtonClick::Bind(PartOf<platform::UiButton>(object(), "ResumeButton"), [this] { OnBackBtnClick(); });
    ButtonClick::Bind(PartOf<platform::UiButton>(object(), "QuitButton"), [this] { OnQuitBtnClick(); });
}

void InGamePausePopup::beforeShow(const ParameterDictionary& parameter) {
    UIPopBase::beforeShow(parameter);
    // The base calls this hook before it activates the object and starts the show animation, so
    // game time already stands still while the popup opens.
    SetTimeScale(0.0f);
    switches_.SetStored();
}

// Reached both when the dismiss animation ends and from DismissNow, so either way of closing
// restarts time. The scale is set to 1, not to whatever it was before the popup opened.
void InGamePausePopup::afterDismiss(const ParameterDictionary& parameter) {
    UIPopBase::afterDismiss(parameter);
    SetTimeScale(1.0f);
}

void InGamePausePopup::OnBackBtnClick() { DismissSelf(); }

void InGamePausePopup::OnQuitBtnClick() {
    // No callback is passed, so GameQuit is called as soon as DismissSelf returns, without waiting
    // for the closing animation to report its end. With no run present, the button only closes the
    // popup.
    DismissSelf();
    if (IGameRun* run = IGameRun::Get()) run->GameQuit();
}

void InGamePausePopup::RegisterType() { platform::RegisterDefaultComponent<InGamePausePopup>("InGamePausePopup"); }

}  // namespace nightwall
