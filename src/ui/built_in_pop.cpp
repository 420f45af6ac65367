// The built-in popup pop, on scaled time.
#include "ui/built_in_pop.h"

#include "platform/fade_group.h"
#include "platform/rect_transform.h"
#include "platform/scene.h"
#include "platform/tween_manager.h"

namespace nightwall {

using platform::Ease;

// Plays a popup's entrance and exit as tweens that start from the wrap's current scale, so one can
// take over from the other midway. With a wrap, its scale sequence reports the end; without one
// the fade does, and with neither the callback runs at once.
void BuiltInPop::Show(platform::FadeGroup* group, platform::RectTransform* wrap, UiAction done) {
    if (group) {
        group->KillTweens();
        group->SetAlpha(0.0f);
    }
    if (!wrap) {
        // No panel to scale: the fade alone carries the show.
        if (group) {
            group->DoFade(1.0f, kShowFade).OnComplete([done = std::move(done)] { if (done) done(); });
        } else if (done) {
            done();
        }
        return;
    }
    // No callback here, or done would run twice. Both parts last 0.2 s: 8/90 + 10/90 = 18/90.
    if (group) group->DoFade(1.0f, kShowFade);
    auto& tw = wrap->scene().tweens();
    platform::SceneObject* w = &wrap->object();
    tw.KillTarget(w);
    tw.Sequence()
        .Append(tw.Scale(w, 1.08f, kShowGrow).SetEase(Ease::OutSine))
        .Append(tw.Scale(w, 1.0f, kShowSettle).SetEase(Ease::InSine))
        .OnComplete([done = std::move(done)] { if (done) done(); });
}

void BuiltInPop::Dismiss(platform::FadeGroup* group, platform::RectTransform* wrap, UiAction done) {
    if (!wrap) {
        if (group) {
            group->KillTweens();
            group->DoFade(0.4f, kDismissFade).OnComplete([done = std::move(done)] { if (done) done(); });
        } else if (done) {
            done();
        }
        return;
    }
    auto& tw = wrap->scene().tweens();
    platform::SceneObject* w = &wrap->object();
    tw.KillTarget(w);
    tw.Sequence()
        .Append(tw.Scale(w, 1.08f, kDismissGrow).SetEase(Ease::OutSine))
        .Append(tw.Scale(w, 0.8f, kDismissShrink))
        .OnComplete([done = std::move(done), w] {
            // The callback runs while the wrap is still small, so a popup it hides is not seen
            // jumping back to full size. It must leave the wrap alive, because the next line uses
            // it.
            if (done) done();
            w->SetLocalScale({1.0f, 1.0f});
        });
    if (group) {
        // Stops a show fade still in progress, which would otherwise pull the opacity towards 1
        // against this one.
        group->KillTweens();
        group->DoFade(0.4f, kDismissFade);
    }
}

}  // namespace nightwall
