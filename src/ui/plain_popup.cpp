// Plain popup: the optional pause, authored fields.
#include "ui/plain_popup.h"

#include "platform/object_template.h"

namespace nightwall {

// Plain popups follow the base sequence, and pause_time only adds a time scale change at each end.
// The hooks also run under DismissNow, so a reset of an open pausing popup sets the scale back to
// 1.
void PlainPopup::beforeShow(const ParameterDictionary& parameter) {
    UIPopBase::beforeShow(parameter);
    if (config_.pause_time) SetTimeScale(0.0f);
}

void PlainPopup::afterDismiss(const ParameterDictionary& parameter) {
    UIPopBase::afterDismiss(parameter);
    // The scale goes to a fixed 1, not to the value it had before the show.
    if (config_.pause_time) SetTimeScale(1.0f);
}

void PlainPopup::RegisterType() {
    platform::ComponentRegistry::Register("PlainPopup", [](const platform::FieldReader& r) {
        PlainPopupConfig c;
        c.pause_time = r.Bool("pause_time", false);
        return std::unique_ptr<platform::ComponentSpec>(
            std::make_unique<platform::ConfiguredSpec<PlainPopup, PlainPopupConfig>>(c));
    });
}

}  // namespace nightwall
