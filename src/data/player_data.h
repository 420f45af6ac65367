// The saved run: plain records and their JSON form, stored as one text under
// "VESK_Pref_PlayerLevelData". Rule: members are written with exactly these names in exactly this
// order; the reader accepts any order, leaves a missing (or null) member at zero and a missing
// list absent, and refuses a member of the wrong JSON kind instead of guessing.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace nightwall {

/// One ground cell's item.
struct GroundItemData {
    int RangeId = 0;  // the cell: x·1000 + y
    int Type = 0;     // TileGroundItemType: 0 Tower, 1 Catapult, 2 Cannon, 3 Wall, 4 Chest
    int Level = 0;    // 0 = a plain resource
    int Status = 0;   // a cannon above level 0 keeps its shooting direction (+1 / −1) here
    bool operator==(const GroundItemData&) const = default;
};

/// One castle-tower cell.
struct CastleShooterData {
    int RangeId = 0;
    std::array<float, 2> PositionArray{};  // the castle's world position, from the map skin
    int Level = 0;
    int Status = 0;  // 1 for the right-hand castle (columns 4 to 7), else 0
    bool operator==(const CastleShooterData&) const = default;
};

/// Open holes in the castle wall above one line (a column with ground).
struct HoleData {
    int x = 0;
    int count = 0;
    bool operator==(const HoleData&) const = default;
};

struct PlayerData {
    int step = 0;
    int hp = 0;  // 0 or less: the castle had fallen when this was written
    int hp_back = 0;
    int wave_count = 0;   // the next night's wave: 1 for a fresh run, 0 in the tutorial run
    int map_data_id = 0;  // written, not read back by the game
    int init_seed = 0;    // written, not read back by the game
    int revive_count = 0;
    int next_dragon_mother_line = 0;
    // Lists stay absent (none) when the stored text had none, so a reader can tell the two apart.
    std::optional<std::vector<GroundItemData>> ground_item_datas;    // column-major order
    std::optional<std::vector<CastleShooterData>> castle_shooter_datas;
    std::optional<std::vector<HoleData>> hit_hole_lst;               // increasing x
    float spend = 0.0f;           // play seconds, summed over sessions
    float last_save_time = 0.0f;  // seconds since the process started; one process only
    bool operator==(const PlayerData&) const = default;
};

void to_json(nlohmann::ordered_json& j, const GroundItemData& data);
void to_json(nlohmann::ordered_json& j, const CastleShooterData& data);
void to_json(nlohmann::ordered_json& j, const HoleData& data);
/// An absent list is written as null.
void to_json(nlohmann::ordered_json& j, const PlayerData& data);

/// The record's JSON text.
std::string PlayerDataToJsonText(const PlayerData& data);
/// The same text into `out`, replacing what it held: a reused buffer allocates nothing once it
/// has held a record as long (the run is saved every player cycle).
void WritePlayerDataJson(const PlayerData& data, std::string& out);

// Structural readers. False (and `fault` says why) when `j` is not an object or a member has the
// wrong JSON kind; nothing is checked against the game's ranges here (see SavedRunRules).
bool ReadGroundItemData(const nlohmann::json& j, GroundItemData& out, std::string& fault);
bool ReadCastleShooterData(const nlohmann::json& j, CastleShooterData& out, std::string& fault);
bool ReadHoleData(const nlohmann::json& j, HoleData& out, std::string& fault);
bool ReadPlayerData(const nlohmann::json& j, PlayerData& out, std::string& fault);

}  // namespace nightwall
