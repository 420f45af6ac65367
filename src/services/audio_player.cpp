// Sound, music and vibration calls, gated by the player's switches and recorded.
#include "services/audio_player.h"

#include <algorithm>

#include "data/application_model.h"
#include "platform/log.h"

namespace nightwall {
namespace {
constexpr std::size_t kHistoryLimit = 64;
std::vector<std::string> g_history;

void Record(std::string entry) {
    if (g_history.size() >= kHistoryLimit) g_history.erase(g_history.begin());
    g_history.push_back(std::move(entry));
}
}  // namespace

void AudioPlayer::PlaySfx(std::string_view name) {
    const bool on = ApplicationModel::IsSFXOn();
    platform::Log::Info(std::string("PlaySFX(") + (on ? "on" : "off") + ")" + std::string(name));
    if (on) Record(std::string(name));
}

void AudioPlayer::PlayMerge(int merge_cnt) {
    if (!ApplicationModel::IsSFXOn()) return;
    const std::string variation = "merge" + std::to_string(std::clamp(merge_cnt, 3, 5));
    platform::Log::Info("play sfx merge variation " + variation);
    Record("merge/" + variation);
}

void AudioPlayer::PlayVibrate(int level) {
    if (!ApplicationModel::IsVibrateOn()) return;
    const char* pattern = level == 0 ? "LightImpact" : level == 1 ? "MediumImpact" : level == 2 ? "HeavyImpact" : "Selection";
    platform::Log::Info(std::string("vibrate with level ") + pattern);
    Record(std::string("vibrate/") + pattern);
}

void AudioPlayer::PlayDayBgm() { Record("bgm_day/play"); }
void AudioPlayer::StopDayBgm() { Record("bgm_day/stop"); }
void AudioPlayer::PlayNightBgm(bool isNormal) { Record(isNormal ? "bgm_night/normal" : "bgm_night/dragon_mother"); }
void AudioPlayer::StopNightBgm() { Record("bgm_night/stop"); }

const std::vector<std::string>& AudioPlayer::History() { return g_history; }
void AudioPlayer::ClearHistory() { g_history.clear(); }

}  // namespace nightwall
