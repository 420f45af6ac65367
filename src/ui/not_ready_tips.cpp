// The not-ready notice.
#include "ui/not_ready_tips.h"

#include "platform/default_component_part.h"
#include "platform/fade_group.h"
#include "platform/scene.h"
#include "platform/tween_manager.h"
#include "platform/ui_text.h"
#include "services/locale.h"
#include "ui/ui_part.h"

namespace nightwall {

using platform::Ease;

// Shows one short text at a time and takes it away again by itself. Show stops the tweens in
// flight, sets the text and starts a chain of fades whose last step calls Hide(true), which
// empties the text and switches the panel off. Reset gives the common starting state, alpha 0 and
// scale 0.4. Parts that were not found stay null and are skipped.
void NotReadyTips::Awake() {
    if (!instance_) instance_ = this;
    panel = FindPart(object(), "NoticePanel");
    not_ready_text = PartOf<platform::UiText>(object(), "NotReadyText");
    text_trans = not_ready_text ? &not_ready_text->object() : nullptr;
    group = object().GetComponent<platform::FadeGroup>();
    if (!group) group = object().AddComponent<platform::FadeGroup>();
    group->SetBlocksRaycasts(false);  // a notice never keeps a finger off what is under it
    Hide(false);
}

void NotReadyTips::OnDestroy() {
    if (instance_ == this) instance_ = nullptr;
}

bool NotReadyTips::IsShowing() const { return panel && panel->activeSelf(); }

std::string NotReadyTips::text() const { return not_ready_text ? not_ready_text->text() : std::string(); }

void NotReadyTips::Reset() {
    if (group) group->SetAlpha(0.0f);
    if (text_trans) text_trans->SetLocalScale({0.4f, 0.4f});
}

void NotReadyTips::ShowCoinsTips() { Show(VESK::Locale::__(_coin_text)); }

void NotReadyTips::ShowAdTips() { Show(VESK::Locale::__(_ad_text)); }

void NotReadyTips::Show(const std::string& text) {
    auto& tw = scene().tweens();
    // The previous notice's tweens go first: its fade chain ends in Hide(true) and would cut the
    // new notice short.
    if (text_trans) tw.KillTarget(text_trans);
    if (group) group->KillTweens();
    if (!IsShowing()) {
        if (panel) panel->SetActive(true);
        Reset();
    } else if (this->text() != text) {
        // Another text starts again small and transparent. The same text skips this, so it goes on
        // from its present alpha and scale.
        Reset();
    }
    if (not_ready_text) not_ready_text->SetText(text);
    if (text_trans) tw.Scale(text_trans, 1.0f, 0.15f).SetEase(Ease::OutBack);
    if (!group) return;
    platform::FadeGroup* g = group;
    g->DoFade(1.0f, 0.1f).SetUnscaled().OnComplete([this, g] {
        // A fade from 1 to 1 changes nothing visible and serves as the hold: 0.1 s in, 1.3 s here
        // and 0.1 s out.
        g->DoFade(1.0f, 1.3f).SetUnscaled().OnComplete([this] { Hide(true); });
    });
}

void NotReadyTips::Hide(bool fadeOut) {
    if (!fadeOut) {
        if (group) group->KillTweens();
        if (text_trans) scene().tweens().KillTarget(text_trans);
        Reset();
        if (not_ready_text) not_ready_text->SetText("");
        if (panel) panel->SetActive(false);
        return;
    }
    if (group)
        group->DoFade(0.0f, 0.1f).SetUnscaled().OnComplete([this] {
            // Text and panel go only when the fade is done, so IsShowing stays true during those
            // 0.1 s.
            if (not_ready_text) not_ready_text->SetText("");
            if (panel) panel->SetActive(false);
        });
    if (text_trans) scene().tweens().Scale(text_trans, 0.4f, 0.15f);
}

void NotReadyTips::RegisterType() { platform::RegisterDefaultComponent<NotReadyTips>("NotReadyTips"); }

}  // namespace nightwall
