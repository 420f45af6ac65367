// The chest page: the won chest falls in, opens on a tap to show its coins (and its prop), and a
// second tap claims it and returns to the menu with the coins flying in.
// Rule: the page takes no tap while the chest falls or opens (its clips' events let it take one
// again), so a second tap before the chest has opened does nothing.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "ui/ui_window_base.h"

namespace platform {
class Animator;
class UiImage;
class UiText;
}  // namespace platform

namespace nightwall {

class LocaleTextLabel;

struct ChestPageConfig {
    std::vector<std::string> prop_sprites{"ui_prop_swap", "ui_prop_tnt"};
};

class ChestPage : public UIWindowBase {
public:
    static constexpr const char* open_animation_format = "Chest_open_{0}";

    void Init() override;
    void Show(const ParameterDictionary& parameter, UiAction beforeShowCallback = {}, UiAction afterShowCallback = {}) override;
    void OnTapBtnClick();
    void OnAnimationAction(const std::string& evt);
    bool isOpened() const { return isOpened_; }
    bool interactable() const;
    const std::map<std::string, int>& chest() const { return chest_dic; }

    void Configure(const ChestPageConfig& config) { config_ = config; }
    /// Registers "ChestPage": prop_sprites (a sprite per prop id).
    static void RegisterType();

protected:
    void beforeShow(const ParameterDictionary& parameter) override;
    void afterDismiss(const ParameterDictionary& parameter) override;

private:
    void SetInteractable(bool on);

    ChestPageConfig config_;
    LocaleTextLabel* tap_text = nullptr;
    platform::Animator* animator = nullptr;
    platform::UiText* single_text = nullptr;
    platform::UiImage* prop_icon = nullptr;
    platform::UiText* double_coin_text = nullptr;
    bool isOpened_ = false;
    std::map<std::string, int> chest_dic;
};

}  // namespace nightwall
