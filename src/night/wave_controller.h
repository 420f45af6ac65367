// The night driver. The dragons, shooters and projectiles come later; until then a night has
// no enemies: it falls, waits the 1.2 s the driver always waits, and is over at once.
#pragma once

#include <vector>

#include "platform/component.h"

namespace nightwall {

namespace VESK {
class TilePoint;
}

class WaveController : public platform::Component {
public:
    void Init(int wave_count, const std::vector<VESK::TilePoint*>& ground_points,
              const std::vector<VESK::TilePoint*>& castle_shoot_points, const std::vector<int>& ground_index_lst);
    void StartWaveAnimInit();
    void StartWaveAnimFinish();
    void StartWave();
    void NextWave() { ++wave_count_; }
    void Recycle();
    void EndWave();
    static bool IsMotherDragonWave(int wave_count);
    int WaveCount() const { return wave_count_; }

protected:
    void Update() override;

private:
    int wave_count_ = 0;
    float wave_start_delay_ = -1.0f;  // counts down to the `wave` state once the enemies are placed
};

}  // namespace nightwall
