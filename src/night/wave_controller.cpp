// The night driver until dragons exist: the night falls, 1.2 s pass, and it is over.
#include "night/wave_controller.h"

#include "platform/time.h"
#include "run/game_manager.h"

namespace nightwall {
namespace {
constexpr float kWaveStartDelay = 1.2f;
}

void WaveController::Init(int wave_count, const std::vector<VESK::TilePoint*>&, const std::vector<VESK::TilePoint*>&,
                          const std::vector<int>&) {
    wave_count_ = wave_count;
    wave_start_delay_ = -1.0f;
}

void WaveController::StartWaveAnimInit() {}

void WaveController::StartWaveAnimFinish() { wave_start_delay_ = kWaveStartDelay; }

void WaveController::StartWave() {
    StartWaveAnimInit();
    StartWaveAnimFinish();
}

void WaveController::Recycle() { wave_start_delay_ = -1.0f; }

void WaveController::EndWave() {
    if (GameManager* gm = GameManager::Instance()) gm->EndWaveCycle(nullptr);
}

bool WaveController::IsMotherDragonWave(int wave_count) {
    return wave_count > 0 && wave_count <= 50 && wave_count % 10 == 0;
}

void WaveController::Update() {
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    if (gm->State == GameState::day_to_night && wave_start_delay_ > 0.0f) {
        wave_start_delay_ -= time().deltaTime();
        if (wave_start_delay_ <= 0.0f) gm->State = GameState::wave;
        return;
    }
    if (gm->State == GameState::wave) EndWave();  // no enemies: the night is over at once
}

}  // namespace nightwall
