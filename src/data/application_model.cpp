// Loading and writing through the player's progress, and the choice of the start tip.
#include "data/application_model.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "data/saved_run_rules.h"
#include "services/audio_player.h"
#include "services/sound_switches.h"
#include "services/event_logger.h"

namespace nightwall {
namespace {

// Callers do their sum in 64 bits and pass it here, so a value at 2147483647 that gains 1 stays at
// 2147483647; the same sum in int would overflow, which is undefined behaviour.
int Saturate(std::int64_t value) {
    return static_cast<int>(std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(),
                                                      std::numeric_limits<int>::max()));
}

// `value` is null when no tip is picked: the head "init tips index " with index -1 then gives
// "init tips index -1...". With index 2 and counters [1,0] it gives "init tips index 2 value
// (1,0)".
std::string TipsLine(std::string_view head, int index, const ApplicationModel::TipsValue* value) {
    std::string line(head);
    line += std::to_string(index);
    if (value == nullptr) return line + "...";
    return line + " value (" + std::to_string((*value)[0]) + "," + std::to_string((*value)[1]) +
           ")";
}

// Must pass before an index is cast to std::size_t: the -1 that stands for "no tip" would turn
// into a huge array index.
bool ValidTipIndex(int index) { return index >= 0 && index < ApplicationModel::TipsCount; }

// The sound facade flips the switches through the model, so each flip is written through.
class ModelSoundSwitches final : public SoundSwitches {
public:
    ModelSoundSwitches() { Plug(this); }
    bool FlipMusic() override { return ApplicationModel::ChangeMusic(); }
    bool FlipSFX() override { return ApplicationModel::ChangeSFX(); }
    bool FlipVibrate() override { return ApplicationModel::ChangeVibrate(); }
};

}  // namespace

void ApplicationModel::Load(platform::PrefsStore& prefs) {
    // Comes first because the getters below read through this pointer and would return their
    // defaults while it is null.
    store = &prefs;
    MusicOn = GetInt(Pref_MusicOn, 1);
    SFXOn = GetInt(Pref_SFXOn, 1);
    VibrateOn = GetInt(Pref_VibrateOn, 1);
    // Waits until both switches are read, since they are handed over together. The audio side is
    // told here and in the Change methods.
    AudioPlayer::SetSwitches(IsSFXOn(), IsVibrateOn());
    AudioPlayer::SetMusicOn(IsMusicOn());
    // Built on the first Load() only, so a reload does not plug in a second object, and it lives
    // until the program ends.
    static ModelSoundSwitches sound_switches;
    CurrentPlayerData = SavedRunRules::ReadStoredText(GetString(Pref_PlayerLevelData));
    CurrentCoin = GetInt(Pref_Coin, 0);
    BestWave = GetInt(Pref_BestWave, 0);
    for (const PropInfo& prop : PropCatalog::Props) {
        // The prop id is used directly as the array index, here and in the prop methods, so
        // catalogue ids must stay within 0 to PropCatalog::Count - 1.
        PropNumberDic[static_cast<std::size_t>(prop.id)] = GetInt(getPropPrefName(prop.id), 0);
    }
    Level = GetInt(Pref_Level, 0);
    // Works on the members, not on the store, so it has to follow the reads of coins, best wave,
    // props and level; run earlier, its result would be overwritten by them.
    BringCountsIntoRange();
    Tutorial_First = GetInt(Pref_Tutorial_First, 0);
    Tutorial_Wall = GetInt(Pref_Tutorial_Wall, 0);
    Tutorial_Tower = GetInt(Pref_Tutorial_Tower, 0);
    Tutorial_First_Night = GetInt(Pref_Tutorial_First_Night, 0);
    Tutorial_First_Day = GetInt(Pref_Tutorial_First_Day, 0);
    for (std::size_t i = 0; i < tips_name_list.size(); ++i) {
        // A tip whose stored text is missing or unusable starts again at [0,0], which makes it
        // eligible to be shown.
        Tutorial_Tips_List[i] = GetValue<TipsValue>(tips_name_list[i], TipsValue{0, 0});
    }
    // Needs the whole list of counters loaded, because it compares the tips with each other.
    InitTipsIndex();
    LogTipsIndex("init tips index ");
    platform::Log::Info("ApplicationModel load");
}

int ApplicationModel::GetInt(std::string_view key, int default_value) {
    return store != nullptr ? store->GetInt(key, default_value) : default_value;
}

void ApplicationModel::SetInt(std::string_view key, int value) {
    if (store != nullptr) store->SetInt(key, value);
}

float ApplicationModel::GetFloat(std::string_view key, float default_value) {
    return store != nullptr ? store->GetFloat(key, default_value) : default_value;
}

void ApplicationModel::SetFloat(std::string_view key, float value) {
    if (store != nullptr) store->SetFloat(key, value);
}

