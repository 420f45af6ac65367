// The game-over popup: the nights survived against the best (a record has its own layout), and a
// reward chest for a rewarded video. It stops the game's time while it is up.
// Rule: the chest is drawn and its reward stored before the chest page opens it, so a player who
// leaves the game then loses nothing.
#pragma once

#include <map>
#include <string>

#include "ui/ui_pop_base.h"

namespace platform {
class Animator;
class SceneObject;
}  // namespace platform

namespace nightwall {

class VideoLoadingButton;

class GameFinishPopup : public UIPopBase {
public:
    static constexpr const char* kChestIdle = "Finish_Chest_Idle";
    static constexpr const char* kAdPosition = "chest_reward";

    void Init() override;
    void Show(const ParameterDictionary& parameter, UiAction beforeShowCallback = {}, UiAction afterShowCallback = {}) override;
    void OnAdBtnClick();
    void OnBackBtnClick();
    /// The chest for `wave_count` nights: "coin" always, "prop" (0 or 1) from ten nights on.
    static std::map<std::string, int> getChestItems(int wave_count);
    /// What a completed reward video does (the facade's callback).
    void OnRewardResult(bool completed);

    int lastWave() const { return last_wave; }
    platform::SceneObject* bestLayout() const { return best_go; }
    platform::SceneObject* normalLayout() const { return normal_go; }
    platform::SceneObject* noThankButton() const { return no_thank_trans; }
    platform::Animator* chestAnim() const { return chest_anim; }

    static void RegisterType();

protected:
    void beforeShow(const ParameterDictionary& parameter) override;
    void afterShow(const ParameterDictionary& parameter) override;
    void beforeDismiss(const ParameterDictionary& parameter) override;
    void afterDismiss(const ParameterDictionary& parameter) override;

private:
    platform::SceneObject* no_thank_trans = nullptr;
    platform::SceneObject* best_go = nullptr;
    platform::SceneObject* normal_go = nullptr;
    platform::Animator* chest_anim = nullptr;
    VideoLoadingButton* videoBtn = nullptr;
    int last_wave = 0;
};

}  // namespace nightwall
