// The game's mixer: sound groups addressed by name, each with named variations (PCM clips), on
// buses that can be muted, with fades and a voice limit per group. The game mixes on its own thread
// once a frame and pushes the result to the host's AudioOut queue.
// Rule: after the groups are set up, playing, fading and mixing allocate nothing: voices are a
// fixed array, names are compared in place, the mix buffer is sized once.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/host.h"

namespace platform {

/// One rendered sound: interleaved stereo float frames, or one float a frame where both sides
/// are the same (the mixer keeps a centred sound so: half the memory, the same sound). A looping
/// clip plays seamlessly from its last frame back to its first.
struct AudioClip {
    std::vector<float> samples;  // 2 floats per frame (1 when mono)
    bool loop = false;
    bool mono = false;
    int Frames() const { return static_cast<int>(mono ? samples.size() : samples.size() / 2); }
    /// Folds a stereo clip whose two sides are alike to mono.
    void FoldToMono();
};

class AudioMixer {
public:
    static constexpr int kMaxVoices = 48;
    /// How long a mute or unmute of a bus ramps, so that it never clicks.
    static constexpr float kBusRampSeconds = 0.02f;

    explicit AudioMixer(int sample_rate);

    int SampleRate() const { return sample_rate_; }

    /// Setup (allocates): a bus, a group on a bus, a variation of a group (kept mono where its
    /// two sides are alike).
    void AddBus(std::string name);
    /// `voice_limit`: at most this many voices of the group sound at once (fading ones excepted).
    void AddGroup(std::string name, std::string_view bus, float volume, int voice_limit);
    void AddVariation(std::string_view group, std::string name, AudioClip clip);
    bool HasGroup(std::string_view group) const { return FindGroup(group) >= 0; }
    bool HasBus(std::string_view bus) const { return FindBus(bus) >= 0; }
    bool HasVariation(std::string_view group, std::string_view variation) const;
    std::vector<std::string> GroupNames() const;
    /// Every variation set up, in the order it was added, with its length (for rendering the set).
    struct VariationInfo {
        std::string group;
        std::string variation;
        int frames = 0;
        bool loop = false;
    };
    std::vector<VariationInfo> Variations() const;

    /// Starts a voice of `group` (the named variation, or the next one in turn when empty).
    /// False when the group or variation is unknown or the group is at its voice limit.
    bool Play(std::string_view group, std::string_view variation = {}, float volume = 1.0f);
    /// Fades every sounding voice of `group` to silence over `seconds`, then stops it.
    void FadeOutGroup(std::string_view group, float seconds);
    void StopAll();
    void SetBusMuted(std::string_view bus, bool muted);
    bool IsBusMuted(std::string_view bus) const;
    /// Voices of the group that are sounding and not fading out.
    int PlayingCount(std::string_view group) const;
    int ActiveVoices() const;

    /// Mixes the next `frames` frames into `out` (interleaved stereo), through the master limiter.
    void Mix(float* out, int frames);
    /// Advances every voice by `frames` without mixing (no device: the sounds still end on time).
    void Skip(int frames);
    /// Tops the device's queue up to `target_seconds` of sound. With no device, advances by
    /// `elapsed_seconds` instead.
    void Pump(AudioOut& out, double elapsed_seconds, double target_seconds = 0.06);

    /// The master soft clip: unity below the knee, never reaching 1 above it.
    static float SoftClip(float x);

private:
    struct Bus {
        std::string name;
        bool muted = false;
        float gain = 1.0f;  // ramps towards muted ? 0 : 1
    };
    struct Variation {
        std::string name;
        AudioClip clip;
    };
    struct Group {
        std::string name;
        int bus = 0;
        float volume = 1.0f;
        int voice_limit = 1;
        std::vector<Variation> variations;
        std::uint32_t next_variation = 0;
    };
    struct Voice {
        bool active = false;
        int group = -1;
        const AudioClip* clip = nullptr;
        int position = 0;
        float volume = 1.0f;
        float fade_gain = 1.0f;
        float fade_step = 0.0f;  // per frame; negative while fading out
        std::uint64_t started = 0;
    };

    int FindGroup(std::string_view name) const;
    int FindBus(std::string_view name) const;
    void Advance(Voice& voice, int frames);

    int sample_rate_;
    std::vector<Bus> buses_;
    std::vector<Group> groups_;
    Voice voices_[kMaxVoices];
    std::uint64_t started_ = 0;
    std::vector<float> scratch_;
    double skip_carry_ = 0.0;
};

}  // namespace platform
