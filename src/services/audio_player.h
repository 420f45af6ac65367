// The one facade through which the game plays sounds, starts and stops its music and vibrates.
// Every call honours the player's switches, is logged and is kept in a short history (what tests
// and the driver's `sounds` read); when a mixer and a host are connected, the sound plays on the
// mixer and the vibration on the host's haptics.
// History() is a view for tests, rebuilt only when a sound was recorded since the last read.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class AudioMixer;
class Host;
}  // namespace platform

namespace nightwall {

/// The names of the game's sound groups.
namespace VESK::AudioConstants {
inline constexpr const char* AUDIO_CLICK = "click";
inline constexpr const char* AUDIO_COIN_COLLECT = "coin_collect";
inline constexpr const char* AUDIO_POP_SHOW = "pop_show";
inline constexpr const char* AUDIO_POP_HIDE = "pop_hide";
inline constexpr const char* AUDIO_PROP_SHOW = "prop_show";
inline constexpr const char* AUDIO_PROP_GET = "prop_get";
inline constexpr const char* AUDIO_UI_CHEST_DROP = "ui_chest_drop";
inline constexpr const char* AUDIO_UI_CHEST_ITEM_SHOW = "ui_chest_item_show";
inline constexpr const char* AUDIO_WHOOSH = "whoosh";
inline constexpr const char* AUDIO_DROP_WATER = "drop_water";
inline constexpr const char* AUDIO_TNT_BOOM = "tnt_boom";
inline constexpr const char* AUDIO_WARNING = "warning";
inline constexpr const char* AUDIO_GAME_OVER = "game_over";
inline constexpr const char* AUDIO_NIGHT_TO_DAY = "night_to_day";
inline constexpr const char* AUDIO_DAY_TO_NIGHT = "day_to_night";
inline constexpr const char* AUDIO_DRAGON_MOATHER_SHOW = "dragon_moather_show";
inline constexpr const char* AUDIO_DRAGON_MOTHER_FINISH = "dragon_mother_finish";
inline constexpr const char* AUDIO_DRAGON_DIE = "dragon_die";
inline constexpr const char* AUDIO_DRAGON_HIT = "dragon_hit";
inline constexpr const char* AUDIO_CASTLE_REPAIR = "castle_repair";
inline constexpr const char* AUDIO_CASTLE_TOWER_GET = "castle_tower_get";
inline constexpr const char* AUDIO_CHEST_OPEN = "chest_open";
inline constexpr const char* AUDIO_STEP_ADD = "step_add";
inline constexpr const char* AUDIO_MERGE = "merge";
inline constexpr const char* AUDIO_BGM_DAY = "bgm_day";
inline constexpr const char* AUDIO_BGM_NIGHT = "bgm_night";
inline constexpr const char* AUDIO_CANNON_SHOOT = "cannon_shoot";
inline constexpr const char* AUDIO_TOWER_SHOOT = "tower_shoot";
inline constexpr const char* AUDIO_CATAPULT_SHOOT = "catapult_shoot";
/// The bus of the two music groups; the music switch mutes it.
inline constexpr const char* BUS_BGM = "bgm";
}  // namespace VESK::AudioConstants

class AudioPlayer {
public:
    static void PlaySfx(std::string_view name);
    static void PlayMerge(int merge_cnt);
    static void PlayVibrate(int level);
    static void PlayDayBgm();
    static void StopDayBgm();
    static void PlayNightBgm(bool isNormal);
    static void StopNightBgm();

    static void playSfx(std::string_view name) { PlaySfx(name); }
    static void PlayClick() { PlaySfx("click"); }
    static void PlayCoinCollect() { PlaySfx("coin_collect"); }
    static void PlayPopShow() { PlaySfx("pop_show"); }
    static void PlayPopHide() { PlaySfx("pop_hide"); }
    static void PlayPropShow() { PlaySfx("prop_show"); }
    static void PlayPropCollect() { PlaySfx("prop_get"); }
    static void PlayUIChestDrop() { PlaySfx("ui_chest_drop"); }
    static void PlayUIChestFlyItem() { PlaySfx("ui_chest_item_show"); }
    static void PlayWhoosh() { PlaySfx("whoosh"); }
    static void PlayDropWater() { PlaySfx("drop_water"); }
    static void PlayTNTBoom() { PlaySfx("tnt_boom"); }
    static void PlayWarning() { PlaySfx("warning"); }
    static void PlayGameOver() { PlaySfx("game_over"); }
    static void PlayDay() { PlaySfx("night_to_day"); }
    static void PlayNight() { PlaySfx("day_to_night"); }
    static void PlayDragonMotherShow() { PlaySfx("dragon_moather_show"); }
    static void PlayDragonMotherFinish() { PlaySfx("dragon_mother_finish"); }
    static void PlayDragonDie() { PlaySfx("dragon_die"); }
    static void PlayDragonHit() { PlaySfx("dragon_hit"); }
    static void PlayRepair() { PlaySfx("castle_repair"); }
    static void PlayCastleLevelup() { PlaySfx("castle_tower_get"); }
    static void PlayChestOpen() { PlaySfx("chest_open"); }
    static void PlayStepAdd() { PlaySfx("step_add"); }

    /// The player's sound and vibration switches, given by the player's model whenever it loads
    /// or flips them (both on until then). Kept here so that the sound facade reads no model.
    static void SetSwitches(bool sfx_on, bool vibrate_on);
    /// The music switch, given the same way: mutes or unmutes the bus "bgm".
    static void SetMusicOn(bool music_on);
    static bool IsMusicOn();
    static bool IsSFXOn();
    static bool IsVibrateOn();
    /// Flip a switch through the player's model (SoundSwitches) and return the new state;
    /// turning vibration on gives one medium pulse.
    static bool ChangeMusic();
    static bool ChangeSFX();
    static bool ChangeVibrate();

    /// Where sounds and vibrations go from now on (either may be null: recorded only).
    static void Connect(platform::AudioMixer* mixer, platform::Host* host);
    static platform::AudioMixer* Mixer();
    /// Once a frame on the game thread: mixes and queues the sound of the elapsed real time.
    static void Pump(double elapsed_seconds);

    /// Everything recorded after `cursor` (a count of recorded entries), oldest first, and the
    /// cursor moved to now. Entries older than the history's capacity are gone.
    static std::vector<std::string> Since(std::uint64_t& cursor);
    /// How many entries were ever recorded.
    static std::uint64_t RecordedCount();

    /// The most recent sounds, music changes and vibrations, oldest first (bounded).
    static const std::vector<std::string>& History();
    static void ClearHistory();
};

}  // namespace nightwall
