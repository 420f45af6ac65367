// A prop button.
#include "ui/prop_button.h"

#include <string>

#include "data/application_model.h"
#include "platform/object_template.h"
#include "platform/scene.h"
#include "platform/tween_manager.h"
#include "platform/ui_button.h"
#include "platform/ui_text.h"
#include "core/event_manager.h"
#include "services/audio_player.h"
#include "ui/i_game_run.h"
#include "ui/popup_manager.h"
#include "ui/ui_part.h"

namespace nightwall {

// Shows how many of one prop the player has and turns clicks into a use or an offer to buy. The
// count comes from ApplicationModel through initStatus, on enabling and on each change event for
// this prop. A click on the button uses the prop when the run takes input and one is left, else it
// may lead to the same purchase popup as the "+".
void PropButton::Awake() {
    number_go = FindPart(object(), "Count");
    number_text = PartOf<platform::UiText>(object(), "Count");
    add_go = FindPart(object(), "AddBadge");
    icon_trans = FindPart(object(), "Icon");
    // The click sound belongs to the branch taken (a refused use stays silent).
    if (auto* button = object().GetComponent<platform::UiButton>()) button->AddListener([this] { OnUseBtnClick(); });
    // The "+" is a button of its own: buying is offered whatever the run is doing.
    if (auto* add = PartOf<platform::UiButton>(object(), "AddBadge")) add->AddListener([this] { OnAddBtnClick(); });
}

void PropButton::OnEnable() {
    // Changes made while the button was disabled were not heard, so the count is read afresh
    // before listening again.
    initStatus();
    change_token_ = EventManager::OnPropNumberChangeEvent.Add([this](int id) { OnPropNumberChange(id); });
}

void PropButton::OnDisable() {
    EventManager::OnPropNumberChangeEvent.Remove(change_token_);
    change_token_ = 0;
}

void PropButton::ShowBadges() {
    // The count and the "+" exclude each other: at 0 or below only the "+" shows.
    const bool none = current_number <= 0;
    if (number_go) number_go->SetActive(!none);
    if (number_text && !none) number_text->SetText(std::to_string(current_number));
    if (add_go) add_go->SetActive(none);
}

void PropButton::initStatus() {
    current_number = ApplicationModel::GetPropNumber(config_.prop_id);
    ShowBadges();
    // Stops a bounce begun by OnPropAdd, which would otherwise go on changing the scale set below.
    scene().tweens().KillTarget(&object());
    object().SetLocalScale({1, 1});
}

void PropButton::OnPropNumberChange(int id) {
    if (id == config_.prop_id) initStatus();
}

void PropButton::OnPropAdd(int count) {
    auto& tw = scene().tweens();
    tw.KillTarget(&object());
    object().SetLocalScale({0.95f, 0.95f});
    tw.Scale(&object(), 1.0f, 0.15f);
    // Raises only the number on display, 2 to 3 for a count of 1; the next initStatus replaces it
    // with the stored one.
    current_number += count;
    ShowBadges();
}

void PropButton::OnAddBtnClick() {
    const int price = coin_array[static_cast<std::size_t>(config_.prop_id == 1 ? 1 : 0)];
    const char* buy_type = ApplicationModel::CanReduceCoin(price) ? "coin" : "ad";
    // buy_type goes in as std::string because std::any keeps the exact type: a bare const char*
    // would not be found by a reader asking for a string.
    PopupManager::ShowPop("PropBuyPopup", {{"prop_id", config_.prop_id}, {"buy_type", std::string(buy_type)}});
    AudioPlayer::PlayClick();
}

void PropButton::OnUseBtnClick() {
    IGameRun* run = IGameRun::Get();
    // Checked before the stock, so an empty button offers no purchase while the run takes no
    // input.
    if (!run || !run->IsUserInput()) return;
    if (!ApplicationModel::HasProp(config_.prop_id)) {
        // OnAddBtnClick plays the click itself, so returning afterwards keeps it from sounding
        // twice.
        OnAddBtnClick();
        return;
    }
    run->UseProp(config_.prop_id);
    AudioPlayer::PlayClick();
}

void PropButton::RegisterType() {
    platform::ComponentRegistry::Register("PropButton", [](const platform::FieldReader& r) {
        PropButtonConfig c;
        c.prop_id = r.Int("prop_id", 0);
        if (c.prop_id < 0 || c.prop_id > 1) r.Fail("prop_id", "must be 0 (swap) or 1 (TNT)");
        return std::unique_ptr<platform::ComponentSpec>(
            std::make_unique<platform::ConfiguredSpec<PropButton, PropButtonConfig>>(c));
    });
}

}  // namespace nightwall
