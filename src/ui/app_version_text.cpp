// The version label.
#include "ui/app_version_text.h"

#include "platform/default_component_part.h"
#include "platform/ui_text.h"
#include "services/locale.h"
#include "services/service_config.h"

namespace nightwall {

// The version the analytics report, so the player and the reports name the same one.
const std::string& AppVersionText::Version() { return ServiceContext::Config().app_version; }

void AppVersionText::Awake() {
    if (auto* text = object().GetComponent<platform::UiText>()) text->SetText(VESK::Locale::__("Version: {0}", {Version()}));
}

void AppVersionText::RegisterType() { platform::RegisterDefaultComponent<AppVersionText>("AppVersionText"); }

}  // namespace nightwall
