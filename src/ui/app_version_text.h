// The version label: its text reads "Version: {0}" with the game's version at creation.
#pragma once

#include "platform/component.h"

namespace nightwall {

class AppVersionText : public platform::Component {
public:
    /// The game's version string.
    static const char* Version();
    /// Registers "AppVersionText" (no fields; the object carries its UiText).
    static void RegisterType();

protected:
    void Awake() override;
};

}  // namespace nightwall
