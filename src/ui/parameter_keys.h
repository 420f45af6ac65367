// The keys the game puts into parameter dictionaries, spelled as the screens read them
// ("reveve_action" included).
#pragma once

namespace nightwall::VESK {

struct ParameterKeys {
    static constexpr const char* FLY_COIN = "fly_coin";            // int: coins just won (MainMenu)
    static constexpr const char* CHEST_DIC = "chest_dic";          // map "coin"/"prop" -> int (ChestPage)
    static constexpr const char* TIPS_INDEX = "tips_index";        // int (StartGameTipsPopup)
    static constexpr const char* WAVE = "wave";                    // int: nights survived (GameFinishPopup)
    static constexpr const char* REVEVE_ACTION = "reveve_action";  // UiAction: the player revives
    static constexpr const char* END_ACTION = "end_action";        // UiAction: the player declines
    static constexpr const char* PROP_ID = "prop_id";              // int prop id
    static constexpr const char* TILE_MAP = "tile_map";            // the board (PropUsePopup)
    static constexpr const char* BUY_TYPE = "buy_type";            // "coin" or "ad" (PropBuyPopup)
    static constexpr const char* PREVIOUS_WINDOW = "previous_window";
    static constexpr const char* NEXT_WINDOW = "next_window";
};

}  // namespace nightwall::VESK
