// Press feedback for a button: it shrinks while the finger is on it and springs back when the
// finger lifts or slides off. The breathing variant also pulses, to draw the eye.
// Rule: a button that is not interactable does not shrink; the plain feedback runs on unscaled
// time (buttons answer in paused popups), the breathing one on game time.
#pragma once

#include <string>

#include "platform/component.h"
#include "platform/ui_pointer_events.h"

namespace platform {
class UiButton;
}

namespace nightwall {

struct CustomUIButtonAnimationConfig {
    std::string scale_trans;  // a child's name; empty: the button itself
    float duration = 0.15f;
    float normalScale = 1.0f;
    float downScale = 0.92f;
    bool enableFixScale = true;
    // The breathing variant only.
    float breathDelay = 0.0f;
    float breathDuration = 0.4f;
    bool breath = false;
};

class CustomUIButtonAnimation : public platform::Component,
                                public platform::UiPointerDownHandler,
                                public platform::UiPointerUpHandler,
                                public platform::UiPointerEnterHandler,
                                public platform::UiPointerExitHandler {
public:
    void OnPointerDown(const platform::UiPointerEvent& event) override;
    void OnPointerUp(const platform::UiPointerEvent& event) override;
    void OnPointerEnter(const platform::UiPointerEvent& /*event*/) override {}
    void OnPointerExit(const platform::UiPointerEvent& event) override;

    bool isDownStatus() const { return isDownStatus_; }
    platform::SceneObject* scaleTrans() const { return scaleTrans_; }

    void Configure(const CustomUIButtonAnimationConfig& config) { config_ = config; }
    /// Registers "CustomUIButtonAnimation" and "CustomUIBreathButtonAnimation" (downScale 0.9).
    static void RegisterType();

protected:
    void Awake() override;
    void OnEnable() override;
    virtual bool Unscaled() const { return true; }
    virtual void Released();

    CustomUIButtonAnimationConfig config_;
    platform::SceneObject* scaleTrans_ = nullptr;
    platform::UiButton* button = nullptr;
    bool isDownStatus_ = false;
};

class CustomUIBreathButtonAnimation final : public CustomUIButtonAnimation {
public:
    void SetBreath(bool status);
    bool isBreathStatus() const { return config_.breath; }

protected:
    void OnEnable() override;
    bool Unscaled() const override { return false; }
    void Released() override;

private:
    /// Scales to the small size, then pulses between it and 1.1 for ever.
    void StartBreath(float delay);
};

}  // namespace nightwall
