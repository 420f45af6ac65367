// The prop shop: three of a prop for coins, or one for watching a rewarded video. Closing the coin
// offer brings the same prop back as a video offer; closing the video offer closes the shop.
// Rule: a prop is granted only by a purchase that went through (coins taken, or a video watched to
// its end), once, and the popup closes after it; a refusal leaves the popup up with its notice.
#pragma once

#include <string>
#include <vector>

#include "ui/ui_pop_base.h"

namespace platform {
class SceneObject;
class UiImage;
class UiText;
}  // namespace platform

namespace nightwall {

class LocaleTextLabel;
class VideoLoadingButton;

struct PropBuyPopupConfig {
    std::vector<std::string> icon_sprites;  // the prop's picture, by prop id
};

class PropBuyPopup : public UIPopBase {
public:
    static constexpr const char* kCoin = "coin";
    static constexpr const char* kAd = "ad";

    void Init() override;
    void OnAdBtnClick();
    void OnCoinBtnClick();
    void OnBackBtnClick();

    int propId() const { return prop_id; }
    const std::string& buyType() const { return buy_type; }

    void Configure(const PropBuyPopupConfig& config) { config_ = config; }
    /// Registers "PropBuyPopup": icon_sprites. Parts: "Icon", "Title", "Desc", "NumberText",
    /// "CoinText", "CoinButton", "AdButton" (a VideoLoadingButton), "CloseButton".
    static void RegisterType();

protected:
    void beforeShow(const ParameterDictionary& parameter) override;
    void afterDismiss(const ParameterDictionary& parameter) override;

private:
    /// The prop's analytics name and video position ("swap", "bomb"); empty when closed.
    std::string PropName() const;
    void Granted(int prop_id, int count);

    PropBuyPopupConfig config_;
    platform::UiImage* icon_image = nullptr;
    LocaleTextLabel* title_text = nullptr;
    LocaleTextLabel* desc_text = nullptr;
    platform::UiText* number_text = nullptr;
    platform::UiText* coin_text = nullptr;
    VideoLoadingButton* ad_btn = nullptr;
    platform::SceneObject* coin_btn = nullptr;
    int prop_id = -1;
    std::string buy_type;
};

}  // namespace nightwall
