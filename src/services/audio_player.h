// The one facade through which the game plays sounds, starts and stops its music and vibrates.
// No audio device is wired yet: every call honours the player's switches and is logged and kept
// in a short history, which is what tests read. The window host will play the sounds.
// History() is a view for tests, rebuilt only when a sound was recorded since the last read.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace nightwall {

class AudioPlayer {
public:
    static void PlaySfx(std::string_view name);
    static void PlayMerge(int merge_cnt);
    static void PlayVibrate(int level);
    static void PlayDayBgm();
    static void StopDayBgm();
    static void PlayNightBgm(bool isNormal);
    static void StopNightBgm();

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

    /// The most recent sounds, music changes and vibrations, oldest first (bounded).
    static const std::vector<std::string>& History();
    static void ClearHistory();
};

}  // namespace nightwall
