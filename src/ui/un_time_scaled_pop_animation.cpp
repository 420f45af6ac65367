// Unscaled popup animation.
#include "ui/un_time_scaled_pop_animation.h"

#include "platform/default_component_part.h"
#include "platform/fade_group.h"
#include "platform/rect_transform.h"
#include "platform/scene.h"
#include "platform/tween_manager.h"
#include "services/audio_player.h"

namespace nightwall {

using platform::Ease;

// Runs a popup's scale and fade side by side on unscaled time and ends both with one finish step.
// That step travels with the wrap tween when there is a wrap, otherwise with the group, and runs
// at once when neither exists, so the caller's callback is reached on every path.
void UnTimeScaledPopAnimation::DoShowAnim(platform::FadeGroup* group, platform::RectTransform* wrap,
                                          UiAction afterShow) {
    if (group) {
        group->SetInteractable(false);
        group->KillTweens();
        group->SetAlpha(kShowStartAlpha);
        group->DoFade(1.0f, kDuration).SetUnscaled();
    }
    // Input returns before the callback, so afterShow already finds the popup clickable.
    auto finish = [group, afterShow = std::move(afterShow)] {
        if (group) group->SetInteractable(true);
        if (afterShow) afterShow();
    };
    if (wrap) {
        auto& tw = scene().tweens();
        platform::SceneObject* w = &wrap->object();
        tw.KillTarget(w);
        w->SetLocalScale({kSmallScale, kSmallScale});
        tw.Scale(w, 1.0f, kDuration).SetEase(Ease::OutBack).SetUnscaled().OnComplete(std::move(finish));
    } else if (group) {
        // The empty setter makes this tween a plain 0.2 s unscaled timer: without a wrap it only
        // carries finish, while DoFade changes the opacity.
        scene().tweens().Float(&group->object(), 0.0f, 1.0f, kDuration, [](float) {}).SetUnscaled().OnComplete(
            std::move(finish));
    } else {
        finish();
    }
    AudioPlayer::PlayPopShow();
}

void UnTimeScaledPopAnimation::DoDismissAnim(platform::FadeGroup* group, platform::RectTransform* wrap,
                                             UiAction afterDismiss) {
    if (group) group->SetInteractable(false);
    // The callback runs first, while the popup is still small and takes no input; scale 1 and
    // input are then restored for the next show. The group and wrap must outlive the callback.
    auto finish = [group, wrap, afterDismiss = std::move(afterDismiss)] {
        if (afterDismiss) afterDismiss();
        if (wrap) wrap->object().SetLocalScale({1.0f, 1.0f});
        if (group) group->SetInteractable(true);
    };
    if (wrap) {
        auto& tw = scene().tweens();
        platform::SceneObject* w = &wrap->object();
        tw.KillTarget(w);
        tw.Scale(w, kSmallScale, kDuration).SetEase(Ease::InBack).SetUnscaled().OnComplete(std::move(finish));
    }
    if (group) {
        group->KillTweens();
        auto fade = group->DoFade(kDismissAlpha, kDuration).SetUnscaled();
        // With a wrap, finish has already been moved into the scale tween, so the fade takes it
        // only when there is none.
        if (!wrap) fade.OnComplete(std::move(finish));
    } else if (!wrap) {
        finish();
    }
    AudioPlayer::PlayPopHide();
}

void UnTimeScaledPopAnimation::RegisterType() {
    platform::RegisterDefaultComponent<UnTimeScaledPopAnimation>("UnTimeScaledPopAnimation");
}

}  // namespace nightwall
