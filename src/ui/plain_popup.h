// A popup with the base behaviour only: what a popup template is until its screen is written.
// With "pause_time" it stops the game as the pausing popups do: time scale 0 before it shows, 1
// once it is dismissed (such a popup must carry UnTimeScaledPopAnimation, or it never finishes).
#pragma once

#include "ui/ui_pop_base.h"

namespace nightwall {

struct PlainPopupConfig {
    bool pause_time = false;
};

class PlainPopup final : public UIPopBase {
public:
    bool pausesTime() const { return config_.pause_time; }

    void Configure(const PlainPopupConfig& config) { config_ = config; }
    /// Registers the "PlainPopup" template field: pause_time.
    static void RegisterType();

protected:
    void beforeShow(const ParameterDictionary& parameter) override;
    void afterDismiss(const ParameterDictionary& parameter) override;

private:
    PlainPopupConfig config_;
};

}  // namespace nightwall
