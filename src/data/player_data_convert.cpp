// Saving the run: the indexes, the clock and the writes through ApplicationModel.
#include "data/player_data_convert.h"

#include <chrono>
#include <string>

#include "data/application_model.h"
#include "platform/global_random.h"
#include "platform/log.h"

namespace nightwall {
namespace {

// A steady clock does not follow changes of the system time, so play time cannot jump when the
// user sets the clock.
const auto g_process_start = std::chrono::steady_clock::now();

// The function-local static is built on first use, so the slot exists whenever SetClock is first
// called. An empty function in it means that the steady clock is used.
PlayerDataConvert::Clock& ClockSlot() {
    static PlayerDataConvert::Clock clock;
    return clock;
}

// The member pointer picks the list. Returning a reference needs an object that outlives the call,
// hence the static empty vector, one per element type. A reference into the record is good only
// until the record is reset or its owner is destroyed.
template <typename T>
const std::vector<T>& ListOrEmpty(const std::optional<PlayerData>& data,
                                  std::optional<std::vector<T>> PlayerData::*list) {
    static const std::vector<T> empty;
    if (!data || !((*data).*list)) return empty;
    return *((*data).*list);
}

// Maps each entry's key to its position: RangeIds 2001 and 2002 give 2001 → 0 and 2002 → 1. With a
// repeated key the last entry wins. The positions stay valid because the save methods change
// entries in place and never add, remove or reorder them.
template <typename T, typename Key>
void Index(const std::optional<std::vector<T>>& list, Key key,
           std::unordered_map<int, int>& index) {
    index.clear();
    if (!list) return;
    for (std::size_t i = 0; i < list->size(); ++i) {
        index[key((*list)[i])] = static_cast<int>(i);
    }
}

// Must equal the number that GroundItemData::Type holds for a cannon.
constexpr int kCannonType = 2;

}  // namespace

void PlayerDataConvert::SetClock(Clock clock) { ClockSlot() = std::move(clock); }

double PlayerDataConvert::RealtimeSinceStartup() {
    if (ClockSlot()) return ClockSlot()();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - g_process_start).count();
}

std::optional<PlayerData> PlayerDataConvert::LoadLocalData() {
    return ApplicationModel::GetLocalData();
}

// The stored last_save_time was read from another process's clock. Were it kept at 5000 with this
// clock at 3, the first update would add −4997 seconds to the play time.
PlayerDataConvert::PlayerDataConvert(PlayerData record) : data(std::move(record)) {
    data->last_save_time = static_cast<float>(RealtimeSinceStartup());
    BuildIndexes();
    platform::Log::Info("ground_index_lst.Count " + std::to_string(ground_index_lst.size()));
}

// Dereferences `data` without a test, so a record must be present, as it is in the constructor.
void PlayerDataConvert::BuildIndexes() {
    Index(data->ground_item_datas, [](const GroundItemData& d) { return d.RangeId; },
          ground_item_dic);
    Index(data->castle_shooter_datas, [](const CastleShooterData& d) { return d.RangeId; },
          castle_shooter_dic);
    Index(data->hit_hole_lst, [](const HoleData& d) { return d.x; }, hit_hole_dic);
    ground_index_lst.clear();
    if (data->hit_hole_lst) {
        for (const HoleData& hole : *data->hit_hole_lst) ground_index_lst.push_back(hole.x);
    }
}

const std::vector<GroundItemData>& PlayerDataConvert::GetGroundItemDataLst() const {
    return ListOrEmpty(data, &PlayerData::ground_item_datas);
}

const std::vector<CastleShooterData>& PlayerDataConvert::GetCastleShooterDataLst() const {
    return ListOrEmpty(data, &PlayerData::castle_shooter_datas);
}

const std::vector<HoleData>& PlayerDataConvert::GetHoleDataDataLst() const {
    return ListOrEmpty(data, &PlayerData::hit_hole_lst);
}

int PlayerDataConvert::GetRandomGroundItemType() const {
    return platform::GlobalRandom::Range(0, item_type_count);
}

// The upper bound is exclusive, so the pick can index the list directly. With no line it returns
// before drawing, which leaves the global generator where it was.
int PlayerDataConvert::GetRandomEnemyLine() const {
    if (ground_index_lst.empty()) {
        platform::Log::Warning("no enemy line to pick from");
        return -1;
    }
    const int pick = platform::GlobalRandom::Range(0, static_cast<int>(ground_index_lst.size()));
    return ground_index_lst[static_cast<std::size_t>(pick)];
}

void PlayerDataConvert::FreshTimeSpend() {
    if (!data) return;
    // Single precision like the stored members, so a resumed run adds up the same way.
    const float now = static_cast<float>(RealtimeSinceStartup());
    // Adds the time since the last mark, and the next line moves the mark, so no span counts
    // twice. With spend 100, mark 20 and now 25.5, spend becomes 105.5 and the mark 25.5.
    data->spend += now - data->last_save_time;
    data->last_save_time = now;
}

