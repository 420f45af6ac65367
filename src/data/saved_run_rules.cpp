// The checks of a stored saved run, from JSON text to a record the game can resume.
#include "data/saved_run_rules.h"

#include <algorithm>
#include <bitset>

#include "core/player_hp.h"
#include "data/json_text.h"
#include "platform/log.h"

namespace nightwall {
namespace {

// Turns the stored text of a run into a record that can be resumed, or into none. ReadStoredText
// drives the work: it parses the text, fills a PlayerData, has FindFault reject what cannot be
// used, and only then lets Mend clamp the remaining numbers. The ground and castle checks share
// one bitset of occupied cells, so a cell claimed by one list is refused in the other. Each check
// stops at its first fault and returns it as text, an empty string meaning none. FindMapFault is a
// separate pass, as it needs a board shape that the text does not carry.
constexpr int kCellCount = SavedRunRules::BoardColumns * SavedRunRules::BoardRows;

bool InRange(int value, int min, int max) { return value >= min && value <= max; }

/// Board cell index of a RangeId (x·1000 + y), or −1 when it names no cell of the board.
int CellIndex(int range_id) {
    // Division truncates toward zero, so -1001 would split into x = -1 and y = -1 and pass both
    // upper-bound tests below.
    if (range_id < 0) return -1;
    const int x = range_id / 1000;
    const int y = range_id % 1000;
    if (x >= SavedRunRules::BoardColumns || y >= SavedRunRules::BoardRows) return -1;
    // Column-major, the same layout as BoardShape: 3007 gives x = 3, y = 7 and index 37, and the
    // last cell, 7009, gives 79. A RangeId of 3010 is refused above for y = 10 instead of spilling
    // into column 4.
    return x * SavedRunRules::BoardRows + y;
}

std::string Describe(const char* list, std::size_t index, const std::string& what) {
    return std::string(list) + "[" + std::to_string(index) + "] " + what;
}

// Ground and castle cells share the board: no cell may be named twice by either list.
std::string CheckGround(const std::vector<GroundItemData>& items, std::bitset<kCellCount>& used) {
    for (std::size_t i = 0; i < items.size(); ++i) {
        const GroundItemData& item = items[i];
        const int cell = CellIndex(item.RangeId);
        if (cell < 0) return Describe("ground_item_datas", i, "names no board cell");
        // The test for a negative cell has to come first: bitset::test takes an unsigned position
        // and throws when it is outside the set.
        if (used.test(cell)) return Describe("ground_item_datas", i, "repeats a cell");
        used.set(cell);
        if (!InRange(item.Type, 0, SavedRunRules::ItemTypeCount - 1)) {
            return Describe("ground_item_datas", i, "has an unknown Type");
        }
        if (!InRange(item.Level, 0, SavedRunRules::MaxItemLevel)) {
            return Describe("ground_item_datas", i, "has a Level out of range");
        }
        if (!InRange(item.Status, -1, 1)) {
            return Describe("ground_item_datas", i, "has a Status out of range");
        }
    }
    return {};
}

// Expects `used` to hold the ground cells already, so "repeats a cell" can mean a clash with a
// ground item as well as with an earlier tower.
std::string CheckCastle(const std::vector<CastleShooterData>& towers,
                        std::bitset<kCellCount>& used) {
    for (std::size_t i = 0; i < towers.size(); ++i) {
        const CastleShooterData& tower = towers[i];
        const int cell = CellIndex(tower.RangeId);
        if (cell < 0) return Describe("castle_shooter_datas", i, "names no board cell");
        if (used.test(cell)) return Describe("castle_shooter_datas", i, "repeats a cell");
        used.set(cell);
        if (!InRange(tower.Level, 0, SavedRunRules::MaxCastleLevel)) {
            return Describe("castle_shooter_datas", i, "has a Level out of range");
        }
        // Status picks one of the two castles.
        if (!InRange(tower.Status, 0, 1)) {
            return Describe("castle_shooter_datas", i, "has a Status out of range");
        }
    }
    return {};
}

// Tracks columns in its own bitset, since a line shares its column with ground cells and must only
// be unique among lines. The range test on x guards the bitset access that follows it.
std::string CheckHoles(const std::vector<HoleData>& holes) {
    std::bitset<SavedRunRules::BoardColumns> lines;
    for (std::size_t i = 0; i < holes.size(); ++i) {
        const HoleData& hole = holes[i];
        if (!InRange(hole.x, 0, SavedRunRules::BoardColumns - 1)) {
            return Describe("hit_hole_lst", i, "names no column");
        }
        if (lines.test(static_cast<std::size_t>(hole.x))) {
            return Describe("hit_hole_lst", i, "repeats a column");
        }
        lines.set(static_cast<std::size_t>(hole.x));
        if (!InRange(hole.count, 0, SavedRunRules::MaxHolesPerLine)) {
            return Describe("hit_hole_lst", i, "has a hole count out of range");
        }
    }
    return {};
}

}  // namespace

std::string SavedRunRules::FindFault(const PlayerData& data) {
    // Without cells there is no board to rebuild, without lines no night to play.
    if (!data.ground_item_datas || data.ground_item_datas->empty()) return "no ground items";
    // An absent list and an empty one are refused alike, which also makes the dereferences of both
    // lists further down valid.
    if (!data.hit_hole_lst || data.hit_hole_lst->empty()) return "no lines";
    if (!InRange(data.wave_count, 0, MaxWaveCount)) return "wave_count out of range";
    std::bitset<kCellCount> used;
    std::string fault = CheckGround(*data.ground_item_datas, used);
    // Castle towers are optional: an absent list passes. The check is skipped once the ground has
    // a fault, so the first fault found is the one reported.
    if (fault.empty() && data.castle_shooter_datas) fault = CheckCastle(*data.castle_shooter_datas, used);
    if (fault.empty()) fault = CheckHoles(*data.hit_hole_lst);
    if (!fault.empty()) return fault;
    // The mother dragon comes down one of the run's lines.
    const auto& holes = *data.hit_hole_lst;
    // No separate range test is needed for the mother dragon's column: CheckHoles has already held
    // every x to 0..7, so a match is in range too.
    const bool on_a_line = std::any_of(holes.begin(), holes.end(), [&](const HoleData& h) {
        return h.x == data.next_dragon_mother_line;
    });
    if (!on_a_line) return "next_dragon_mother_line is not one of the lines";
    return {};
}

std::string SavedRunRules::FindMapFault(const PlayerData& data, const BoardShape& shape) {
    // Valid only for a RangeId on the board, as -1 would become a huge index. Both callers
    // therefore test CellIndex first and rely on || to skip this call.
    auto at = [&shape](int range_id) { return shape[static_cast<std::size_t>(CellIndex(range_id))]; };
    if (data.ground_item_datas) {
        const auto& items = *data.ground_item_datas;
        for (std::size_t i = 0; i < items.size(); ++i)
            if (CellIndex(items[i].RangeId) < 0 || at(items[i].RangeId) != Cell::Ground)
                return Describe("ground_item_datas", i, "is not on a ground cell");
    }
    if (data.castle_shooter_datas) {
        const auto& towers = *data.castle_shooter_datas;
        for (std::size_t i = 0; i < towers.size(); ++i)
            if (CellIndex(towers[i].RangeId) < 0 || at(towers[i].RangeId) != Cell::CastleTower)
                return Describe("castle_shooter_datas", i, "is not on a castle tower cell");
    }
    if (data.hit_hole_lst) {
        const auto& holes = *data.hit_hole_lst;
        for (std::size_t i = 0; i < holes.size(); ++i) {
            const int x = holes[i].x;
            // A column outside the board never enters the loop, so it stays false and is reported
            // like a column without ground.
            bool ground = false;
            for (int y = 0; InRange(x, 0, BoardColumns - 1) && y < BoardRows; ++y)
                ground = ground || shape[static_cast<std::size_t>(x * BoardRows + y)] == Cell::Ground;
            if (!ground) return Describe("hit_hole_lst", i, "names a column without ground");
        }
    }
    return {};
}

std::string SavedRunRules::Mend(PlayerData& data) {
    std::string mended;
    // Writes and records a name only when the value really changes, so an empty result means the
    // record was left as it was.
    auto keep = [&mended](auto& member, auto value, const char* name) {
        if (member == value) return;
        member = value;
        mended += mended.empty() ? name : std::string(", ") + name;
    };
    keep(data.step, std::max(0, data.step), "step");
    // Only the upper end is limited, because 0 or less is a meaningful value: the castle had
    // fallen.
    keep(data.hp, std::min(data.hp, PlayerHp::MaxHp), "hp");
    // Must follow the hp line: std::clamp needs its lower bound not above its upper one, which
    // holds only once hp is at most MaxHp. With hp = -3 and hp_back = -5 the lower bound is 0, so
    // hp_back becomes 0.
    keep(data.hp_back, std::clamp(data.hp_back, std::max(0, data.hp), PlayerHp::MaxHp), "hp_back");
    keep(data.spend, std::max(0.0f, data.spend), "spend");
    keep(data.revive_count, std::clamp(data.revive_count, 0, MaxReviveCount), "revive_count");
    return mended;
}

std::optional<PlayerData> SavedRunRules::ReadStoredText(std::string_view text) {
    if (text.empty()) return std::nullopt;
    // Tested before parsing, so an oversized text costs no parse.
    if (text.size() > kJsonMaxTextBytes) {
        platform::Log::Warning("saved run is longer than any the game writes (" + std::to_string(text.size()) +
                               " bytes), starting a fresh run");
        return std::nullopt;
    }
    const std::optional<nlohmann::json> parsed = ParseJsonCapped(text);
    if (!parsed) {
        platform::Log::Warning("saved run is not readable JSON, starting a fresh run");
        return std::nullopt;
    }
    // The null record is what FinishToReset stores after a run ends, so it is an ordinary case and
    // logs nothing.
    if (parsed->is_null()) return std::nullopt;
    PlayerData data;
    std::string fault;
    if (!ReadPlayerData(*parsed, data, fault)) {
        platform::Log::Warning("saved run unreadable (" + fault + "), starting a fresh run");
        return std::nullopt;
    }
    fault = FindFault(data);
    if (!fault.empty()) {
        platform::Log::Warning("saved run unusable (" + fault + "), starting a fresh run");
        return std::nullopt;
    }
    const std::string mended = Mend(data);
    if (!mended.empty()) platform::Log::Warning("saved run had values out of range, brought back: " + mended);
    return data;
}

}  // namespace nightwall
