// A button that turns grey when it cannot be pressed: its images draw grey and its texts take
// the grey colour, and come back to their own colours when it can.
// Rule: each image greys on its own value, so buttons that share a sprite never grey each other.
#pragma once

#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/vec2.h"

namespace platform {
class UiButton;
class UiImage;
class UiText;
}  // namespace platform

namespace nightwall {

struct GreyButtonConfig {
    std::vector<std::string> greyImages;  // child names ("" is the button's own object)
    std::vector<std::string> greyTexts;
    platform::Color greyColor{0.5f, 0.5f, 0.5f, 1.0f};
};

class GreyButton : public platform::Component {
public:
    bool Interactable() const;
    void SetInteractable(bool on);

    void Configure(const GreyButtonConfig& config) { config_ = config; }
    /// Registers "GreyButton": greyImages, greyTexts (child names), greyColor.
    static void RegisterType();

protected:
    void Awake() override;
    void OnEnable() override;

private:
    GreyButtonConfig config_;
    platform::UiButton* button = nullptr;
    std::vector<platform::UiImage*> greyImages;
    std::vector<platform::UiText*> greyTexts;
    std::vector<platform::Color> origin_colors;
};

}  // namespace nightwall
