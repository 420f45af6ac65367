// The grey-when-disabled button.
#include "ui/grey_button.h"

#include "platform/object_template.h"
#include "platform/ui_button.h"
#include "platform/ui_image.h"
#include "platform/ui_text.h"
#include "ui/ui_part.h"

namespace nightwall {

// Finds the button, images and texts named in the config, then switches their look together with
// the button's own interactable state. Awake has to run before the first recolouring, because it
// saves the texts' own colours for SetInteractable to restore. Names that find nothing are
// skipped.
void GreyButton::Awake() {
    button = object().GetComponent<platform::UiButton>();
    for (const std::string& name : config_.greyImages) {
        auto* image = name.empty() ? object().GetComponent<platform::UiImage>() : PartOf<platform::UiImage>(object(), name);
        if (image) greyImages.push_back(image);
    }
    for (const std::string& name : config_.greyTexts)
        if (auto* text = PartOf<platform::UiText>(object(), name)) {
            // Text and colour are added as a pair, so index i means the same text in both lists.
            greyTexts.push_back(text);
            origin_colors.push_back(text->color());
        }
}

// Applies the button's present state to the look; with no button, Interactable() is false and
// everything is drawn grey.
void GreyButton::OnEnable() { SetInteractable(Interactable()); }

bool GreyButton::Interactable() const { return button && button->interactable(); }

void GreyButton::SetInteractable(bool on) {
    if (button) button->SetInteractable(on);
    for (platform::UiImage* image : greyImages) image->SetGrayScaleRatio(on ? 0.0f : 1.0f);
    for (std::size_t i = 0; i < greyTexts.size(); ++i) greyTexts[i]->SetColor(on ? origin_colors[i] : config_.greyColor);
}

void GreyButton::RegisterType() {
    platform::ComponentRegistry::Register("GreyButton", [](const platform::FieldReader& r) {
        GreyButtonConfig c;
        auto names = [&r](const char* key) { return r.Strings(key, {}); };
        c.greyImages = names("greyImages");
        c.greyTexts = names("greyTexts");
        c.greyColor = r.Colour("greyColor", c.greyColor);
        return std::unique_ptr<platform::ComponentSpec>(
            std::make_unique<platform::ConfiguredSpec<GreyButton, GreyButtonConfig>>(c));
    });
}

}  // namespace nightwall
