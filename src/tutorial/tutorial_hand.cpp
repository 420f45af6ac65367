// The hand's two loops, laid out as the finger moves: a double tap, or a press and a drag.
#include "tutorial/tutorial_hand.h"

#include "platform/animator.h"
#include "platform/default_component_part.h"
#include "platform/particle_system.h"
#include "platform/scene.h"
#include "platform/tween_manager.h"
#include "platform/ui_image.h"
#include "ui/ui_world_point.h"

namespace nightwall {

using platform::Vec2;

namespace {
// An opacity tween of the hand image with both ends given: the loop is laid out before it plays,
// so a fade cannot take its start from where the image happens to be while it is built.
platform::TweenHandle FadeImage(platform::SceneObject& owner, platform::UiImage* image, float from, float to,
                                float duration) {
    // With no image the tween still runs for its full duration, so the loop keeps its timing.
    return owner.scene().tweens().Float(&owner, from, to, duration, [image](float a) {
        if (image) image->SetAlpha(a);
    });
}
}  // namespace

void TutorialHand::Awake() { Bind(); }

// Looks up only the pointers that are still null, so Awake and every Begin can call it again, and
// a part already set is kept.
void TutorialHand::Bind() {
    if (!image) image = object().GetComponentInChildren<platform::UiImage>(true);
    if (!anim) anim = object().GetComponentInChildren<platform::Animator>(true);
    if (!eff) eff = object().GetComponentInChildren<platform::ParticleSystem>(true);
}

// One loop takes 0.2 + 0.3 + 0.15 + 0.2 + 0.25 + 0.4 = 1.5 s, which must stay equal to kTapLoop;
// the presses fall at 0.5 s and 0.85 s.
void TutorialHand::Tap(Vec2 position) {
    Begin(position, kTapStartScale);
    PlayGuide();
    platform::SceneObject* o = &object();
    auto& tw = scene().tweens();
    auto seq = tw.Sequence();
    // Fading from 0 to 0 is a pause that keeps the hand invisible for the first 0.2 s of each
    // loop.
    seq.Append(FadeImage(*o, image, 0.0f, 0.0f, 0.2f));
    seq.Append(tw.Scale(o, 1.0f, 0.3f).OnComplete([this] { PlayPress(); }));
    // Joined to the 0.3 s scale but shorter, so the hand is fully opaque before the first press.
    seq.Join(FadeImage(*o, image, 0.0f, 1.0f, 0.2f));
    seq.Append(tw.Scale(o, 1.15f, 0.15f));
    seq.Append(tw.Scale(o, 1.0f, 0.2f).OnComplete([this] { PlayPress(); }));
    seq.Append(tw.Scale(o, 1.15f, 0.25f));
    seq.Append(tw.Scale(o, 1.25f, 0.4f));
    seq.Join(FadeImage(*o, image, 1.0f, 0.0f, 0.3f));
    seq.SetLoops(-1).SetUnscaled();
    idle_seq = seq;
}

// One loop takes 0.2 + 0.2 + 0.6 + 0.1 + 0.15 = 1.25 s, matching kDragLoop.
void TutorialHand::Drag(Vec2 p1, Vec2 p2) {
    Begin(p1, kDragStartScale);
    platform::SceneObject* o = &object();
    auto& tw = scene().tweens();
    auto seq = tw.Sequence();
    seq.Append(FadeImage(*o, image, 0.0f, 0.0f, 0.2f));
    // Being inside the sequence, this restarts the guide state on each loop, whereas Tap starts it
    // once per call.
    seq.AppendCallback([this] { PlayGuide(); });
    seq.Append(tw.Scale(o, 1.0f, 0.2f).OnComplete([this] { PlayPress(); }));
    seq.Join(FadeImage(*o, image, 0.0f, 1.0f, 0.2f));
    seq.Append(tw.Move(o, UiWorldPoint::ToCanvas(*o, p2), 0.6f));
    seq.AppendInterval(0.1f);
    seq.Append(tw.Scale(o, kDragStartScale, 0.15f));
    seq.Join(FadeImage(*o, image, 1.0f, 0.0f, 0.15f));
    seq.SetLoops(-1).SetUnscaled();
    idle_seq = seq;
}

void TutorialHand::Begin(Vec2 position, float scale) {
    Bind();
    auto& tw = scene().tweens();
    // The old loop must end before position and scale are set, or its tweens would go on
    // overwriting them.
    tw.Kill(idle_seq);
    tw.KillTarget(&object());
    object().SetActive(true);
    object().SetPosition(UiWorldPoint::ToCanvas(object(), position));
    object().SetLocalScale({scale, scale});
    // Both loops begin at opacity 0, so an image left visible by a stopped loop does not flash at
    // the new place.
    if (image) image->SetAlpha(0.0f);
}

void TutorialHand::Hide() {
    scene().tweens().Kill(idle_seq);
    idle_seq = {};
    object().SetActive(false);
}

void TutorialHand::PlayGuide() {
    if (anim) anim->Play(kGuideHandState);
}

void TutorialHand::PlayPress() {
    // Counts even when no effect was found.
    ++press_count_;
    if (eff) eff->Play();
}

bool TutorialHand::IsShowing() const { return object().activeInHierarchy(); }

Vec2 TutorialHand::WorldPosition() const { return UiWorldPoint::ToWorld(object(), object().position()); }

float TutorialHand::Scale() const { return object().localScale().x; }

float TutorialHand::Alpha() const { return image ? image->alpha() : 0.0f; }

bool TutorialHand::IsAnimating() const { return scene().tweens().IsPlaying(idle_seq); }

void TutorialHand::RegisterType() { platform::RegisterDefaultComponent<TutorialHand>("TutorialHand"); }

}  // namespace nightwall
