// The "next" button's entrance and press.
#include "tutorial/tutorial_next_button.h"

#include <utility>

#include "platform/default_component_part.h"
#include "platform/log.h"
#include "platform/scene.h"
#include "platform/tween_manager.h"
#include "platform/ui_button.h"
#include "ui/button_click.h"

namespace nightwall {

// Grows the button in from nothing and passes its presses to one replaceable handler. Every call
// that needs the UI button looks it up first, so the script may use this before Awake; CanPress
// only reads the result and answers false until then. The entrance callback and the click handler
// are separate: one runs once when the growth ends, the other on each press.
void TutorialNextButton::Awake() { Bind(); }

void TutorialNextButton::Bind() {
    if (button_) return;
    button_ = object().GetComponent<platform::UiButton>();
    if (!button_) {
        platform::Log::Error("TutorialNextButton " + object().name() + " has no UiButton");
        return;
    }
    // The guard above lets this listener be added only once. It reads on_click_ at press time, so
    // SetOnClick swaps the handler without adding a second click sound.
    ButtonClick::Bind(button_, [this] {
        if (on_click_) on_click_();
    });
}

void TutorialNextButton::ShowNextTrans(Action callback) {
    Bind();
    platform::Log::Info("showNextTrans");
    platform::SceneObject* o = &object();
    o->SetActive(true);
    auto& tw = scene().tweens();
    tw.KillTarget(o);
    o->SetLocalScale({0.0f, 0.0f});
    show_tween_ = tw.Scale(o, 1.0f, kShowDuration)
                      .SetDelay(kShowDelay)
                      .SetEase(platform::Ease::OutBack)
                      .SetUnscaled()
                      .OnComplete([callback = std::move(callback)] {
                          if (callback) callback();
                      });
}

void TutorialNextButton::Hide() {
    // Killing the growth also drops its completion, so the callback given to ShowNextTrans does
    // not run after a hide.
    scene().tweens().KillTarget(&object());
    show_tween_ = {};
    object().SetActive(false);
}

void TutorialNextButton::SetOnClick(Action on_click) {
    Bind();
    on_click_ = std::move(on_click);
}

bool TutorialNextButton::Press() {
    Bind();
    return button_ && button_->Click();
}

bool TutorialNextButton::CanPress() const { return button_ && button_->IsInteractable(); }

bool TutorialNextButton::IsComingIn() const { return scene().tweens().IsPlaying(show_tween_); }

void TutorialNextButton::RegisterType() {
    platform::RegisterDefaultComponent<TutorialNextButton>("TutorialNextButton");
}

}  // namespace nightwall
