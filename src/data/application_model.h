// Everything that outlives a run: audio and vibration switches, coins, props, the best wave, the
// number of finished runs, the tutorial flags, the start-tip counters and the saved run. Rule:
// every value is loaded once by Load() before first use and every change is written through to
// the preferences store at once; there is no separate save step. No operation here raises a game
// event: callers raise OnCoinFresh, OnCoinAdd, OnPropNumberAdd and OnPropNumberChange themselves.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "data/json_text.h"
#include "data/player_data.h"
#include "data/prop_catalog.h"
#include "platform/log.h"
#include "platform/prefs_store.h"

namespace nightwall {

class ApplicationModel {
public:
    static constexpr std::string_view Pref_Head = "VESK_";
    static constexpr std::string_view Pref_MusicOn = "VESK_Pref_MusicOn";
    static constexpr std::string_view Pref_SFXOn = "VESK_Pref_SFXOn";
    static constexpr std::string_view Pref_VibrateOn = "VESK_Pref_VibrateOn";
    static constexpr std::string_view Pref_PlayerLevelData = "VESK_Pref_PlayerLevelData";
    static constexpr std::string_view Pref_Coin = "VESK_Pref_Coin";
    static constexpr std::string_view Pref_BestWave = "VESK_Pref_BestWave";
    /// Followed by the prop id in decimal.
    static constexpr std::string_view Pref_Prop = "VESK_Pref_Prop_";
    static constexpr std::string_view Pref_Level = "VESK_Pref_Level";
    static constexpr std::string_view Pref_Tutorial_First = "VESK_Pref_Tutorial_First";
    static constexpr std::string_view Pref_Tutorial_Wall = "VESK_Pref_Tutorial_Wall";
    static constexpr std::string_view Pref_Tutorial_Tower = "VESK_Pref_Tutorial_Tower";
    static constexpr std::string_view Pref_Tutorial_First_Night = "VESK_Pref_Tutorial_First_Night";
    static constexpr std::string_view Pref_Tutorial_First_Day = "VESK_Pref_Tutorial_First_Day";
    static constexpr std::string_view Pref_Tutorial_Tips_Multi_Merge =
        "VESK_Pref_Tutorial_Tips_Multi_Merge";
    static constexpr std::string_view Pref_Tutorial_Tips_High_Level_Chest =
        "VESK_Pref_Tutorial_Tips_High_Level_Chest";
    static constexpr std::string_view Pref_Tutorial_Tips_Repair_Castle =
        "VESK_Pref_Tutorial_Tips_Repair_Castle";
    static constexpr std::string_view Pref_Tutorial_Tips_Drop_Water =
        "VESK_Pref_Tutorial_Tips_Drop_Water";
    static constexpr std::string_view Pref_Tutorial_Tips_Castle_Tower =
        "VESK_Pref_Tutorial_Tips_Castle_Tower";

    static constexpr int TipsCount = 5;
    /// The start tips in list order: a tip's index is its place here.
    static constexpr std::array<std::string_view, TipsCount> tips_name_list{
        Pref_Tutorial_Tips_Multi_Merge, Pref_Tutorial_Tips_High_Level_Chest,
        Pref_Tutorial_Tips_Repair_Castle, Pref_Tutorial_Tips_Drop_Water,
        Pref_Tutorial_Tips_Castle_Tower};
    /// A tip's counters: [times shown, times its lesson was acted out].
    using TipsValue = std::array<int, 2>;

    /// Loads every value from `store` (kept for all later writes), in a fixed order, then picks
    /// the start tip. Called once at start-up; calling it again reloads (tests).
    static void Load(platform::PrefsStore& store);
    /// Stops writing through to the store given to Load (the values stay); for a store that is
    /// about to go away, as in tests. Writes are dropped until the next Load.
    static void Detach() { store = nullptr; }
    /// A quiet moment (nightfall, the menu): the store may do its deferred housekeeping now.
    static void Checkpoint() {
        if (store) store->Checkpoint();
    }

    // Typed store access with a default for a missing key.
    static int GetInt(std::string_view key, int default_value = 0);
    static void SetInt(std::string_view key, int value);
    static float GetFloat(std::string_view key, float default_value = 0.0f);
    static void SetFloat(std::string_view key, float value);
    static std::string GetString(std::string_view key, std::string_view default_value = {});
    static void SetString(std::string_view key, std::string_view value);

    /// The JSON value stored under `pref_name`, or `default_value` when the key is missing, empty,
    /// null, not JSON or not a T. T needs a ReadJsonValue(json, T&) overload.
    template <typename T>
    static T GetValue(std::string_view pref_name, T default_value);
    /// Stores the JSON text of `value`.
    template <typename T>
    static void SetValue(std::string_view pref_name, const T& value);

