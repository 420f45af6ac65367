// Sound, music and vibration calls, gated by the player's switches, recorded, and sent to the
// mixer and the host's haptics when connected. Rule: playing a sound allocates nothing (shots play
// sounds every frame at night): the history is a ring of fixed entries, the mixer's voices are a
// fixed array, and log lines are built only while the log is on.
#include "services/audio_player.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "platform/audio_mixer.h"
#include "platform/host.h"
#include "platform/log.h"
#include "services/sound_switches.h"

namespace nightwall {
namespace {

// Sends each sound, music change or vibration down one path: an entry in the ring, a step of the
// running count, then the mixer or host if one is connected. Effects and vibrations are dropped
// before that path when their switch is off, while the music switch acts by muting a bus.
// Switches, connections and the count share one static state, and the ring is kept apart from it.
// Readers use either Since, which follows the count with a cursor, or History, which copies the
// ring into a cached list.
constexpr std::size_t kHistoryLimit = 1024;  // enough for a whole night between two looks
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

// Writes the two parts as one entry, cut to 39 characters and a closing zero. The first part has
// priority: "merge/" takes 6 and leaves 33 for the second.
void Record(std::string_view first, std::string_view second = {}) {
    History& h = TheHistory();
    // The slot is worked out before head moves. With head 0 and 1024 entries it is slot 0, the
    // oldest, which is overwritten while head steps on to 1.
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
    // Readers build strings from the bare pointer, so the zero must be there; it also hides the
    // tail of a longer entry that used the slot before.
    out[a + b] = '\0';
    h.dirty = true;
}

struct State {
    bool sfx_on = true;
    bool vibrate_on = true;
    bool music_on = true;
    // Neither pointer is owned: both must stay valid until Connect replaces them.
    platform::AudioMixer* mixer = nullptr;
    platform::Host* host = nullptr;
    std::uint64_t recorded = 0;
};

State& TheState() {
    static State state;
    return state;
}

// Goes with every Record call. Since takes the newest entries by this count, so recording without
// counting would make it return the wrong ones.
void Count() { ++TheState().recorded; }

}  // namespace

void AudioPlayer::SetSwitches(bool sfx_on, bool vibrate_on) {
    TheState().sfx_on = sfx_on;
    TheState().vibrate_on = vibrate_on;
}

// The choice is stored even without a mixer; Connect applies it when one arrives.
void AudioPlayer::SetMusicOn(bool music_on) {
    State& st = TheState();
    st.music_on = music_on;
    if (st.mixer) st.mixer->SetBusMuted(VESK::AudioConstants::BUS_BGM, !music_on);
}

bool AudioPlayer::IsMusicOn() { return TheState().music_on; }
bool AudioPlayer::IsSFXOn() { return TheState().sfx_on; }
bool AudioPlayer::IsVibrateOn() { return TheState().vibrate_on; }

bool AudioPlayer::ChangeMusic() {
    // The model writes the switch through and hands it back with SetMusicOn (bus muted or not).
    if (SoundSwitches* s = SoundSwitches::Get()) return s->FlipMusic();
    SetMusicOn(!IsMusicOn());
    return IsMusicOn();
}

bool AudioPlayer::ChangeSFX() {
    // With a model registered, the model does the flip and its answer is returned; the lines below
    // serve when there is none.
    if (SoundSwitches* s = SoundSwitches::Get()) return s->FlipSFX();
    SetSwitches(!IsSFXOn(), IsVibrateOn());
    return IsSFXOn();
}

bool AudioPlayer::ChangeVibrate() {
    bool on = false;
    if (SoundSwitches* s = SoundSwitches::Get()) {
        on = s->FlipVibrate();
    } else {
        SetSwitches(IsSFXOn(), !IsVibrateOn());
        on = IsVibrateOn();
    }
    // Runs after the flip, so the new state decides: switched on it gives the pulse, switched off
    // PlayVibrate returns at once.
    PlayVibrate(1);
    return on;
}

void AudioPlayer::Connect(platform::AudioMixer* mixer, platform::Host* host) {
    State& st = TheState();
    st.mixer = mixer;
    st.host = host;
    // A new mixer has not heard of the switch yet, so the stored state is passed on here.
    if (mixer) mixer->SetBusMuted(VESK::AudioConstants::BUS_BGM, !st.music_on);
}

platform::AudioMixer* AudioPlayer::Mixer() { return TheState().mixer; }

void AudioPlayer::Pump(double elapsed_seconds) {
    State& st = TheState();
    // Needs both ends, as the mixer fills the host's audio output; with either one missing the
    // call does nothing.
    if (st.mixer && st.host) st.mixer->Pump(st.host->Audio(), elapsed_seconds);
}

void AudioPlayer::PlaySfx(std::string_view name) {
    const bool on = TheState().sfx_on;
    // Logged before the switch is checked, so a muted sound still shows in the log, marked "off",
    // though it never reaches the history.
    if (platform::Log::Enabled())
        platform::Log::Info(std::string("PlaySFX(") + (on ? "on" : "off") + ")" + std::string(name));
    if (!on) return;
    Record(name);
    Count();
    if (auto* mixer = TheState().mixer) mixer->Play(name);
}

void AudioPlayer::PlayMerge(int merge_cnt) {
    if (!TheState().sfx_on) return;
    static constexpr std::array<std::string_view, 3> kVariations = {"merge3", "merge4", "merge5"};
    // Sizes outside 3 to 5 use the nearest variation: 7 clamps to 5, index 2, "merge5", and 2
    // clamps to 3, index 0, "merge3".
    const std::string_view variation = kVariations[static_cast<std::size_t>(std::clamp(merge_cnt, 3, 5) - 3)];
    if (platform::Log::Enabled()) platform::Log::Info("play sfx merge variation " + std::string(variation));
    Record("merge/", variation);
    Count();
    if (auto* mixer = TheState().mixer) mixer->Play(VESK::AudioConstants::AUDIO_MERGE, variation);
}

void AudioPlayer::PlayVibrate(int level) {
    if (!TheState().vibrate_on) return;
    using platform::HapticPattern;
    // Levels 0, 1 and 2 have their own strength; any other value, negative ones included, gives
    // Selection.
    const HapticPattern pattern = level == 0   ? HapticPattern::Light
                                  : level == 1 ? HapticPattern::Medium
                                  : level == 2 ? HapticPattern::Heavy
                                               : HapticPattern::Selection;
    // Indexed by the pattern's enum value, so the order here must follow HapticPattern.
    static constexpr std::array<const char*, 4> kNames = {"LightImpact", "MediumImpact", "HeavyImpact", "Selection"};
    const char* name = kNames[static_cast<std::size_t>(pattern)];
    if (platform::Log::Enabled()) platform::Log::Info(std::string("vibrate with level ") + name);
    Record("vibrate/", name);
    Count();
    if (auto* host = TheState().host) host->Vibrate(pattern);
}

namespace {

constexpr float kMusicFadeSeconds = 2.0f;

// The music switch is not consulted: Play is called and the entry recorded even with music off,
// and the muted bus does the silencing.
void Music(std::string_view entry, const char* group, std::string_view variation) {
    Record(entry);
    Count();
    if (auto* mixer = TheState().mixer) mixer->Play(group, variation);
}

void MusicStop(std::string_view entry, const char* group) {
    Record(entry);
    Count();
    // The group fades out over two seconds, so music started right after a stop can overlap the
    // tail.
    if (auto* mixer = TheState().mixer) mixer->FadeOutGroup(group, kMusicFadeSeconds);
}

}  // namespace

void AudioPlayer::PlayDayBgm() { Music("bgm_day/play", VESK::AudioConstants::AUDIO_BGM_DAY, "day"); }
void AudioPlayer::StopDayBgm() { MusicStop("bgm_day/stop", VESK::AudioConstants::AUDIO_BGM_DAY); }
void AudioPlayer::PlayNightBgm(bool isNormal) {
    Music(isNormal ? "bgm_night/normal" : "bgm_night/dragon_mother", VESK::AudioConstants::AUDIO_BGM_NIGHT,
          isNormal ? "normal" : "dragon_mother");
}
void AudioPlayer::StopNightBgm() { MusicStop("bgm_night/stop", VESK::AudioConstants::AUDIO_BGM_NIGHT); }

std::uint64_t AudioPlayer::RecordedCount() { return TheState().recorded; }

std::vector<std::string> AudioPlayer::Since(std::uint64_t& cursor) {
    const std::uint64_t now = TheState().recorded;
    const auto& h = TheHistory();
    // A cursor ahead of the count yields nothing, and the ring's size caps the rest. Count 10 and
    // cursor 7 give 3 entries; count 5000 and cursor 3000 ask for 2000 but get the 1024 still
    // held.
    const std::uint64_t wanted = std::min<std::uint64_t>(now - std::min(cursor, now), h.count);
    std::vector<std::string> out;
    // Starts `wanted` entries before the newest: 10 held and 3 wanted reads positions 7, 8 and 9,
    // counted from head.
    for (std::size_t i = h.count - static_cast<std::size_t>(wanted); i < h.count; ++i)
        out.emplace_back(h.ring[(h.head + i) % kHistoryLimit].data());
    cursor = now;
    return out;
}

// The reference points at the cached list, whose strings are replaced by the first read after a
// new entry, so copy what has to last longer.
const std::vector<std::string>& AudioPlayer::History() {
    auto& h = TheHistory();
    if (h.dirty) {
        h.view.clear();
        for (std::size_t i = 0; i < h.count; ++i) h.view.emplace_back(h.ring[(h.head + i) % kHistoryLimit].data());
        h.dirty = false;
    }
    return h.view;
}

// The running count is left alone, so cursors held by callers of Since stay valid across a clear.
void AudioPlayer::ClearHistory() {
    auto& h = TheHistory();
    h.head = h.count = 0;
    // Without this the next read would still return the list from before the clear.
    h.dirty = true;
}

}  // namespace nightwall
