// The screens' component types, registered in one call.
#include "ui/screen_types.h"

#include "services/locale_text_label.h"
#include "services/locale_text_type_writer.h"
#include "ui/app_version_text.h"
#include "ui/chest_page.h"
#include "ui/custom_ui_button_animation.h"
#include "ui/game_finish_popup.h"
#include "ui/grey_button.h"
#include "ui/head_coin.h"
#include "ui/hide_on_animation_event.h"
#include "ui/ingame_page.h"
#include "ui/main_menu.h"
#include "ui/mask_group.h"
#include "ui/move_change_animation.h"
#include "ui/not_ready_tips.h"
#include "ui/player_hp_head.h"
#include "ui/prop_button.h"
#include "ui/prop_buy_popup.h"
#include "ui/prop_get_animation.h"
#include "ui/prop_use_popup.h"
#include "ui/revive_popup.h"
#include "ui/safe_area_anchors.h"
#include "ui/setting_popup.h"
#include "ui/start_game_tips_popup.h"
#include "ui/switch_item.h"
#include "ui/video_loading_button.h"

namespace nightwall {

// Runs the RegisterType of each component class the screens use, one after another. Each class
// keeps its own template name and parser, so a new component needs its include and a call here
// before this function can register it. Registration creates no component: for SwitchItem or
// SafeAreaAnchors it hands over a lambda, and the fields are read and checked only when that
// lambda runs with a FieldReader.
void RegisterScreenTypes() {
    LocaleTextLabel::RegisterType();
    LocaleTextTypeWriter::RegisterType();
    CustomUIButtonAnimation::RegisterType();
    GreyButton::RegisterType();
    VideoLoadingButton::RegisterType();
    SwitchItem::RegisterType();
    AppVersionText::RegisterType();
    SafeAreaAnchors::RegisterType();
    HideOnAnimationEvent::RegisterType();
    MaskGroup::RegisterType();
    HeadCoin::RegisterType();
    MoveChangeAnimation::RegisterType();
    PlayerHpHead::RegisterType();
    PropButton::RegisterType();
    PropGetAnimation::RegisterType();
    IngamePage::RegisterType();
    MainMenu::RegisterType();
    ChestPage::RegisterType();
    RevivePopup::RegisterType();
    GameFinishPopup::RegisterType();
    PropBuyPopup::RegisterType();
    PropUsePopup::RegisterType();
    SettingPopup::RegisterType();
    // This class is declared in setting_popup.h beside SettingPopup, so it has no include of its
    // own, yet it still needs its own registration.
    InGamePausePopup::RegisterType();
    StartGameTipsPopup::RegisterType();
    NotReadyTips::RegisterType();
}

}  // namespace nightwall
