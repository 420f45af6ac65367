// The start-of-run tip: one of the authored tips (an animation and a description each), chosen
// by the run driver. It stops the game's time until it is dismissed.
// Rule: exactly the tip of the given index is shown; without an index nothing is shown.
#pragma once

#include <string>
#include <vector>

#include "ui/ui_pop_base.h"

namespace nightwall {

struct StartGameTipsPopupConfig {
    std::vector<std::string> anim_go_lst;  // object names, in tip order
    std::vector<std::string> desc_go_lst;
};

class StartGameTipsPopup : public UIPopBase {
public:
    void Init() override;
    void Show(const ParameterDictionary& parameter, UiAction beforeShowCallback = {}, UiAction afterShowCallback = {}) override;
    void OnBackBtnClick();

    void Configure(const StartGameTipsPopupConfig& config) { config_ = config; }
    /// Registers "StartGameTipsPopup": anim_go_lst, desc_go_lst (object names, parallel lists).
    static void RegisterType();

protected:
    void beforeShow(const ParameterDictionary& parameter) override;
    void afterDismiss(const ParameterDictionary& parameter) override;

private:
    StartGameTipsPopupConfig config_;
    std::vector<platform::SceneObject*> anim_go_lst;
    std::vector<platform::SceneObject*> desc_go_lst;
};

}  // namespace nightwall
