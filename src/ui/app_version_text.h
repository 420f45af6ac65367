// The version label: its text reads "Version: {0}" with the game's version at creation.
// Rule: one version, shown and reported: the one the services are configured with.
#pragma once

#include <string>

#include "platform/component.h"

namespace nightwall {

class AppVersionText : public platform::Component {
public:
    /// The game's version string ("app_version" of services.json, or the services' default).
    static const std::string& Version();
    /// Registers "AppVersionText" (no fields; the object carries its UiText).
    static void RegisterType();

protected:
    void Awake() override;
};

}  // namespace nightwall