    static bool IsMusicOn() { return MusicOn == 1; }
    static bool IsSFXOn() { return SFXOn == 1; }
    static bool IsVibrateOn() { return VibrateOn == 1; }
    /// Flip the switch, store it and return the new Is…On.
    static bool ChangeMusic();
    static bool ChangeSFX();
    static bool ChangeVibrate();

    /// The saved run, or none.
    static const std::optional<PlayerData>& GetLocalData() { return CurrentPlayerData; }
    /// Keeps and stores the saved run; none is stored as the JSON null literal.
    static void SetLocalData(const std::optional<PlayerData>& data);

    static int GetCurrentCoin() { return CurrentCoin; }
    /// Adds and stores; returns the new balance (saturating at the int range).
    static int AddCoin(int add);
    static bool CanReduceCoin(int reduce) { return reduce >= 0 && CurrentCoin >= reduce; }
    /// Subtracts and stores when the balance suffices; otherwise changes nothing, returns false.
    static bool ReduceCoin(int reduce);

    static int GetBest() { return BestWave; }
    /// True when `wave_count` is a new best (stored, and reported to analytics).
    static bool SetBest(int wave_count);

    static std::string getPropPrefName(int id);
    /// The count held, or 0 for an unknown id.
    static int GetPropNumber(int id);
    static bool HasProp(int id) { return GetPropNumber(id) > 0; }
    /// Known ids only; the count may go below 0 (callers check HasProp first).
    static void AddProp(int id, int count);
    static void UseProp(int id, int count);

    /// One more finished run: stored, and reported to analytics as the highest level.
    static void MarkLevel();
    static int GetLevel() { return Level; }

    static bool IsTutorialFirstFinished() { return Tutorial_First > 0; }
    static bool IsTutorialWallFinished() { return Tutorial_Wall > 0; }
    static bool IsTutorialTowerFinished() { return Tutorial_Tower > 0; }
    static bool IsTutorialFirstNightFinished() { return Tutorial_First_Night > 0; }
    static bool IsTutorialFirstDayFinished() { return Tutorial_First_Day > 0; }
    static void MarkTutorialFirstFinish();
    static void MarkTutorialWallFinish();
    static void MarkTutorialTowerFinish();
    static void MarkTutorialFirstNightFinish();
    static void MarkTutorialFirstDayFinish();

    /// The tip to show at this run start (counted as shown), or false when none qualifies.
    static bool TryShowTips(int& index);
    static void MarkTipsShow(int index);
    /// Counts the named tip's lesson as acted out, at most twice; an unknown name does nothing.
    static void MarkTipsFinish(std::string_view save_name);
    /// The tip's key, or empty for an index out of range.
    static std::string_view GetTipsName(int index);
    /// The tip's counters, or [0,0] for an index out of range.
    static TipsValue GetTipsValue(int index);
    /// The tip picked for the next run start, or −1.
    static int GetTipsIndex() { return Tutorial_Tips_Index; }

private:
    static void StoreInt(std::string_view key, int value);
    static void BringCountsIntoRange();
    static bool Flip(int& value, std::string_view key);
    static void MarkFlag(int& flag, std::string_view key);
    static void InitTipsIndex();
    static void LogTipsIndex(std::string_view head);

    static inline platform::PrefsStore* store = nullptr;
    static inline int MusicOn = 1;
    static inline int SFXOn = 1;
    static inline int VibrateOn = 1;
    static inline std::optional<PlayerData> CurrentPlayerData;
    static inline int CurrentCoin = 0;
    static inline int BestWave = 0;
    static inline std::array<int, PropCatalog::Count> PropNumberDic{};
    static inline int Level = 0;
    static inline int Tutorial_First = 0;
    static inline int Tutorial_Wall = 0;
    static inline int Tutorial_Tower = 0;
    static inline int Tutorial_First_Night = 0;
    static inline int Tutorial_First_Day = 0;
    static inline std::array<TipsValue, TipsCount> Tutorial_Tips_List{};
    static inline int Tutorial_Tips_Index = -1;
};

template <typename T>
T ApplicationModel::GetValue(std::string_view pref_name, T default_value) {
    const std::string text = GetString(pref_name);
    if (text.empty()) return default_value;
    const std::optional<nlohmann::json> parsed = ParseJsonCapped(text);
    if (parsed && parsed->is_null()) return default_value;
    T value{};
    if (parsed && ReadJsonValue(*parsed, value)) return value;
    platform::Log::Warning("stored value of " + std::string(pref_name) +
                           " is not usable, using the default");
    return default_value;
}

template <typename T>
void ApplicationModel::SetValue(std::string_view pref_name, const T& value) {
    SetString(pref_name, DumpJson(nlohmann::ordered_json(value)));
}

}  // namespace nightwall
