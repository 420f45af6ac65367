// An on/off switch: an "off" overlay that fades in when the switch turns off and out when on.
// Rule: setting the state it already has does nothing (no fade runs); the fade runs on unscaled
// time, so the switch answers in the pause popup.
#pragma once

#include <string>

#include "platform/component.h"

namespace platform {
class UiImage;
}

namespace nightwall {

struct SwitchItemConfig {
    std::string off_Image = "Off";  // the overlay's object name below the switch
    bool isOn = true;
};

class SwitchItem : public platform::Component {
public:
    static constexpr float kFadeSeconds = 0.08f;

    bool IsOn() const { return isOn; }
    void SetIsOn(bool on);
    void doBool(bool on);
    platform::UiImage* offImage() const { return off_Image; }

    void Configure(const SwitchItemConfig& config) {
        config_ = config;
        isOn = config.isOn;
    }
    /// Registers "SwitchItem": off_Image (a child's name), isOn.
    static void RegisterType();

protected:
    void Awake() override;

private:
    SwitchItemConfig config_;
    platform::UiImage* off_Image = nullptr;
    bool isOn = true;
};

}  // namespace nightwall
