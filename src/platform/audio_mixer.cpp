// Mixing of the game's voices. Rule: nothing here allocates once the groups are set up; the bus
// gains and fades move a little every frame, so nothing starts or stops with a click.
#include "platform/audio_mixer.h"

#include <algorithm>
#include <cmath>

namespace platform {

AudioMixer::AudioMixer(int sample_rate) : sample_rate_(sample_rate > 0 ? sample_rate : 44100) {
    // The master bus takes index 0, which AddGroup falls back on when it is given an unknown bus
    // name, so it has to be added before any other bus.
    buses_.push_back({"master"});
    scratch_.resize(static_cast<std::size_t>(sample_rate_) * 2);  // a second at most per pump
}

// A name already in use is ignored, so the first bus keeps its index and its mute state.
void AudioMixer::AddBus(std::string name) {
    if (FindBus(name) < 0) buses_.push_back({std::move(name)});
}

void AudioMixer::AddGroup(std::string name, std::string_view bus, float volume, int voice_limit) {
    if (FindGroup(name) >= 0) return;
    const int b = FindBus(bus);
    // The group stores its bus as an index, which stays valid because buses are only ever
    // appended. A voice limit of 0 or below becomes 1.
    groups_.push_back({std::move(name), b < 0 ? 0 : b, volume, std::max(1, voice_limit), {}, 0});
}

void AudioClip::FoldToMono() {
    if (mono) return;
    const std::size_t frames = samples.size() / 2;
    // The two sides must be exactly equal in each frame; a single difference leaves the clip
    // stereo. For example {0.2, 0.2, 0.5, 0.5} folds to {0.2, 0.5}, still two frames.
    for (std::size_t i = 0; i < frames; ++i)
        if (samples[2 * i] != samples[2 * i + 1]) return;
    std::vector<float> one(frames);
    for (std::size_t i = 0; i < frames; ++i) one[i] = samples[2 * i];
    samples = std::move(one);
    mono = true;
}

void AudioMixer::AddVariation(std::string_view group, std::string name, AudioClip clip) {
    const int g = FindGroup(group);
    if (g < 0) return;
    clip.FoldToMono();
    // Playing voices point at clips inside this vector, and growing it may move them. Add
    // variations before anything plays.
    groups_[static_cast<std::size_t>(g)].variations.push_back({std::move(name), std::move(clip)});
}

bool AudioMixer::HasVariation(std::string_view group, std::string_view variation) const {
    const int g = FindGroup(group);
    if (g < 0) return false;
    for (const Variation& v : groups_[static_cast<std::size_t>(g)].variations)
        if (v.name == variation) return true;
    return false;
}

std::vector<std::string> AudioMixer::GroupNames() const {
    std::vector<std::string> names;
    for (const Group& g : groups_) names.push_back(g.name);
    return names;
}

std::vector<AudioMixer::VariationInfo> AudioMixer::Variations() const {
    std::vector<VariationInfo> all;
    for (const Group& g : groups_)
        for (const Variation& v : g.variations) all.push_back({g.name, v.name, v.clip.Frames(), v.clip.loop});
    return all;
}

int AudioMixer::FindGroup(std::string_view name) const {
    for (std::size_t i = 0; i < groups_.size(); ++i)
        if (groups_[i].name == name) return static_cast<int>(i);
    return -1;
}

int AudioMixer::FindBus(std::string_view name) const {
    for (std::size_t i = 0; i < buses_.size(); ++i)
        if (buses_[i].name == name) return static_cast<int>(i);
    return -1;
}

bool AudioMixer::Play(std::string_view group, std::string_view variation, float volume) {
    const int g = FindGroup(group);
    if (g < 0) return false;
    Group& grp = groups_[static_cast<std::size_t>(g)];
    if (grp.variations.empty()) return false;
    const AudioClip* clip = nullptr;
    if (variation.empty()) {
        // Variations take turns: no draw from the game's random sources, so sound never changes a run.
        clip = &grp.variations[grp.next_variation++ % grp.variations.size()].clip;
    } else {
        for (const Variation& v : grp.variations)
            if (v.name == variation) clip = &v.clip;
    }
    // Refusing empty clips here lets Advance divide by the clip length and Mix read a first frame
    // without checking.
    if (!clip || clip->Frames() == 0) return false;
    if (PlayingCount(group) >= grp.voice_limit) return false;
    Voice* free_voice = nullptr;
    for (Voice& v : voices_) {
        if (!v.active) {
            free_voice = &v;
            break;
        }
    }
    // With all voices busy the new sound is dropped; no sounding voice is cut short for it.
    if (!free_voice) return false;
    *free_voice = {true, g, clip, 0, volume, 1.0f, 0.0f, ++started_};
    return true;
}

void AudioMixer::FadeOutGroup(std::string_view group, float seconds) {
    const int g = FindGroup(group);
    if (g < 0) return;
    // At least one frame, so a fade of zero seconds ends the voice after the next frame. Half a
    // second at 44100 Hz gives 22050 frames, a step of -1/22050 from full gain.
    const float frames = std::max(1.0f, seconds * static_cast<float>(sample_rate_));
    for (Voice& v : voices_) {
        // A voice already fading keeps its step, so calling this again each frame does not stretch
        // the fade.
        if (v.active && v.group == g && v.fade_step >= 0.0f) v.fade_step = -v.fade_gain / frames;
    }
}

void AudioMixer::StopAll() {
    for (Voice& v : voices_) v.active = false;
}

void AudioMixer::SetBusMuted(std::string_view bus, bool muted) {
    const int b = FindBus(bus);
    if (b >= 0) buses_[static_cast<std::size_t>(b)].muted = muted;
}

bool AudioMixer::IsBusMuted(std::string_view bus) const {
    const int b = FindBus(bus);
    return b >= 0 && buses_[static_cast<std::size_t>(b)].muted;
}

int AudioMixer::PlayingCount(std::string_view group) const {
    const int g = FindGroup(group);
    int count = 0;
    // An unknown group gives -1, which no active voice carries, so the count is 0.
    for (const Voice& v : voices_)
        if (v.active && v.group == g && v.fade_step >= 0.0f) ++count;
    return count;
}

int AudioMixer::ActiveVoices() const {
    int count = 0;
    for (const Voice& v : voices_) count += v.active ? 1 : 0;
    return count;
}

float AudioMixer::SoftClip(float x) {
    constexpr float kKnee = 0.7f;
    const float a = std::fabs(x);
    if (a <= kKnee) return x;
    const float over = (a - kKnee) / (1.0f - kKnee);
    // tanh starts at 0, so the curve joins the straight part at the knee without a jump. An input
    // of 1.0 gives about 0.92, and the output levels off at 0.994.
    const float y = kKnee + (1.0f - kKnee) * std::tanh(over) * 0.98f;
    return x < 0 ? -y : y;
}

void AudioMixer::Advance(Voice& v, int frames) {
    const int length = v.clip->Frames();
    if (v.clip->loop) {
        // The sum is widened so that it cannot overflow before the wrap. At position 90 of 100,
        // advancing 30 frames lands on 20.
        v.position = static_cast<int>((static_cast<long long>(v.position) + frames) % length);
    } else {
        v.position += frames;
        if (v.position >= length) v.active = false;
    }
    if (v.fade_step < 0.0f) {
        v.fade_gain += v.fade_step * static_cast<float>(frames);
        if (v.fade_gain <= 0.0f) v.active = false;
    }
}

void AudioMixer::Skip(int frames) {
    for (Voice& v : voices_)
        if (v.active) Advance(v, frames);
    // Nothing is heard while skipping, so the gains go straight to their targets instead of
    // ramping.
    for (Bus& b : buses_) b.gain = b.muted ? 0.0f : 1.0f;
}

void AudioMixer::Mix(float* out, int frames) {
    std::fill(out, out + static_cast<std::ptrdiff_t>(frames) * 2, 0.0f);
    const float ramp = 1.0f / (kBusRampSeconds * static_cast<float>(sample_rate_));
    for (Voice& v : voices_) {
        if (!v.active) continue;
        const Group& grp = groups_[static_cast<std::size_t>(v.group)];
        const Bus& bus = buses_[static_cast<std::size_t>(grp.bus)];
        const float* pcm = v.clip->samples.data();
        const int length = v.clip->Frames();
        const int stride = v.clip->mono ? 1 : 2, right = v.clip->mono ? 0 : 1;
        // Each voice ramps its own copy from the same starting gain. Writing to the bus here would
        // make the ramp run faster the more voices share it.
        float bus_gain = bus.gain;
        const float bus_target = bus.muted ? 0.0f : 1.0f;
        for (int i = 0; i < frames && v.active; ++i) {
            bus_gain = bus_gain < bus_target ? std::min(bus_target, bus_gain + ramp)
                                             : std::max(bus_target, bus_gain - ramp);
            const float gain = grp.volume * v.volume * v.fade_gain * bus_gain;
            // For a mono clip the stride is 1 and the right offset 0, so both sides read the same
            // sample.
            out[2 * i] += pcm[stride * v.position] * gain;
            out[2 * i + 1] += pcm[stride * v.position + right] * gain;
            if (v.fade_step < 0.0f) {
                v.fade_gain += v.fade_step;
                if (v.fade_gain <= 0.0f) v.active = false;
            }
            if (++v.position >= length) {
                if (v.clip->loop) v.position = 0;
                else v.active = false;
            }
        }
    }
    // The shared gains move once, after all voices, by the same distance the copies covered. At
    // 44100 Hz a full ramp takes 882 frames, so a block of 441 moves the gain by half.
    for (Bus& b : buses_) {
        const float target = b.muted ? 0.0f : 1.0f;
        const float step = ramp * static_cast<float>(frames);
        b.gain = b.gain < target ? std::min(target, b.gain + step) : std::max(target, b.gain - step);
    }
    // The clip works on the finished sum, since voices that are quiet alone can add up past the
    // knee.
    for (int i = 0; i < frames * 2; ++i) out[i] = SoftClip(out[i]);
}

void AudioMixer::Pump(AudioOut& out, double elapsed_seconds, double target_seconds) {
    if (!out.IsOpen()) {
        skip_carry_ += elapsed_seconds * sample_rate_;
        const int frames = static_cast<int>(skip_carry_);
        // The fraction of a frame is kept for the next call, so rounding does not make sounds end
        // late. Steps of 2756.25 frames skip 2756 three times, then 2757.
        skip_carry_ -= frames;
        if (frames > 0) Skip(frames);
        return;
    }
    const int target = static_cast<int>(target_seconds * sample_rate_);
    // Only the shortfall is mixed: a target of 2646 frames with 2000 queued needs 646. The scratch
    // buffer's size caps it, and a full queue leaves the voices where they are.
    int need = std::min(target - out.QueuedFrames(), static_cast<int>(scratch_.size() / 2));
    if (need <= 0) return;
    Mix(scratch_.data(), need);
    out.Queue(scratch_.data(), need);
}

}  // namespace platform
