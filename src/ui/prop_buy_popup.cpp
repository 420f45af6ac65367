// The prop shop's two offers and what each purchase grants.
#include "ui/prop_buy_popup.h"

#include <string>

#include "core/event_manager.h"
#include "data/application_model.h"
#include "data/prop_catalog.h"
#include "platform/log.h"
#include "platform/object_template.h"
#include "platform/ui_button.h"
#include "platform/ui_image.h"
#include "platform/ui_text.h"
#include "services/event_logger.h"
#include "services/locale_text_label.h"
#include "services/veskad_custom.h"
#include "ui/button_click.h"
#include "ui/i_game_run.h"
#include "ui/parameter_keys.h"
#include "ui/popup_constants.h"
#include "ui/popup_manager.h"
#include "ui/ui_part.h"
#include "ui/video_loading_button.h"

namespace nightwall {

// Sells one prop, either for coins or for a watched video. beforeShow takes the prop id and the
// kind of offer from the parameters and fills the parts found here. The press handlers look the
// prop up again by that id, so price and pack come from the catalogue at the press. Both kinds of
// purchase meet in Granted, which adds the props and closes the popup, and afterDismiss then
// forgets the offer. Closing the coin offer instead reopens the popup as a video offer.
void PropBuyPopup::Init() {
    UIPopBase::Init();
    icon_image = PartOf<platform::UiImage>(object(), "Icon");
    title_text = PartOf<LocaleTextLabel>(object(), "Title");
    desc_text = PartOf<LocaleTextLabel>(object(), "Desc");
    number_text = PartOf<platform::UiText>(object(), "NumberText");
    coin_text = PartOf<platform::UiText>(object(), "CoinText");
    ad_btn = PartOf<VideoLoadingButton>(object(), "AdButton");
    // Kept as a plain object because beforeShow only switches it on or off; its press is bound
    // separately below.
    coin_btn = FindPart(object(), "CoinButton");
    ButtonClick::Bind(PartOf<platform::UiButton>(object(), "CoinButton"), [this] { OnCoinBtnClick(); });
    ButtonClick::Bind(PartOf<platform::UiButton>(object(), "AdButton"), [this] { OnAdBtnClick(); });
    ButtonClick::Bind(PartOf<platform::UiButton>(object(), "CloseButton"), [this] { OnBackBtnClick(); });
}

std::string PropBuyPopup::PropName() const {
    const PropInfo* prop = PropCatalog::Find(prop_id);
    return prop ? std::string(prop->name) : std::string();
}

void PropBuyPopup::beforeShow(const ParameterDictionary& parameter) {
    UIPopBase::beforeShow(parameter);
    // A key that is absent leaves the field as it was, which after a dismissal means -1 and an
    // empty type.
    if (const int* id = TryGetParameter<int>(parameter, VESK::ParameterKeys::PROP_ID)) prop_id = *id;
    if (const auto* type = TryGetParameter<std::string>(parameter, VESK::ParameterKeys::BUY_TYPE)) buy_type = *type;
    const PropInfo* prop = PropCatalog::Find(prop_id);
    // An unknown prop leaves the parts as they were and logs no show; the purchase handlers do the
    // same lookup and return early.
    if (!prop) {
        platform::Log::Error("PropBuyPopup shown without a known prop_id");
        return;
    }
    const auto index = static_cast<std::size_t>(prop_id);
    // Sprites are indexed by prop id, and the bound check keeps the old picture when the list is
    // too short for it.
    if (icon_image && index < config_.icon_sprites.size()) icon_image->SetSprite(config_.icon_sprites[index]);
    if (title_text) title_text->ShowTextWitKey(std::string(prop->title_key));
    if (desc_text) desc_text->ShowTextWitKey(std::string(prop->desc_key));
    // The video layout needs exactly kAd; any other type gets the coin layout.
    const bool ad = buy_type == kAd;
    if (ad_btn) ad_btn->object().SetActive(ad);
    if (coin_btn) coin_btn->SetActive(!ad);
    if (ad) {
        if (ad_btn) {
            ad_btn->SetPosition(std::string(prop->name));
            ad_btn->IsAdReady();
        }
        if (number_text) number_text->SetText("X" + std::to_string(prop->video_pack));
    } else {
        if (number_text) number_text->SetText("X" + std::to_string(prop->coin_pack));
        if (coin_text) coin_text->SetText(std::to_string(prop->price));
    }
    EventLogger::LogPropBuyPopShow(ad, prop->name);
}

// The stock grows before the popup closes and before the event goes out, so listeners already find
// the new count. The id arrives as a copy, since afterDismiss resets the field.
void PropBuyPopup::Granted(int id, int count) {
    ApplicationModel::AddProp(id, count);
    DismissSelf();
    EventManager::OnPropNumberAdd(id, count);
}

void PropBuyPopup::OnCoinBtnClick() {
    const PropInfo* prop = PropCatalog::Find(prop_id);
    if (!prop || !IsOpen()) return;
    const std::string name(prop->name);
    if (ApplicationModel::CanReduceCoin(prop->price)) {
        // Copied because Granted closes the popup, and the stock is still read by this id for the
        // log below.
        const int id = prop_id;
        ApplicationModel::ReduceCoin(prop->price);
        Granted(id, prop->coin_pack);
        // Sent after the coins are taken and the props added; the logs that follow read the
        // balance and the stock as they stand after the purchase.
        EventManager::OnCoinFresh();
        EventLogger::LogConsumeCoin(prop->price, ApplicationModel::GetCurrentCoin(), name, "");
        EventLogger::LogObtainProp(name, "coins", prop->coin_pack, ApplicationModel::GetPropNumber(id));
        EventLogger::LogPropBuyButtonClick(false, name, true);
        return;
    }
    // A refusal takes nothing and does not dismiss, so the offer stays up under the notice.
    if (IGameRun* run = IGameRun::Get()) run->NoCoinTips();
    EventLogger::LogPropBuyButtonClick(false, name, false);
}

void PropBuyPopup::OnAdBtnClick() {
    const PropInfo* prop = PropCatalog::Find(prop_id);
    if (!prop || !IsOpen()) return;
    const std::string name(prop->name);
    if (ad_btn && ad_btn->IsAdReady()) {
        // The prop is the one on offer at the press: the video pays for that one.
        const int id = prop_id;
        const int count = prop->video_pack;
        VESKADCustom::ShowReward(ad_btn->ADPosition(), [this, id, count, name](bool completed) {
            if (!completed) {
                // An unfinished video grants nothing; the button is asked for its ad again and the
                // popup stays for another try.
                if (ad_btn) ad_btn->IsAdReady();
                return;
            }
            Granted(id, count);
            EventLogger::LogObtainProp(name, "ad", count, ApplicationModel::GetPropNumber(id));
        });
    } else if (IGameRun* run = IGameRun::Get()) {
        run->NoAdTips();
    }
    EventLogger::LogPropBuyButtonClick(true, name, true);
}

void PropBuyPopup::OnBackBtnClick() {
    if (!IsOpen()) return;
    if (buy_type != kCoin) {
        DismissSelf();
        return;
    }
    // Turned down for coins, the same prop comes back for a video once the shop has gone.
    const int id = prop_id;
    // The id is captured by value because afterDismiss sets the field to -1 before a new offer can
    // be filled.
    DismissSelf({}, {}, [id] {
        PopupManager::ShowPop(VESK::PopupConstants::POP_PROPBUYPOPUP, {{VESK::ParameterKeys::PROP_ID, id},
                                                {VESK::ParameterKeys::BUY_TYPE, std::string(kAd)}});
    });
}

void PropBuyPopup::afterDismiss(const ParameterDictionary& parameter) {
    UIPopBase::afterDismiss(parameter);
    // Needed because beforeShow keeps the old values when a key is absent; without this reset the
    // last offer could show again.
    prop_id = -1;
    buy_type.clear();
}

void PropBuyPopup::RegisterType() {
    platform::ComponentRegistry::Register("PropBuyPopup", [](const platform::FieldReader& r) {
        PropBuyPopupConfig c;
        c.icon_sprites = r.Strings("icon_sprites", {});
        // beforeShow picks the sprite by prop id, so the list has to match the catalogue in length
        // and order.
        if (c.icon_sprites.size() != PropCatalog::Count) r.Fail("icon_sprites", "needs one sprite per prop");
        return std::unique_ptr<platform::ComponentSpec>(
            std::make_unique<platform::ConfiguredSpec<PropBuyPopup, PropBuyPopupConfig>>(c));
    });
}

}  // namespace nightwall
