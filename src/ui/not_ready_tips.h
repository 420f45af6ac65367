// The short notice over everything ("not enough money", "video not ready yet"): it pops in,
// holds about 1.5 s and fades. A repeat of the same text while it shows restarts its timing in
// place; another text restarts it from the start.
// Rule: its fades run on unscaled time (it shows over paused popups); the text's pop waits for
// game time. The two texts are shown as they are written.
#pragma once

#include <string>

#include "platform/component.h"

namespace platform {
class FadeGroup;
class SceneObject;
class UiText;
}  // namespace platform

namespace nightwall {

class NotReadyTips : public platform::Component {
public:
    static constexpr const char* _coin_text = "not enough money";
    static constexpr const char* _ad_text = "video not ready yet";

    /// The notice on the canvas, or null.
    static NotReadyTips* Instance() { return instance_; }

    /// The notices read in the player's language (their English texts are the keys).
    void ShowCoinsTips();
    void ShowAdTips();
    void Show(const std::string& text);
    void Hide(bool fadeOut);
    bool IsShowing() const;
    std::string text() const;

    static void RegisterType();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Reset();

    static inline NotReadyTips* instance_ = nullptr;
    platform::UiText* not_ready_text = nullptr;
    platform::SceneObject* text_trans = nullptr;
    platform::FadeGroup* group = nullptr;
    platform::SceneObject* panel = nullptr;
};

}  // namespace nightwall