// Updates the record in memory only; nothing is stored here.
float PlayerDataConvert::GetTimeSpend() {
    FreshTimeSpend();
    return data ? data->spend : 0.0f;
}

void PlayerDataConvert::saveLocalData() {
    if (!data) {
        ApplicationModel::SetLocalData(std::nullopt);
        return;
    }
    // Runs before the write so that the stored spend includes the time up to this save.
    FreshTimeSpend();
    ApplicationModel::SetLocalData(data);
}

// The reset must come first: saveLocalData then takes its branch for an absent record. The indexes
// stay as they were built, which is why the save methods test `data` before using them.
void PlayerDataConvert::FinishToReset() {
    data.reset();
    saveLocalData();
}

void PlayerDataConvert::SaveRevive(int revive_count, int hp) {
    if (data) {
        data->revive_count = revive_count;
        data->hp = hp;
    }
    saveLocalData();
}

// Columns the record does not hold are skipped, and columns missing from the map keep their old
// count.
void PlayerDataConvert::SetHoleCounts(const std::map<int, int>& current_hole_dic) {
    if (!data || !data->hit_hole_lst) return;
    for (const auto& [x, count] : current_hole_dic) {
        const auto found = hit_hole_dic.find(x);
        if (found == hit_hole_dic.end()) continue;
        (*data->hit_hole_lst)[static_cast<std::size_t>(found->second)].count = count;
    }
}

void PlayerDataConvert::SaveHp(int hp, int hp_back, const std::map<int, int>& current_hole_dic) {
    if (!data) return;
    data->hp = hp;
    data->hp_back = hp_back;
    SetHoleCounts(current_hole_dic);
}

// Looks up each board cell by RangeId, so the record keeps its own order and length whatever order
// the cells arrive in. The castle's PositionArray is left alone.
void PlayerDataConvert::SaveStepData(int step, std::span<const GroundItemData> ground_lst,
                                     std::span<const CastleShooterData> castle_shooter_lst) {
    if (data) {
        data->step = step;
        if (data->ground_item_datas) {
            auto& items = *data->ground_item_datas;
            for (const GroundItemData& cell : ground_lst) {
                const auto found = ground_item_dic.find(cell.RangeId);
                if (found == ground_item_dic.end()) continue;
                GroundItemData& entry = items[static_cast<std::size_t>(found->second)];
                entry.Type = cell.Type;
                entry.Level = cell.Level;
                // Only a turned cannon has a direction worth keeping.
                entry.Status = cell.Type == kCannonType && cell.Level > 0 ? cell.Status : 0;
            }
        }
        if (data->castle_shooter_datas) {
            auto& towers = *data->castle_shooter_datas;
            for (const CastleShooterData& cell : castle_shooter_lst) {
                const auto found = castle_shooter_dic.find(cell.RangeId);
                if (found == castle_shooter_dic.end()) continue;
                CastleShooterData& entry = towers[static_cast<std::size_t>(found->second)];
                entry.Level = cell.Level;
                // The side comes from the column, not from the Status handed in: 4002 / 1000 is 4,
                // giving 1, while 3007 / 1000 is 3, giving 0.
                entry.Status = cell.RangeId / 1000 > 3 ? 1 : 0;
            }
        }
    }
    // Outside the test on purpose of the ended run: with no record this stores the absent one
    // again.
    saveLocalData();
}

void PlayerDataConvert::SaveWaveData(int next_dragon_mother_line, int wave_count, int hp,
                                     int hp_back, int step,
                                     std::span<const GroundItemData> ground_lst,
                                     std::span<const CastleShooterData> castle_shooter_lst,
                                     const std::map<int, int>& current_hole_dic) {
    // Set before the call below, because that overload ends by storing the record.
    if (data) data->next_dragon_mother_line = next_dragon_mother_line;
    SaveWaveData(wave_count, hp, hp_back, step, ground_lst, castle_shooter_lst, current_hole_dic);
}

void PlayerDataConvert::SaveWaveData(int wave_count, int hp, int hp_back, int step,
                                     std::span<const GroundItemData> ground_lst,
                                     std::span<const CastleShooterData> castle_shooter_lst,
                                     const std::map<int, int>& current_hole_dic) {
    // These members change in memory only; SaveStepData then adds the cells and does the single
    // write.
    if (data) {
        data->wave_count = wave_count;
        data->hp = hp;
        data->hp_back = hp_back;
        SetHoleCounts(current_hole_dic);
    }
    SaveStepData(step, ground_lst, castle_shooter_lst);
}

}  // namespace nightwall
