// The revive offer, the first time the castle falls in a run: 100 coins or a rewarded video to
// go on, or decline. The decline button grows in only after 2.5 s.
// Rule: each callback runs at most once; a refusal (too few coins, no video) leaves the popup up
// with the matching notice.
#pragma once

#include "ui/ui_pop_base.h"

namespace platform {
class SceneObject;
}

namespace nightwall {

class VideoLoadingButton;

struct RevivePopupConfig {
    int revive_coin = 100;
};

class RevivePopup : public UIPopBase {
public:
    static constexpr const char* kAdPosition = "revive";

    void Init() override;
    void Show(const ParameterDictionary& parameter, UiAction beforeShowCallback = {}, UiAction afterShowCallback = {}) override;
    void OnCoinBtnClick();
    void OnAdBtnClick();
    void OnBackBtnClick();
    int reviveCoin() const { return config_.revive_coin; }
    platform::SceneObject* noThankButton() const { return no_thank_btn; }

    void Configure(const RevivePopupConfig& config) { config_ = config; }
    /// Registers "RevivePopup": revive_coin.
    static void RegisterType();

protected:
    void beforeShow(const ParameterDictionary& parameter) override;

private:
    void Revive();

    RevivePopupConfig config_;
    platform::SceneObject* no_thank_btn = nullptr;
    VideoLoadingButton* ad_btn = nullptr;
    UiAction revive_complete_action;
    UiAction reveve_fail_action;
};

}  // namespace nightwall
