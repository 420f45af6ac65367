// The tutorial's "next" button: how it comes in (a pause, then a springy growth, on unscaled
// time) and the press that moves the script on. Rule: a press counts only while the button is
// active and every fade group above it is interactable; the tutorial makes its panel
// interactable only once the button has come in, so it cannot be pressed during its first second.
#pragma once

#include <functional>

#include "platform/component.h"
#include "platform/tween_handle.h"

namespace platform {
class UiButton;
}

namespace nightwall {

class TutorialNextButton : public platform::Component {
public:
    using Action = std::function<void()>;
    static constexpr float kShowDelay = 0.8f;
    static constexpr float kShowDuration = 0.2f;

    /// Shows the button at scale 0 and, after 0.8 s, grows it to 1 over 0.2 s (out-back); then
    /// runs `callback`. Logs "showNextTrans".
    void ShowNextTrans(Action callback);
    /// Deactivates the button (a running growth stops).
    void Hide();
    /// The click handler (the tutorial's OnBtnClick), replacing any earlier one; a press plays
    /// the click sound first.
    void SetOnClick(Action on_click);
    /// A press as a finger makes it: false (and nothing runs) when it cannot be pressed.
    bool Press();
    /// Active, interactable, and allowed by every fade group above it.
    bool CanPress() const;
    /// The growth is still waiting or running.
    bool IsComingIn() const;
    platform::UiButton* button() const { return button_; }


    /// Registers "TutorialNextButton" (no fields; the UiButton is on its object).
    static void RegisterType();

protected:
    void Awake() override;

private:
    /// Finds the button on first use: the script may wire it before the panel was ever active.
    void Bind();

    platform::UiButton* button_ = nullptr;
    Action on_click_;
    platform::TweenHandle show_tween_;
};

}  // namespace nightwall
