// The chest page.
#include "ui/chest_page.h"

#include "platform/animator.h"
#include "platform/fade_group.h"
#include "platform/log.h"
#include "platform/object_template.h"
#include "platform/ui_button.h"
#include "platform/ui_image.h"
#include "platform/ui_text.h"
#include "core/indexed_format.h"
#include "services/audio_player.h"
#include "services/locale_text_label.h"
#include "ui/animation_action.h"
#include "ui/i_game_run.h"
#include "ui/parameter_keys.h"
#include "ui/ui_part.h"

namespace nightwall {

using ChestDic = std::map<std::string, int>;

// Runs the chest page as a small state machine around two taps. beforeShow copies the chest's
// contents and fills the labels, and Show locks input and starts the fall. The clips' events come
// back through OnAnimationAction, which unlocks the page for the next tap. The first tap opens the
// chest, the second hands the coins to the game run, and afterDismiss resets the state for the
// next chest.
void ChestPage::Init() {
    UIWindowBase::Init();
    tap_text = PartOf<LocaleTextLabel>(object(), "TapText");
    animator = PartOf<platform::Animator>(object(), "Chest");
    single_text = PartOf<platform::UiText>(object(), "SingleText");
    prop_icon = PartOf<platform::UiImage>(object(), "PropIcon");
    double_coin_text = PartOf<platform::UiText>(object(), "DoubleCoinText");
    // The handler is added rather than set, so handlers already on the relay stay in place.
    if (animator)
        if (auto* action = animator->object().GetComponent<AnimationAction>())
            action->AddHandler([this](const std::string& evt) { OnAnimationAction(evt); });
    // The chest's tap is the one press of the game without the click sound.
    if (auto* tap = PartOf<platform::UiButton>(object(), "TapButton")) tap->AddListener([this] { OnTapBtnClick(); });
}

bool ChestPage::interactable() const { return _canvasGroup && _canvasGroup->interactable(); }

void ChestPage::SetInteractable(bool on) {
    if (_canvasGroup) _canvasGroup->SetInteractable(on);
}

void ChestPage::beforeShow(const ParameterDictionary& parameter) {
    UIWindowBase::beforeShow(parameter);
    if (tap_text) tap_text->ShowTextWitKey("Tap to Open");
    const ChestDic* chest = TryGetParameter<ChestDic>(parameter, VESK::ParameterKeys::CHEST_DIC);
    if (!chest) platform::Log::Error("what's up !!!! no parameter 'wave' set when show page!!");
    // Kept as a copy because both taps read it later; without the parameter it is empty and the
    // page shows "x0".
    chest_dic = chest ? *chest : ChestDic{};
    const std::string coins = "x" + std::to_string(chest_dic.count("coin") ? chest_dic.at("coin") : 0);
    // The entry count picks the layout: {coin: 50} writes "x50" to the single text, while {coin:
    // 50, prop: 1} writes it to the double text and shows sprite 1, "ui_prop_tnt" by default.
    if (chest_dic.size() <= 1) {
        if (single_text) single_text->SetText(coins);
    } else {
        if (double_coin_text) double_coin_text->SetText(coins);
        const int prop = chest_dic.count("prop") ? chest_dic.at("prop") : 0;
        // A prop id outside the sprite list leaves the icon unchanged.
        if (prop_icon && prop >= 0 && prop < static_cast<int>(config_.prop_sprites.size()))
            prop_icon->SetSprite(config_.prop_sprites[static_cast<std::size_t>(prop)]);
    }
}

void ChestPage::Show(const ParameterDictionary& parameter, UiAction beforeShowCallback, UiAction afterShowCallback) {
    UIWindowBase::Show(parameter, std::move(beforeShowCallback), std::move(afterShowCallback));
    SetInteractable(false);  // until the chest has landed
    if (animator) animator->Play("Chest_fall", 0.0f);
    AudioPlayer::PlayUIChestDrop();
}

void ChestPage::OnAnimationAction(const std::string& evt) {
    // Both clips end in the same unlock; isOpened_ decides what the next tap means.
    if (evt == "chest_fall_end" || evt == "chest_open_end") SetInteractable(true);
    else if (evt == "chest_fly") AudioPlayer::PlayUIChestFlyItem();
}

void ChestPage::OnTapBtnClick() {
    // Locked on both taps: the first waits for chest_open_end, and after the second no further
    // claim can follow from a quick repeat.
    SetInteractable(false);
    if (!isOpened_) {
        isOpened_ = true;
        if (tap_text) tap_text->ShowTextWitKey("Tap to Claim");
        // Two or more entries play "Chest_open_2", fewer play "Chest_open_1", matching the layout
        // chosen in beforeShow.
        if (animator) animator->Play(IndexedFormat(open_animation_format, {std::to_string(chest_dic.size() >= 2 ? 2 : 1)}), 0.0f);
        return;
    }
    const int coins = chest_dic.count("coin") ? chest_dic.at("coin") : 0;
    if (IGameRun* run = IGameRun::Get()) run->GameChestToInit(coins);
}

void ChestPage::afterDismiss(const ParameterDictionary& parameter) {
    UIWindowBase::afterDismiss(parameter);
    // Without this reset the next chest's first tap would claim it unopened.
    isOpened_ = false;
    chest_dic.clear();
}

void ChestPage::RegisterType() {
    platform::ComponentRegistry::Register("ChestPage", [](const platform::FieldReader& r) {
        ChestPageConfig c;
        c.prop_sprites = r.Strings("prop_sprites", c.prop_sprites);
        return std::unique_ptr<platform::ComponentSpec>(
            std::make_unique<platform::ConfiguredSpec<ChestPage, ChestPageConfig>>(c));
    });
}

}  // namespace nightwall
