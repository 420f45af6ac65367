// A UI button: click handlers that run when a press and release land on it.
// Rule: a click reaches the handlers only while the button is interactable, active and enabled,
// and every fade group above it is interactable (a dismissing window or a fading popup takes no
// clicks); otherwise the click is swallowed.
#pragma once

#include <functional>
#include <vector>

#include "platform/component.h"
#include "platform/ui_pointer_events.h"

namespace platform {

struct UiButtonConfig {
    bool interactable = true;
};

class UiButton : public Component, public UiPointerClickHandler {
public:
    using Handler = std::function<void()>;

    bool interactable() const { return config_.interactable; }
    void SetInteractable(bool on) { config_.interactable = on; }
    /// Interactable itself, active and enabled, and allowed by every fade group above it.
    bool IsInteractable() const;

    void AddListener(Handler handler);
    void RemoveAllListeners() { handlers_.clear(); }
    int listenerCount() const { return static_cast<int>(handlers_.size()); }

    /// A click as a finger makes it; false (and nothing runs) when the button is not interactable.
    /// Handlers added or removed by a handler take effect from the next click.
    bool Click();
    void OnPointerClick(const UiPointerEvent& event) override;

    void Configure(const UiButtonConfig& config) { config_ = config; }
    /// Registers the "UiButton" template field: interactable.
    static void RegisterType();

private:
    UiButtonConfig config_;
    std::vector<Handler> handlers_;
};

}  // namespace platform
