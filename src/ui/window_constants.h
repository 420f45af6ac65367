// The names windows are registered under: the names of their scene objects and templates.
#pragma once

#include <array>

namespace nightwall::VESK {

struct WindowConstants {
    static constexpr const char* WINDOW_MAINMENU = "MainMenu";
    static constexpr const char* WINDOW_INGAME = "InGame";
    static constexpr const char* WINDOW_CHESTPAGE = "ChestPage";

    /// Every window, in canvas order (later draws over earlier).
    static constexpr std::array<const char*, 3> ALL = {WINDOW_MAINMENU, WINDOW_INGAME, WINDOW_CHESTPAGE};
};

}  // namespace nightwall::VESK
