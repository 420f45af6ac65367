// The on/off switch.
#include "ui/switch_item.h"

#include "platform/object_template.h"
#include "platform/scene.h"
#include "platform/tween_manager.h"
#include "platform/ui_image.h"
#include "ui/ui_part.h"

namespace nightwall {

// Keeps an on/off state and mirrors it in the alpha of an overlay, 0 for on and 1 for off. Awake
// sets the alpha directly from the configured state; later changes go through SetIsOn, which
// starts a fade.
void SwitchItem::Awake() {
    off_Image = PartOf<platform::UiImage>(object(), config_.off_Image);
    if (off_Image) off_Image->SetAlpha(isOn ? 0.0f : 1.0f);
}

void SwitchItem::SetIsOn(bool on) {
    if (on == isOn) return;
    isOn = on;
    doBool(on);
}

void SwitchItem::doBool(bool on) {
    if (!off_Image) return;
    // Ends a fade still running, so a quick second press does not leave two tweens pulling the
    // alpha opposite ways.
    off_Image->KillTweens();
    off_Image->DoFade(on ? 0.0f : 1.0f, kFadeSeconds).SetUnscaled();
}

void SwitchItem::RegisterType() {
    platform::ComponentRegistry::Register("SwitchItem", [](const platform::FieldReader& r) {
        SwitchItemConfig c;
        c.off_Image = r.String("off_Image", "Off");
        c.isOn = r.Bool("isOn", true);
        return std::unique_ptr<platform::ComponentSpec>(
            std::make_unique<platform::ConfiguredSpec<SwitchItem, SwitchItemConfig>>(c));
    });
}

}  // namespace nightwall
