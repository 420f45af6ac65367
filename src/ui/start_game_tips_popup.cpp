// The start-of-run tip.
#include "ui/start_game_tips_popup.h"

#include "platform/log.h"
#include "platform/object_template.h"
#include "platform/ui_button.h"
#include "ui/button_click.h"
#include "ui/parameter_keys.h"
#include "ui/ui_part.h"

namespace nightwall {

// Shows one tip out of parallel lists of animation and description objects while game time is
// stopped. Init resolves the configured names, Show switches the objects by the index in its
// parameters, and beforeShow and afterDismiss stop and restart time. Init appends to the lists, so
// it should run once per popup.
void StartGameTipsPopup::Init() {
    UIPopBase::Init();
    // A name that is not found is stored as null instead of being dropped, so later tips keep
    // their index.
    for (const std::string& n : config_.anim_go_lst) anim_go_lst.push_back(FindPart(object(), n));
    for (const std::string& n : config_.desc_go_lst) desc_go_lst.push_back(FindPart(object(), n));
    ButtonClick::Bind(PartOf<platform::UiButton>(object(), "CloseButton"), [this] { OnBackBtnClick(); });
}

void StartGameTipsPopup::beforeShow(const ParameterDictionary& parameter) {
    UIPopBase::beforeShow(parameter);
    SetTimeScale(0.0f);
}

void StartGameTipsPopup::Show(const ParameterDictionary& parameter, UiAction beforeShowCallback, UiAction afterShowCallback) {
    UIPopBase::Show(parameter, std::move(beforeShowCallback), std::move(afterShowCallback));
    const int* index = TryGetParameter<int>(parameter, VESK::ParameterKeys::TIPS_INDEX);
    if (!index) {
        platform::Log::Error("no parameter 'tips_index' !!!");
        return;
    }
    // With three tips and index 1, objects 0 and 2 go inactive and 1 active. An index outside the
    // list, such as -1 or 3, deactivates them all.
    for (std::size_t i = 0; i < anim_go_lst.size(); ++i)
        if (anim_go_lst[i]) anim_go_lst[i]->SetActive(static_cast<int>(i) == *index);
    for (std::size_t i = 0; i < desc_go_lst.size(); ++i)
        if (desc_go_lst[i]) desc_go_lst[i]->SetActive(static_cast<int>(i) == *index);
}

void StartGameTipsPopup::OnBackBtnClick() { DismissSelf(); }

// Time restarts only once the popup is hidden, so the game stays still during the closing
// animation.
void StartGameTipsPopup::afterDismiss(const ParameterDictionary& parameter) {
    UIPopBase::afterDismiss(parameter);
    SetTimeScale(1.0f);
}

void StartGameTipsPopup::RegisterType() {
    platform::ComponentRegistry::Register("StartGameTipsPopup", [](const platform::FieldReader& r) {
        StartGameTipsPopupConfig c;
        auto names = [&r](const char* key) { return r.Strings(key); };
        c.anim_go_lst = names("anim_go_lst");
        c.desc_go_lst = names("desc_go_lst");
        // One index selects from both lists, so three animations with two descriptions would leave
        // the last tip without text.
        if (c.anim_go_lst.size() != c.desc_go_lst.size()) r.Fail("desc_go_lst", "must pair up with anim_go_lst");
        return std::unique_ptr<platform::ComponentSpec>(
            std::make_unique<platform::ConfiguredSpec<StartGameTipsPopup, StartGameTipsPopupConfig>>(c));
    });
}

}  // namespace nightwall
