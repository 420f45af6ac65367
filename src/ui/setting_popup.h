// The settings popup (from the main menu) and the pause popup (from the head-up display): the
// sound, music and vibration switches, set from the stored settings when they show. The pause
// popup also stops the game's time until it is dismissed, and offers resume and quit; the
// settings popup offers the contact mail.
// Rule: a switch press flips the stored setting and the switch shows what was stored.
#pragma once

#include <array>

#include "ui/ui_pop_base.h"

namespace nightwall {

class SwitchItem;

/// The three switches of both popups, in order: sound effects, music, vibration.
class SettingSwitches {
public:
    void Bind(platform::SceneObject& root);
    void SetStored();
    void OnSfxChange();
    void OnMusicChange();
    void OnVibrateChange();
    SwitchItem* at(int i) const { return setting_toggles[static_cast<std::size_t>(i)]; }

private:
    std::array<SwitchItem*, 3> setting_toggles{};
};

class SettingPopup : public UIPopBase {
public:
    void Init() override;
    void Show(const ParameterDictionary& parameter, UiAction beforeShowCallback = {}, UiAction afterShowCallback = {}) override;
    /// The feedback mail to the game's support: a mailto: link that the host opens.
    void OnContactBtnClick();
    void OnBackBtnClick();
    SettingSwitches& switches() { return switches_; }
    static void RegisterType();

private:
    SettingSwitches switches_;
};

class InGamePausePopup : public UIPopBase {
public:
    void Init() override;
    void OnBackBtnClick();
    void OnQuitBtnClick();
    SettingSwitches& switches() { return switches_; }
    static void RegisterType();

protected:
    void beforeShow(const ParameterDictionary& parameter) override;
    void afterDismiss(const ParameterDictionary& parameter) override;

private:
    SettingSwitches switches_;
};

}  // namespace nightwall
