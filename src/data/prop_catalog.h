// The two props and their fixed values. Rule: every part of the game that deals with props takes
// ids, names, prices and pack sizes from here, so the buttons, the popups and analytics agree.
#pragma once

#include <array>
#include <string_view>

namespace nightwall {

struct PropInfo {
    int id;
    std::string_view name;       // analytics value and video placement
    std::string_view title_key;  // text key of the buy popup's title
    std::string_view desc_key;   // text key of its description
    int price;                   // coins for one purchase
    int coin_pack;               // props per coin purchase
    int video_pack;              // props per rewarded video
};

struct PropCatalog {
    static constexpr int SwapId = 0;
    static constexpr int BombId = 1;
    static constexpr int Count = 2;

    static constexpr std::array<PropInfo, Count> Props{{
        {SwapId, "swap", "More Swap", "Change positions of two selected items", 270, 3, 1},
        {BombId, "bomb", "More TNT", "Destroty all basic resource", 180, 3, 1},
    }};

    static constexpr bool IsKnown(int id) { return id >= 0 && id < Count; }
    /// The prop of `id`, or null for any other id.
    static constexpr const PropInfo* Find(int id) {
        return IsKnown(id) ? &Props[static_cast<std::size_t>(id)] : nullptr;
    }
};

}  // namespace nightwall
