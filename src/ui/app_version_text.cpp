// The version label.
#include "ui/app_version_text.h"

#include "platform/default_component_part.h"
#include "platform/ui_text.h"
#include "services/locale.h"

#ifndef NIGHTWALL_VERSION
#define NIGHTWALL_VERSION "1.0.0"
#endif

namespace nightwall {

const char* AppVersionText::Version() { return NIGHTWALL_VERSION; }

void AppVersionText::Awake() {
    if (auto* text = object().GetComponent<platform::UiText>()) text->SetText(VESK::Locale::__("Version: {0}", {Version()}));
}

void AppVersionText::RegisterType() { platform::RegisterDefaultComponent<AppVersionText>("AppVersionText"); }

}  // namespace nightwall
