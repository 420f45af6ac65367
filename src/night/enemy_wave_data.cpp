// The wave formulas and the placement of a night's formation below the board.
#include "night/enemy_wave_data.h"

#include <algorithm>
#include <cmath>

#include "board/tile_position_calculator.h"
#include "board/tile_range.h"
#include "core/event_manager.h"
#include "night/castle_repair_controller.h"
#include "night/enemy_base.h"
#include "night/enemy_line_map.h"
#include "night/i_night_driver.h"
#include "platform/global_random.h"
#include "platform/log.h"
#include "services/audio_player.h"

namespace nightwall {

// Turns a wave number into a night's dragons in two steps: Init fixes their kind, count, health,
// speed and spacing, and GenerateWaveEnemyDic then places them into the line map. Init must run
// first, because placing reads the count, start position, line list and dragon source it stores.
// Each dragon gets a line from the run driver, or from the global random source when none is
// plugged in, and starts a little below the one before it. KindOf and CountOf depend on the wave
// alone, and the dragon pool sizes its prewarming from them too.
void EnemyWaveData::Init(int wave_count_, float tile_size_, const std::vector<int>* lines,
                         RequestEnemyFunc request) {
    wave_count = std::max(1, wave_count_);
    tile_size = tile_size_;
    ground_x_index_lst = lines;
    request_enemy_func = std::move(request);
    Compose();
    start_pos = TilePositionCalculator::ConverRangeToPosition(0, kStartRow, tile_size);
    if (enemy_type == EnemyType::MotherDragon) {
        EventManager::OnDragonMotherShow();
        AudioPlayer::PlayDragonMotherShow();
    }
}

// Each line of the table is the design's formula, evaluated left to right in floats.
void EnemyWaveData::Compose() {
    const int w = wave_count;
    const float wf = static_cast<float>(w);
    const float t = tile_size;
    enemy_type = KindOf(w);
    count = CountOf(w);
    // Tested before the multiple-of-ten case so that waves 60, 70 and so on stay two-headed, in
    // step with KindOf.
    if (w > kLastMotherWave) {
        hp = 12;
        speed = (1.0f + 0.01f * wf) * 0.7f * 1.25f * t;
    } else if (w % 10 != 0) {
        hp = 6;
        speed = (1.0f + 0.013f * wf) * 0.7f * 1.25f * t;
    } else if (w < kLastMotherWave) {
        hp = 11 * w - 13;
        speed = (1.0f + 0.01f * wf) * 0.6f * 1.25f * t;
    } else {
        // The last mother breaks from the earlier formula: at wave 50 she has 636 health instead
        // of 537, and flies 1.3 times as fast.
        hp = 11 * w + 86;
        speed = (1.0f + 0.01f * wf) * 0.6f * 1.25f * 1.3f * t;
    }
    // However many dragons the night holds, the formation is unit_height rows deep.
    unit_height = wf / 14.0f + 1.0f;
    // CountOf gives at least 1 for every wave, so this never divides by zero. Wave 7 has 20
    // dragons over 1.5 rows, 0.075 rows apart.
    each_unit_height = unit_height / static_cast<float>(count);
}

EnemyType EnemyWaveData::KindOf(int w) {
    w = std::max(1, w);
    if (w > kLastMotherWave) return EnemyType::TwoHead;
    return w % 10 != 0 ? EnemyType::Normal : EnemyType::MotherDragon;
}

// Two-headed counts round down and ordinary ones round up: wave 51 gives 55.4, so 55, and wave 1
// gives 3.6, so 4.
int EnemyWaveData::CountOf(int w) {
    w = std::max(1, w);
    const float wf = static_cast<float>(w);
    switch (KindOf(w)) {
        case EnemyType::TwoHead: return static_cast<int>(std::floor((13.0f * wf - 650.0f) + 42.4f));
        case EnemyType::Normal: return static_cast<int>(std::ceil(2.6f * wf + 1.0f));
        case EnemyType::MotherDragon: return 1;
    }
    return 0;
}

float EnemyWaveData::GetNormalUnitSpeed(int w) {
    return (1.0f + 0.013f * static_cast<float>(w)) * 0.7f * 1.25f;
}

void EnemyWaveData::GenerateWaveEnemyDic(EnemyLineMap& dic, std::size_t room) {
    static const std::vector<int> no_lines;
    // Each list has room for the whole count because the draws may send every dragon up the same
    // line.
    dic.Reset(ground_x_index_lst ? *ground_x_index_lst : no_lines,
              std::max(room, static_cast<std::size_t>(count)));
    if (dic.LineCount() == 0) {
        platform::Log::Error("wave " + std::to_string(wave_count) + " has no line to fly up");
        return;
    }
    int missing = 0;
    for (int i = 0; i < count; ++i)
        if (!PlaceOne(dic, i)) ++missing;
    if (missing > 0)
        platform::Log::Error(std::to_string(missing) + " dragons of kind " + std::to_string(static_cast<int>(enemy_type)) +
                             " missing from the pool");
}

int EnemyWaveData::DrawLine() const {
    const INightDriver* gm = INightDriver::Get();
    if (enemy_type == EnemyType::MotherDragon && gm) return gm->GetCurrentWaveDragonMotherLine(wave_count);
    if (gm) return gm->GetRandomEnemyLine();
    // Reached only after GenerateWaveEnemyDic has found at least one line, so the list is neither
    // null nor empty here.
    const auto& lines = *ground_x_index_lst;
    return lines[static_cast<std::size_t>(platform::GlobalRandom::Range(0, static_cast<int>(lines.size())))];
}

bool EnemyWaveData::PlaceOne(EnemyLineMap& dic, int i) {
    int line = DrawLine();
    if (!dic.IsLine(line)) {
        // The saved run is checked on load, so this is a record changed behind the game's back:
        // the dragon flies up the first line rather than nowhere.
        platform::Log::Warning("enemy line " + std::to_string(line) + " is not a line");
        line = dic.LineAt(0);
    }
    const float bias = platform::GlobalRandom::Range(-unit_bias, unit_bias);
    const float fi = static_cast<float>(i);
    // Rounds the depth to the nearest row: in wave 7 dragon 10 starts 0.75 rows down, which gives
    // 1 and so board row 11.
    const int row = static_cast<int>(std::floor(each_unit_height * fi + 0.5f));
    const float lf = static_cast<float>(line);
    const platform::Vec2 position = start_pos + platform::Vec2{lf + bias, -each_unit_height * fi} * tile_size;
    // Centred on the line without the bias, so a dragon shifted by up to 0.05 tiles still starts
    // inside its range.
    const EnemyBase::XRange x_range{start_pos.x + (lf + unit_range_x.first) * tile_size,
                                    start_pos.x + (lf + unit_range_x.second) * tile_size};
    EnemyBase* enemy = request_enemy_func ? request_enemy_func(enemy_type) : nullptr;
    if (!enemy) return false;
    const float y_range = CastleRepairController::GetRandomEnemyHitY(tile_size);
    enemy->Init(x_range, y_range, speed, position, hp);
    enemy->SetSortingOrder(kDragonOrder + i);
    // Find cannot return null here, since a line that failed the check above was replaced by the
    // map's first one.
    dic.Find(line)->emplace_back(VESK::TileRange(line, row + kStartRow), enemy);
    return true;
}

}  // namespace nightwall