std::string ApplicationModel::GetString(std::string_view key, std::string_view default_value) {
    return store != nullptr ? store->GetString(key, default_value) : std::string(default_value);
}

void ApplicationModel::SetString(std::string_view key, std::string_view value) {
    if (store != nullptr) store->SetString(key, value);
}

// Coins, props, the best wave and the runs played never go below zero in play; an edited store
// gets them back at zero (in memory, stored again with the next change), with one warning.
void ApplicationModel::BringCountsIntoRange() {
    std::string mended;
    auto mend = [&mended](int& value, std::string_view key) {
        if (value >= 0) return;
        value = 0;
        mended += (mended.empty() ? "" : ", ") + std::string(key);
    };
    // The pairs hold pointers so that `mend` changes the members themselves; pairs of plain ints
    // would only mend copies.
    for (auto [value, key] : {std::pair{&CurrentCoin, Pref_Coin}, std::pair{&BestWave, Pref_BestWave},
                              std::pair{&Level, Pref_Level}})
        mend(*value, key);
    for (const PropInfo& prop : PropCatalog::Props)
        mend(PropNumberDic[static_cast<std::size_t>(prop.id)], getPropPrefName(prop.id));
    if (!mended.empty()) platform::Log::Warning("stored counts below zero, read as zero: " + mended);
}

void ApplicationModel::StoreInt(std::string_view key, int value) { SetInt(key, value); }

bool ApplicationModel::Flip(int& value, std::string_view key) {
    // 1 becomes 2 % 2 = 0 and 0 becomes 1. The 64-bit sum lets even a stored 2147483647 go through
    // without overflow: 2147483648 % 2 = 0.
    value = static_cast<int>((std::int64_t{value} + 1) % 2);
    StoreInt(key, value);
    return value == 1;
}

bool ApplicationModel::ChangeMusic() {
    const bool on = Flip(MusicOn, Pref_MusicOn);
    AudioPlayer::SetMusicOn(on);
    return on;
}
bool ApplicationModel::ChangeSFX() {
    const bool on = Flip(SFXOn, Pref_SFXOn);
    // Runs after Flip(), so IsSFXOn() already gives the new state; the vibration switch is passed
    // along unchanged.
    AudioPlayer::SetSwitches(IsSFXOn(), IsVibrateOn());
    return on;
}

bool ApplicationModel::ChangeVibrate() {
    const bool on = Flip(VibrateOn, Pref_VibrateOn);
    AudioPlayer::SetSwitches(IsSFXOn(), IsVibrateOn());
    return on;
}

void ApplicationModel::SetLocalData(const std::optional<PlayerData>& data) {
    CurrentPlayerData = data;
    if (data) {
        static std::string text;  // reused: the run is saved every player cycle
        // The writer clears the buffer first, so nothing of the previous run stays in it. One
        // buffer serves all calls, so two threads must not be in here at once.
        WritePlayerDataJson(*data, text);
        SetString(Pref_PlayerLevelData, text);
    } else {
        SetString(Pref_PlayerLevelData, "null");
    }
}

int ApplicationModel::AddCoin(int add) {
    // A negative `add` is accepted and is not held at zero: 10 coins and an add of -15 give -5.
    // ReduceCoin() is the call that checks the balance.
    CurrentCoin = Saturate(std::int64_t{CurrentCoin} + add);
    StoreInt(Pref_Coin, CurrentCoin);
    return CurrentCoin;
}

bool ApplicationModel::ReduceCoin(int reduce) {
    // Also refuses a negative `reduce`, which would otherwise add coins. Past this check 0 <=
    // reduce <= CurrentCoin holds, so the subtraction needs no Saturate().
    if (!CanReduceCoin(reduce)) return false;
    CurrentCoin -= reduce;
    StoreInt(Pref_Coin, CurrentCoin);
    return true;
}

bool ApplicationModel::SetBest(int wave_count) {
    // Equalling the record is not a new best: with a best of 7, another 7 returns false and
    // nothing is stored or reported.
    if (BestWave >= wave_count) return false;
    BestWave = wave_count;
    StoreInt(Pref_BestWave, BestWave);
    EventLogger::SetBestDay(BestWave);
    return true;
}

std::string ApplicationModel::getPropPrefName(int id) {
    return std::string(Pref_Prop) + std::to_string(id);
}

int ApplicationModel::GetPropNumber(int id) {
    return PropCatalog::IsKnown(id) ? PropNumberDic[static_cast<std::size_t>(id)] : 0;
}

void ApplicationModel::AddProp(int id, int count) {
    if (!PropCatalog::IsKnown(id)) return;
    int& held = PropNumberDic[static_cast<std::size_t>(id)];
    // `held` refers to the array slot, so the new count is in memory before it is written through.
    held = Saturate(std::int64_t{held} + count);
    StoreInt(getPropPrefName(id), held);
}

