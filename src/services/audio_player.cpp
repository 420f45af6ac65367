// Sound, music and vibration calls, gated by the player's switches and recorded. Rule: playing a
// sound allocates nothing (shots play sounds every frame at night): the history is a ring of fixed
// entries, and log lines are built only while the log is on.
#include "services/audio_player.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "data/application_model.h"
#include "platform/log.h"

namespace nightwall {
namespace {

constexpr std::size_t kHistoryLimit = 64;
constexpr std::size_t kEntryLength = 40;

struct History {
    std::array<std::array<char, kEntryLength>, kHistoryLimit> ring{};
    std::size_t head = 0;   // oldest entry
    std::size_t count = 0;
    bool dirty = false;
    std::vector<std::string> view;  // rebuilt for readers only when something changed
};

History& TheHistory() {
    static History history;
    return history;
}

void Record(std::string_view first, std::string_view second = {}) {
    History& h = TheHistory();
    const std::size_t slot = (h.head + h.count) % kHistoryLimit;
    if (h.count == kHistoryLimit) {
        h.head = (h.head + 1) % kHistoryLimit;
    } else {
        ++h.count;
    }
    char* out = h.ring[slot].data();
    const std::size_t a = std::min(first.size(), kEntryLength - 1);
    if (a) std::memcpy(out, first.data(), a);  // an empty view may hold no pointer at all
    const std::size_t b = std::min(second.size(), kEntryLength - 1 - a);
    if (b) std::memcpy(out + a, second.data(), b);
    out[a + b] = '\0';
    h.dirty = true;
}

}  // namespace

void AudioPlayer::PlaySfx(std::string_view name) {
    const bool on = ApplicationModel::IsSFXOn();
    if (platform::Log::Enabled())
        platform::Log::Info(std::string("PlaySFX(") + (on ? "on" : "off") + ")" + std::string(name));
    if (on) Record(name);
}

void AudioPlayer::PlayMerge(int merge_cnt) {
    if (!ApplicationModel::IsSFXOn()) return;
    static constexpr std::array<std::string_view, 3> kVariations = {"merge3", "merge4", "merge5"};
    const std::string_view variation = kVariations[static_cast<std::size_t>(std::clamp(merge_cnt, 3, 5) - 3)];
    if (platform::Log::Enabled()) platform::Log::Info("play sfx merge variation " + std::string(variation));
    Record("merge/", variation);
}

void AudioPlayer::PlayVibrate(int level) {
    if (!ApplicationModel::IsVibrateOn()) return;
    const char* pattern = level == 0 ? "LightImpact" : level == 1 ? "MediumImpact" : level == 2 ? "HeavyImpact" : "Selection";
    if (platform::Log::Enabled()) platform::Log::Info(std::string("vibrate with level ") + pattern);
    Record("vibrate/", pattern);
}

void AudioPlayer::PlayDayBgm() { Record("bgm_day/play"); }
void AudioPlayer::StopDayBgm() { Record("bgm_day/stop"); }
void AudioPlayer::PlayNightBgm(bool isNormal) { Record(isNormal ? "bgm_night/normal" : "bgm_night/dragon_mother"); }
void AudioPlayer::StopNightBgm() { Record("bgm_night/stop"); }

const std::vector<std::string>& AudioPlayer::History() {
    auto& h = TheHistory();
    if (h.dirty) {
        h.view.clear();
        for (std::size_t i = 0; i < h.count; ++i) h.view.emplace_back(h.ring[(h.head + i) % kHistoryLimit].data());
        h.dirty = false;
    }
    return h.view;
}

void AudioPlayer::ClearHistory() {
    auto& h = TheHistory();
    h.head = h.count = 0;
    h.dirty = true;
}

}  // namespace nightwall
