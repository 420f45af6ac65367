// What a saved run must satisfy before the game may resume it. Rule: every value that a later
// reader indexes with, loops over or keys a map by is checked here, once, on read; a record that
// breaks one is unusable and the player gets a fresh run (with a warning in the log), while values
// that only look odd are brought back into range.
#pragma once

#include <array>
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
    // The game stops counting there too (WaveController::NextWave), so it never saves a wave
    // this reader refuses.
    static constexpr int MaxWaveCount = 999;
    // The game offers one revive a run: a count of 1 or more means it was taken.
    static constexpr int MaxReviveCount = 1;

    /// What each cell of the board is, as far as a saved run cares (the run driver reads it off
    /// the map; this layer knows nothing of the board). Column-major: index x·BoardRows + y.
    enum class Cell : unsigned char { Other, Ground, CastleTower };
    using BoardShape = std::array<Cell, BoardColumns * BoardRows>;

    /// Why `data` cannot be resumed, or empty when it can.
    static std::string FindFault(const PlayerData& data);
    /// Why `data` does not fit the board `shape`: an item on a cell that is not ground, a castle
    /// tower on a cell that is not a castle tower, a line (and so the mother dragon's) in a
    /// column without ground. Empty when it fits.
    static std::string FindMapFault(const PlayerData& data, const BoardShape& shape);
    /// Brings harmless values into range: moves not below 0, health not above MaxHp, the
    /// high-water mark between health and MaxHp, play time not negative, the revive count within
    /// 0..MaxReviveCount. Returns the names of the members it changed, comma-separated.
    static std::string Mend(PlayerData& data);

    /// The saved run stored as `text`: none for an empty text or the null literal; none with a
    /// logged warning for a text that is not JSON, has members of the wrong kind, or breaks a rule.
    static std::optional<PlayerData> ReadStoredText(std::string_view text);
};

}  // namespace nightwall