void ApplicationModel::UseProp(int id, int count) {
    if (!PropCatalog::IsKnown(id)) return;
    int& held = PropNumberDic[static_cast<std::size_t>(id)];
    // Using 1 of 0 leaves -1 and stores it; BringCountsIntoRange() lifts it to 0 at the next
    // Load().
    held = Saturate(std::int64_t{held} - count);
    StoreInt(getPropPrefName(id), held);
}

void ApplicationModel::MarkLevel() {
    Level = Saturate(std::int64_t{Level} + 1);
    StoreInt(Pref_Level, Level);
    EventLogger::SetMaxLevel(Level);
}

void ApplicationModel::MarkFlag(int& flag, std::string_view key) {
    flag = 1;
    StoreInt(key, flag);
}

void ApplicationModel::MarkTutorialFirstFinish() { MarkFlag(Tutorial_First, Pref_Tutorial_First); }
void ApplicationModel::MarkTutorialWallFinish() { MarkFlag(Tutorial_Wall, Pref_Tutorial_Wall); }
void ApplicationModel::MarkTutorialTowerFinish() { MarkFlag(Tutorial_Tower, Pref_Tutorial_Tower); }
void ApplicationModel::MarkTutorialFirstNightFinish() {
    MarkFlag(Tutorial_First_Night, Pref_Tutorial_First_Night);
}
void ApplicationModel::MarkTutorialFirstDayFinish() {
    MarkFlag(Tutorial_First_Day, Pref_Tutorial_First_Day);
}

bool ApplicationModel::TryShowTips(int& index) {
    // Copied out before MarkTipsShow(), which picks the next tip and so moves Tutorial_Tips_Index.
    // With all counters at zero the caller gets 0, while the index already stands at 1 afterwards.
    index = Tutorial_Tips_Index;
    if (index == -1) return false;
    MarkTipsShow(index);
    return true;
}

void ApplicationModel::MarkTipsShow(int index) {
    if (!ValidTipIndex(index)) return;
    TipsValue& value = Tutorial_Tips_List[static_cast<std::size_t>(index)];
    value[0] = Saturate(std::int64_t{value[0]} + 1);
    SetValue(tips_name_list[static_cast<std::size_t>(index)], value);
    // The counter just changed may alter which tip has the fewest shows, so the pick is made anew
    // here and in MarkTipsFinish().
    InitTipsIndex();
    LogTipsIndex("mark tips show index ");
}

void ApplicationModel::MarkTipsFinish(std::string_view save_name) {
    const auto found = std::find(tips_name_list.begin(), tips_name_list.end(), save_name);
    if (found == tips_name_list.end()) return;
    const auto index = static_cast<std::size_t>(found - tips_name_list.begin());
    TipsValue& value = Tutorial_Tips_List[index];
    // Reaching 2 is what takes a tip out of the choice in InitTipsIndex(); later calls return
    // before any write or new pick.
    if (value[1] > 1) return;
    value[1] += 1;
    SetValue(tips_name_list[index], value);
    InitTipsIndex();
    LogTipsIndex("mark tips finish index ");
}

std::string_view ApplicationModel::GetTipsName(int index) {
    return ValidTipIndex(index) ? tips_name_list[static_cast<std::size_t>(index)]
                                : std::string_view{};
}

ApplicationModel::TipsValue ApplicationModel::GetTipsValue(int index) {
    return ValidTipIndex(index) ? Tutorial_Tips_List[static_cast<std::size_t>(index)]
                                : TipsValue{0, 0};
}

void ApplicationModel::InitTipsIndex() {
    Tutorial_Tips_Index = -1;
    // Picks the least shown tip whose lesson count is at most 1. Starting at 3 with a strict
    // comparison rules out tips shown three times and gives ties to the lowest index. With shows
    // 2, 1, 1, 3, 0 and the last tip's lesson at 2, tip 0 is taken, then tip 1 replaces it, and 1
    // stays.
    int best = 3;
    for (int i = 0; i < TipsCount; ++i) {
        const TipsValue& value = Tutorial_Tips_List[static_cast<std::size_t>(i)];
        // The "Show Cnt" figure is the lowest count found before this tip, not the tip's own
        // count, which follows as tips_value[0].
        platform::Log::Info("Index " + std::to_string(i) + " Show Cnt " + std::to_string(best) +
                            " tips_value[0] " + std::to_string(value[0]) + " tips_value[1] " +
                            std::to_string(value[1]));
        if (value[1] <= 1 && value[0] < best) {
            Tutorial_Tips_Index = i;
            best = value[0];
        }
    }
}

void ApplicationModel::LogTipsIndex(std::string_view head) {
    const TipsValue* value = ValidTipIndex(Tutorial_Tips_Index)
                                 ? &Tutorial_Tips_List[static_cast<std::size_t>(Tutorial_Tips_Index)]
                                 : nullptr;
    platform::Log::Info(TipsLine(head, Tutorial_Tips_Index, value));
}

}  // namespace nightwall
