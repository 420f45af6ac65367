// The names popups are registered under: the names of their scene objects and templates. A popup
// closes itself under its object's name, so the two must agree ("PausePopup" holds the component
// InGamePausePopup).
#pragma once

#include <array>

namespace nightwall::VESK {

struct PopupConstants {
    static constexpr const char* POP_PROPUSEPOPUP = "PropUsePopup";
    static constexpr const char* POP_REVIVEPOPUP = "RevivePopup";
    static constexpr const char* POP_SETTINGPOPUP = "SettingPopup";
    static constexpr const char* POP_PAUSEPOPUP = "PausePopup";
    static constexpr const char* POP_STARTGAMETIPSPOPUP = "StartGameTipsPopup";
    static constexpr const char* POP_GAMEFINISHPOPUP = "GameFinishPopup";
    static constexpr const char* POP_PROPBUYPOPUP = "PropBuyPopup";

    /// Every popup, in canvas order (later draws over earlier).
    static constexpr std::array<const char*, 7> ALL = {POP_PROPUSEPOPUP,       POP_REVIVEPOPUP,     POP_SETTINGPOPUP,
                                                       POP_PAUSEPOPUP,         POP_STARTGAMETIPSPOPUP,
                                                       POP_GAMEFINISHPOPUP,    POP_PROPBUYPOPUP};
};

}  // namespace nightwall::VESK
