// What a saved run must satisfy before the game may resume it. Rule: every value that a later
// reader indexes with, loops over or keys a map by is checked here, once, on read; a record that
// breaks one is unusable and the player gets a fresh run (with a warning in the log), while values
// that only look odd are brought back into range.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "data/player_data.h"

namespace nightwall {

class SavedRunRules {
public:
    static constexpr int BoardColumns = 8;
    static constexpr int BoardRows = 10;
    static constexpr int ItemTypeCount = 5;  // TileGroundItemType values
    static constexpr int MaxItemLevel = 4;
    static constexpr int MaxCastleLevel = 4;  // castle towers take the level of a tower piece
    static constexpr int MaxHolesPerLine = 6;
    // Far beyond any night a player survives; wave composition grows with the number, so an
    // edited value of millions would ask for millions of dragons.
    static constexpr int MaxWaveCount = 999;

    /// Why `data` cannot be resumed, or empty when it can.
    static std::string FindFault(const PlayerData& data);
    /// Brings harmless values into range: moves not below 0, health not above MaxHp, the
    /// high-water mark between health and MaxHp, play time not negative.
    static void Mend(PlayerData& data);

    /// The saved run stored as `text`: none for an empty text or the null literal; none with a
    /// logged warning for a text that is not JSON, has members of the wrong kind, or breaks a rule.
    static std::optional<PlayerData> ReadStoredText(std::string_view text);
};

}  // namespace nightwall
