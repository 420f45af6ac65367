// Button press feedback and the breathing pulse.
#include "ui/custom_ui_button_animation.h"

#include "platform/object_template.h"
#include "platform/scene.h"
#include "platform/tween_manager.h"
#include "platform/ui_button.h"
#include "ui/ui_part.h"

namespace nightwall {

using platform::Ease;

// Scales a button's target down on press and back on release, and in the breathing variant pulses
// it while idle. Press, release, enabling and breathing all drive the scale of the same object, so
// each kills that object's running tweens before starting its own. isDownStatus_ pairs a release
// with an accepted press. The breathing variant restarts its pulse once the release tween has
// completed.
void CustomUIButtonAnimation::Awake() {
    button = object().GetComponent<platform::UiButton>();
    // An empty name means the button's own object is scaled; a name that is not found leaves null
    // and disables the component.
    scaleTrans_ = config_.scale_trans.empty() ? &object() : FindPart(object(), config_.scale_trans);
    if (!scaleTrans_) SetEnabled(false);  // nothing to scale
}

void CustomUIButtonAnimation::OnEnable() {
    isDownStatus_ = false;
    // With enableFixScale off, the target keeps whatever scale it had when it was disabled.
    if (!scaleTrans_ || !config_.enableFixScale) return;
    scene().tweens().KillTarget(scaleTrans_);
    scaleTrans_->SetLocalScale({config_.normalScale, config_.normalScale});
}

void CustomUIButtonAnimation::OnPointerDown(const platform::UiPointerEvent&) {
    // A refused press leaves isDownStatus_ false, so the pointer up or exit that follows does
    // nothing either.
    if (isDownStatus_ || !scaleTrans_ || (button && !button->IsInteractable())) return;
    isDownStatus_ = true;
    auto& tw = scene().tweens();
    tw.KillTarget(scaleTrans_);
    tw.Scale(scaleTrans_, config_.downScale, config_.duration).SetEase(Ease::OutCirc).SetUnscaled(Unscaled());
}

void CustomUIButtonAnimation::OnPointerUp(const platform::UiPointerEvent&) {
    if (isDownStatus_) Released();
}

void CustomUIButtonAnimation::OnPointerExit(const platform::UiPointerEvent&) {
    // Leaving the button counts as a release; the pointer up that may follow finds the flag
    // cleared and does not restart the tween.
    if (isDownStatus_) Released();
}

void CustomUIButtonAnimation::Released() {
    isDownStatus_ = false;
    auto& tw = scene().tweens();
    tw.KillTarget(scaleTrans_);
    tw.Scale(scaleTrans_, config_.normalScale, config_.duration).SetUnscaled(Unscaled());
}

void CustomUIBreathButtonAnimation::OnEnable() {
    isDownStatus_ = false;
    if (!scaleTrans_) return;
    if (!config_.breath) {
        CustomUIButtonAnimation::OnEnable();
        return;
    }
    scene().tweens().KillTarget(scaleTrans_);
    scaleTrans_->SetLocalScale({config_.normalScale, config_.normalScale});
    StartBreath(config_.breathDelay);
}

void CustomUIBreathButtonAnimation::StartBreath(float delay) {
    auto& tw = scene().tweens();
    platform::SceneObject* target = scaleTrans_;
    const float down = config_.downScale;
    const float pulse = config_.breathDuration;
    tw.KillTarget(target);
    // The lead-in takes 0.375 of a pulse, 0.15 s with the default 0.4 s, and ends at downScale,
    // where the endless loop begins.
    tw.Scale(target, down, 0.375f * pulse).SetDelay(delay).OnComplete([target, down, pulse] {
        auto& t = target->scene().tweens();
        target->SetLocalScale({down, down});
        // Yoyo runs each pass back the way it came, so the scale swings between downScale and 1.1,
        // one pulse duration per pass.
        t.Scale(target, 1.1f, pulse).SetLoops(-1, platform::LoopType::Yoyo);
    });
}

void CustomUIBreathButtonAnimation::Released() {
    isDownStatus_ = false;
    auto& tw = scene().tweens();
    tw.KillTarget(scaleTrans_);
    auto back = tw.Scale(scaleTrans_, config_.normalScale, config_.duration);
    // The pulse waits for the return to normalScale, because StartBreath kills the target's tweens
    // and would cut it short.
    if (config_.breath) back.OnComplete([this] { StartBreath(0.0f); });
}

void CustomUIBreathButtonAnimation::SetBreath(bool status) {
    if (status == config_.breath) return;
    config_.breath = status;
    // While the object is inactive only the setting changes; the next OnEnable acts on it.
    if (!object().activeInHierarchy() || !scaleTrans_) return;
    if (status) {
        StartBreath(0.0f);
    } else {
        scene().tweens().KillTarget(scaleTrans_);
        // Killing the endless loop comes first, then the target settles at 1 in half the press
        // duration, 0.075 s by default.
        scene().tweens().Scale(scaleTrans_, 1.0f, config_.duration * 0.5f);
    }
}

namespace {

// Both components share these fields and differ in the default downScale: 0.92 for the plain
// button, 0.9 for the breathing one.
CustomUIButtonAnimationConfig ReadConfig(const platform::FieldReader& r, float down) {
    CustomUIButtonAnimationConfig c;
    c.scale_trans = r.String("scaleTrans", "");
    c.duration = r.Float("duration", 0.15f);
    c.normalScale = r.Float("normalScale", 1.0f);
    c.downScale = r.Float("downScale", down);
    c.enableFixScale = r.Bool("enableFixScale", true);
    c.breathDelay = r.Float("breathDelay", 0.0f);
    c.breathDuration = r.Float("breathDuration", 0.4f);
    c.breath = r.Bool("isBreathStatus", false);
    return c;
}

}  // namespace

void CustomUIButtonAnimation::RegisterType() {
    platform::ComponentRegistry::Register("CustomUIButtonAnimation", [](const platform::FieldReader& r) {
        return std::unique_ptr<platform::ComponentSpec>(
            std::make_unique<platform::ConfiguredSpec<CustomUIButtonAnimation, CustomUIButtonAnimationConfig>>(
                ReadConfig(r, 0.92f)));
    });
    platform::ComponentRegistry::Register("CustomUIBreathButtonAnimation", [](const platform::FieldReader& r) {
        return std::unique_ptr<platform::ComponentSpec>(
            std::make_unique<platform::ConfiguredSpec<CustomUIBreathButtonAnimation, CustomUIButtonAnimationConfig>>(
                ReadConfig(r, 0.9f)));
    });
}

}  // namespace nightwall
