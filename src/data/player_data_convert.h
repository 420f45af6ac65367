// The run's saved record with its indexes, the play-time clock and the save operations.
// Rule: the data layer knows nothing of the board; the run driver hands in the board's cells
// already read off (RangeId, Type, Level, Status) and the castle's holes per column. A save of
// the settled board runs every player cycle, so copying into the record allocates nothing.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <span>
#include <unordered_map>
#include <vector>

#include "data/player_data.h"

namespace nightwall {

class PlayerDataConvert {
public:
    /// Seconds of real time since the app started.
    using Clock = std::function<double()>;

    /// Replaces the clock (the headless driver feeds its scene's real time); an empty clock
    /// restores the process's steady clock.
    static void SetClock(Clock clock);
    /// The clock's reading now.
    static double RealtimeSinceStartup();

    /// The saved record from the preferences (ApplicationModel::GetLocalData()), or none.
    static std::optional<PlayerData> LoadLocalData();

    /// Keeps `data`, restarts its clock at now (time between sessions is never counted) and
    /// builds the indexes; a missing list leaves its index empty.
    explicit PlayerDataConvert(PlayerData data);

    bool HasData() const { return data.has_value(); }
    /// The record, none after FinishToReset.
    const std::optional<PlayerData>& Data() const { return data; }

    // The record's members; 0 once the run has ended.
    int Step() const { return data ? data->step : 0; }
    int Hp() const { return data ? data->hp : 0; }
    int HpBack() const { return data ? data->hp_back : 0; }
    int WaveCount() const { return data ? data->wave_count : 0; }
    int ReviveCount() const { return data ? data->revive_count : 0; }
    /// The number of enemy lines.
    int GroundLineCount() const { return static_cast<int>(ground_index_lst.size()); }

    // The record's lists themselves (empty when absent or after the run has ended).
    const std::vector<GroundItemData>& GetGroundItemDataLst() const;
    const std::vector<CastleShooterData>& GetCastleShooterDataLst() const;
    const std::vector<HoleData>& GetHoleDataDataLst() const;
    /// The columns dragons can come down, in the order of the hole list.
    const std::vector<int>& GetGroundIndexLst() const { return ground_index_lst; }

    /// The type of an item that drops into the board: uniform in [0, item_type_count), drawn
    /// from the engine's global generator.
    int GetRandomGroundItemType() const;
    /// A uniform pick among the lines, from the global generator; −1 when the run has no line.
    int GetRandomEnemyLine() const;
    int GetNextDragonMotherLine() const { return data ? data->next_dragon_mother_line : 0; }

    /// Brings the play time up to now and returns it.
    float GetTimeSpend();
    /// Forgets the record and stores the null record.
    void FinishToReset();
    /// Sets both members and stores the record.
    void SaveRevive(int revive_count, int hp);
    /// Sets health and the hole count of every column in `current_hole_dic` (column → open
    /// holes); kept in memory until the next write.
    void SaveHp(int hp, int hp_back, const std::map<int, int>& current_hole_dic);
    /// Copies moves, every cell's item and every castle tower's level, then stores the record.
    /// Cells whose RangeId the record does not hold are ignored.
    void SaveStepData(int step, std::span<const GroundItemData> ground_lst,
                      std::span<const CastleShooterData> castle_shooter_lst);
    /// After a mother-dragon night: also stores the next mother dragon's column.
    void SaveWaveData(int next_dragon_mother_line, int wave_count, int hp, int hp_back, int step,
                      std::span<const GroundItemData> ground_lst,
                      std::span<const CastleShooterData> castle_shooter_lst,
                      const std::map<int, int>& current_hole_dic);
    void SaveWaveData(int wave_count, int hp, int hp_back, int step,
                      std::span<const GroundItemData> ground_lst,
                      std::span<const CastleShooterData> castle_shooter_lst,
                      const std::map<int, int>& current_hole_dic);

private:
    void BuildIndexes();
    void FreshTimeSpend();
    void SetHoleCounts(const std::map<int, int>& current_hole_dic);
    void saveLocalData();

    std::optional<PlayerData> data;
    std::unordered_map<int, int> ground_item_dic;     // RangeId → index in ground_item_datas
    std::unordered_map<int, int> castle_shooter_dic;  // RangeId → index in castle_shooter_datas
    std::unordered_map<int, int> hit_hole_dic;        // column → index in hit_hole_lst
    std::vector<int> ground_index_lst;
    int item_type_count = 5;  // TileGroundItemType values
};

}  // namespace nightwall
