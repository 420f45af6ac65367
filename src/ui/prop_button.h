// One prop button of the head-up display: its icon, its count (or the add badge when there is
// none), a press that uses the prop in the player's turn, or offers to buy one.
// Rule: a use is taken only while the run waits for the player's touch; buying is never gated.
#pragma once

#include <array>

#include "platform/component.h"
#include "core/event_slot.h"

namespace platform {
class SceneObject;
class UiButton;
class UiText;
}  // namespace platform

namespace nightwall {

struct PropButtonConfig {
    int prop_id = 0;
};

class PropButton : public platform::Component {
public:
    static constexpr std::array<int, 2> coin_array{270, 180};

    int propId() const { return config_.prop_id; }
    platform::SceneObject* Icon() const { return icon_trans; }
    int currentNumber() const { return current_number; }
    void OnAddBtnClick();
    void OnUseBtnClick();
    void OnPropAdd(int count);
    void OnPropNumberChange(int id);

    void Configure(const PropButtonConfig& config) { config_ = config; }
    /// Registers "PropButton": prop_id. Parts: "Count" (text), "AddBadge" (a button), "Icon".
    static void RegisterType();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void initStatus();
    void ShowBadges();

    PropButtonConfig config_;
    platform::UiText* number_text = nullptr;
    platform::SceneObject* number_go = nullptr;
    platform::SceneObject* add_go = nullptr;
    platform::SceneObject* icon_trans = nullptr;
    int current_number = 0;
    EventToken change_token_ = 0;
};

}  // namespace nightwall
