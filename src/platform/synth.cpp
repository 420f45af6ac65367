// Rendering of sound recipes and music patterns to PCM. Rule: everything is computed from the
// recipe alone, so the same file always gives the same samples; each sound is scaled to its
// authored peak level, which is how the volumes are balanced against each other.
#include "platform/synth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <sstream>

#include "platform/object_template.h"
#include "platform/recipe_field.h"

namespace platform {
namespace {

// Turns JSON descriptions into interleaved stereo float samples, either a one-shot sound or a
// seamless loop. Both paths first read JSON into layers, throwing on bad input, then add each
// layer into a zeroed buffer and scale the finished mix once. A loop puts tracks, steps and chords
// above the layers and wraps tails that run past its end back to its start. Its tracks share one
// noise seed and one work budget, so the order in which they render affects the samples of noise
// layers.
constexpr double kTwoPi = 6.283185307179586;
constexpr double kEdgeSeconds = 0.004;  // every layer starts and ends on a short ramp: no clicks

enum class Wave { Sine, Triangle, Square, Saw, Noise };

struct Layer {
    Wave wave = Wave::Sine;
    double freq = 440.0, freq_end = 0.0;  // freq_end 0: no sweep
    double delay = 0.0, duration = 0.2;
    double attack = 0.005, decay = 0.0;   // decay: time constant of the fall, 0 = held
    double gain = 1.0, pan = 0.0;
    // A cut-off of 0 leaves that filter out. With lowpass_end at 0 the low-pass cut-off stays
    // fixed, and without lowpass the end value is ignored.
    double lowpass = 0.0, lowpass_end = 0.0, highpass = 0.0;
    double vibrato_hz = 0.0, vibrato_depth = 0.0;  // depth in semitones
};

[[noreturn]] void Fail(const std::string& where, const std::string& what) {
    throw ContentError(where + ": " + what);
}

// Bounds that keep a typo from asking for hours of audio or gigabytes of samples; the game's own
// recipes stay far inside them (effects last under 3 s, the music loops under 20 s).
constexpr double kMaxSeconds = 30;       // a layer's delay, duration, attack and decay
constexpr double kMaxHz = 20000;         // pitches and filter cut-offs
constexpr double kMaxLoopSeconds = 60;
constexpr double kMaxMusicWork = 1200;   // seconds of layers a music loop may render in all
// These counts alone would still allow 16 tracks x 1024 steps x 8 notes x 16 layers, about two
// million layer renders, which is why kMaxMusicWork exists as well.
constexpr std::size_t kMaxLayers = 16, kMaxTracks = 16, kMaxChord = 8;

double Number(const nlohmann::json& node, const char* key, double fallback, double lo, double hi,
              const std::string& where) {
    return RecipeField::Number(node, key, fallback, lo, hi, where);
}

Wave ReadWave(const nlohmann::json& node, const std::string& where) {
    const std::string wave = RecipeField::Text(node, "wave", "sine", where);
    if (wave == "sine") return Wave::Sine;
    if (wave == "triangle") return Wave::Triangle;
    if (wave == "square") return Wave::Square;
    if (wave == "saw") return Wave::Saw;
    if (wave == "noise") return Wave::Noise;
    Fail(where, "unknown wave \"" + wave + "\"");
}

Layer ReadLayer(const nlohmann::json& node, const std::string& where) {
    if (!node.is_object()) Fail(where, "a layer must be an object");
    Layer l;
    l.wave = ReadWave(node, where);
    if (node.contains("note")) {
        // A value that is not a string becomes "", for which NoteFrequency returns 0, so it fails
        // just as a misspelt note does.
        l.freq = Synth::NoteFrequency(node["note"].is_string() ? node["note"].get<std::string>() : "");
        if (l.freq <= 0) Fail(where, "field \"note\" is not a note");
    }
    // The note's pitch is passed as the fallback for "freq". The lower bound is above zero because
    // the sweep in AddLayer and the transposition in RenderChord both divide by this value.
    l.freq = Number(node, "freq", l.freq, 1e-3, kMaxHz, where);
    l.freq_end = Number(node, "freq_end", 0.0, 0, kMaxHz, where);
    l.delay = Number(node, "delay", 0.0, 0, kMaxSeconds, where);
    l.duration = Number(node, "duration", l.duration, 1e-3, kMaxSeconds, where);
    l.attack = Number(node, "attack", l.attack, 0, kMaxSeconds, where);
    l.decay = Number(node, "decay", 0.0, 0, kMaxSeconds, where);
    l.gain = Number(node, "gain", 1.0, 0, 16, where);
    l.pan = Number(node, "pan", 0.0, -1, 1, where);
    l.lowpass = Number(node, "lowpass", 0.0, 0, kMaxHz, where);
    l.lowpass_end = Number(node, "lowpass_end", 0.0, 0, kMaxHz, where);
    l.highpass = Number(node, "highpass", 0.0, 0, kMaxHz, where);
    l.vibrato_hz = Number(node, "vibrato_hz", 0.0, 0, 100, where);
    l.vibrato_depth = Number(node, "vibrato_depth", 0.0, 0, 24, where);
    return l;
}

std::vector<Layer> ReadLayers(const nlohmann::json& recipe, const std::string& where) {
    // The order of these tests matters: indexing a const JSON object by a key it lacks is
    // undefined, so contains comes first. Refusing an empty array is what lets RenderChord call
    // front() on the result.
    if (!recipe.is_object() || !recipe.contains("layers") || !recipe["layers"].is_array() ||
        recipe["layers"].empty() || recipe["layers"].size() > kMaxLayers)
        Fail(where, "needs an array \"layers\" of 1 to " + std::to_string(kMaxLayers) + " layers");
    std::vector<Layer> layers;
    for (std::size_t i = 0; i < recipe["layers"].size(); ++i)
        layers.push_back(ReadLayer(recipe["layers"][i], where + " layer " + std::to_string(i)));
    return layers;
}

// Layers overlap rather than follow each other, so the length is the latest end: 0.1 + 0.3 s
// beside 0 + 0.25 s gives 0.4 s.
double LayerEnd(const std::vector<Layer>& layers) {
    double end = 0;
    for (const Layer& l : layers) end = std::max(end, l.delay + l.duration);
    return end;
}

// Smoothing factor of a one-pole low-pass: the share of the gap to the input closed in each frame.
// 1000 Hz at a rate of 48000 gives about 0.123; a cut-off of 0 gives 1, which follows the input
// exactly. The cut-off is held to 0.45 of the rate, just under half of it.
double OnePole(double cutoff, int rate) {
    return cutoff <= 0 ? 1.0 : 1.0 - std::exp(-kTwoPi * std::min(cutoff, rate * 0.45) / rate);
}

/// Adds one layer, transposed by `ratio`, at frame `start` into `out`; frames past `wrap` (when
/// not 0) fold back to the start of the buffer.
void AddLayer(const Layer& l, double ratio, std::uint32_t seed, int rate, std::size_t start,
              std::size_t wrap, std::vector<float>& out) {
    const std::size_t first = start + static_cast<std::size_t>(l.delay * rate);
    const std::size_t n = static_cast<std::size_t>(l.duration * rate);
    // At least one frame, since the ramps below divide by it. At 48000 frames a second it is 192.
    const std::size_t edge = std::max<std::size_t>(1, static_cast<std::size_t>(kEdgeSeconds * rate));
    // Equal-power panning: the squares of the two gains add up to 1, so the centre gives about
    // 0.707 on each side and -1 gives left only.
    const double left = std::sqrt(0.5 * (1.0 - l.pan)), right = std::sqrt(0.5 * (1.0 + l.pan));
    double phase = 0, low = 0, high_low = 0;
    // The xorshift steps below turn zero into zero for good, so the added 1 gives even seed 0 a
    // usable state. The multiplication spreads neighbouring seeds apart.
    std::uint32_t noise = seed * 2654435761u + 1u;
    const std::size_t frames = out.size() / 2;
    for (std::size_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / rate;
        const double u = static_cast<double>(i) / static_cast<double>(n);
        // The sweep is even in pitch, not in hertz: from 400 to 100 Hz the halfway point is 200.
        // The ratio multiplies the whole curve, so a transposed sweep keeps its interval.
        double f = l.freq * ratio * (l.freq_end > 0 ? std::pow(l.freq_end / l.freq, u) : 1.0);
        if (l.vibrato_hz > 0) f *= std::pow(2.0, l.vibrato_depth * std::sin(kTwoPi * l.vibrato_hz * t) / 12.0);
        // Phase counts cycles and is accumulated frame by frame. Computing it as f * t would make
        // the wave jump whenever a sweep or vibrato changes f.
        phase += f / rate;
        phase -= std::floor(phase);
        double s = 0;
        switch (l.wave) {
            case Wave::Sine: s = std::sin(kTwoPi * phase); break;
            case Wave::Triangle: s = 4.0 * std::fabs(phase - 0.5) - 1.0; break;
            case Wave::Square: s = phase < 0.5 ? 0.8 : -0.8; break;
            case Wave::Saw: s = 2.0 * phase - 1.0; break;
            case Wave::Noise:
                noise ^= noise << 13;
                noise ^= noise >> 17;
                noise ^= noise << 5;
                s = static_cast<double>(noise) / 2147483648.0 - 1.0;
                break;
        }
        if (l.lowpass > 0) {
            const double cut = l.lowpass_end > 0 ? l.lowpass * std::pow(l.lowpass_end / l.lowpass, u) : l.lowpass;
            low += OnePole(cut, rate) * (s - low);
            s = low;
        }
        if (l.highpass > 0) {
            // The high-pass is the signal minus its own low-passed copy. It runs after the
            // low-pass, so with both set the layer is a band.
            high_low += OnePole(l.highpass, rate) * (s - high_low);
            s -= high_low;
        }
        // With attack 0 the first branch is never taken, so there is no division by zero. The
        // decay is measured from the end of the attack, where the level is 1.
        double env = t < l.attack ? t / l.attack : (l.decay > 0 ? std::exp(-(t - l.attack) / l.decay) : 1.0);
        if (i < edge) env *= static_cast<double>(i) / edge;
        // The last frame gets exactly 0. In a layer shorter than two edges both ramps apply to the
        // same frames and multiply.
        if (n - i <= edge) env *= static_cast<double>(n - i - 1) / edge;
        const double v = s * env * l.gain;
        std::size_t at = first + i;
        // The modulo lets a note struck near the loop's end ring on over its beginning; a layer
        // longer than the loop goes round more than once and adds to itself.
        if (wrap) at %= wrap;
        if (at >= frames) break;
        out[2 * at] += static_cast<float>(v * left);
        out[2 * at + 1] += static_cast<float>(v * right);
    }
}

void Normalise(std::vector<float>& samples, double level) {
    float peak = 0;
    for (float s : samples) peak = std::max(peak, std::fabs(s));
    // Silence, for example when every gain is 0, is left as it is instead of being divided by
    // zero.
    if (peak <= 0) return;
    // A peak of 1.5 with level 0.6 scales by 0.4. Layer gains therefore set only the balance
    // within one clip, not its loudness.
    const float k = static_cast<float>(level) / peak;
    for (float& s : samples) s *= k;
}

double Level(const nlohmann::json& node, double fallback, const std::string& where) {
    return Number(node, "level", fallback, 1e-3, 1, where);
}

/// What one music loop's tracks share while they render, and the work they have done so far.
struct MusicRender {
    int rate;
    int steps;
    double step_seconds;
    std::size_t frames;
    std::uint32_t seed;
    double work;  // seconds of layers rendered, held under kMaxMusicWork
};

std::vector<std::string> ReadNotes(const nlohmann::json& track, const std::string& where) {
    const auto notes = track.find("notes");
    if (notes == track.end() || !notes->is_string()) Fail(where, "needs a string \"notes\"");
    std::vector<std::string> tokens;
    std::istringstream words(notes->get<std::string>());
    for (std::string w; words >> w;) tokens.push_back(w);
    // RenderTrack takes the step number modulo the token count, so the list must not be empty.
    if (tokens.empty()) Fail(where, "field \"notes\" is empty");
    return tokens;
}

/// Plays one chord token (notes joined by "+") of `instrument` from frame `start`.
void RenderChord(const std::string& token, const std::vector<Layer>& instrument, std::size_t start,
                 const std::string& where, MusicRender& render, std::vector<float>& out) {
    const double base = instrument.front().freq;
    std::istringstream chord(token);
    std::size_t count = 0;
    for (std::string note; std::getline(chord, note, '+');) {
        // The first layer's pitch is the instrument's reference, and "x" plays the layers as
        // written. With layers at 440 and 880, the note A3 (220) gives a ratio of 0.5 and sounds
        // 220 and 440.
        const double f = note == "x" ? base : Synth::NoteFrequency(note);
        if (f <= 0) Fail(where, "\"" + note + "\" is not a note, \".\" or \"x\"");
        if (++count > kMaxChord) Fail(where, "a chord holds at most " + std::to_string(kMaxChord) + " notes");
        for (const Layer& l : instrument) {
            render.work += l.duration;
            // Checked before the layer is rendered, so the loop that exceeds the budget stops
            // without doing that work.
            if (render.work > kMaxMusicWork) Fail(where, "the loop's notes would take too long to render");
            // The seed advances with each layer played, so repeated noise hits differ from each
            // other yet come out the same on every run.
            AddLayer(l, f / base, render.seed++, render.rate, start, render.frames, out);
        }
    }
}

void RenderTrack(const nlohmann::json& track, const std::string& where, MusicRender& render,
                 std::vector<float>& out) {
    if (!track.is_object() || !track.contains("instrument")) Fail(where, "needs \"instrument\" and \"notes\"");
    const std::vector<Layer> instrument = ReadLayers(track["instrument"], where);
    const std::vector<std::string> tokens = ReadNotes(track, where);
    for (int s = 0; s < render.steps; ++s) {
        // A short pattern repeats: three tokens over eight steps play 0 1 2 0 1 2 0 1. Tokens
        // beyond the step count are never reached, nor checked as notes.
        const std::string& token = tokens[static_cast<std::size_t>(s) % tokens.size()];
        if (token == ".") continue;
        // Each start is rounded from the step number itself, not added up from rounded steps, so
        // the error stays within half a frame.
        const auto start = static_cast<std::size_t>(std::llround(s * render.step_seconds * render.rate));
        RenderChord(token, instrument, start, where, render, out);
    }
}

}  // namespace

// Reads a capital letter, an optional # or b, and one octave digit from 0 to 8; anything else
// returns 0, which callers treat as an error. A4 is (4 + 1) * 12 + 9 = 69, hence 440 Hz. Cb4 gives
// 59, the same pitch as B3.
double Synth::NoteFrequency(const std::string& name) {
    static constexpr int kSemis[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G from C
    if (name.size() < 2 || name[0] < 'A' || name[0] > 'G') return 0;
    int semi = kSemis[name[0] - 'A'];
    std::size_t i = 1;
    if (name[i] == '#') ++semi, ++i;
    else if (name[i] == 'b') --semi, ++i;
    // The length test comes first, so "A#", which has no digit, is refused before its missing
    // character is looked at.
    if (i + 1 != name.size() || name[i] < '0' || name[i] > '8') return 0;
    const int midi = (name[i] - '0' + 1) * 12 + semi;
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

AudioClip Synth::RenderSound(const nlohmann::json& recipe, int rate, const std::string& where) {
    const std::vector<Layer> layers = ReadLayers(recipe, where);
    AudioClip clip;
    // One frame more than the truncated length, times two channels: 0.5 s at 48000 gives 24001
    // frames, or 48002 floats.
    clip.samples.assign(static_cast<std::size_t>(LayerEnd(layers) * rate + 1) * 2, 0.0f);
    for (std::size_t i = 0; i < layers.size(); ++i)
        AddLayer(layers[i], 1.0, static_cast<std::uint32_t>(i + 1), rate, 0, 0, clip.samples);
    Normalise(clip.samples, Level(recipe, 0.6, where));
    return clip;
}

AudioClip Synth::RenderMusic(const nlohmann::json& pattern, int rate, const std::string& where) {
    if (!pattern.is_object()) Fail(where, "a music pattern must be an object");
    const double bpm = Number(pattern, "bpm", 100, 30, 300, where);
    const double steps_per_beat = Number(pattern, "steps_per_beat", 2, 1, 16, where);
    const int steps = RecipeField::Count(pattern, "steps", 32, 1, 1024, where);
    // The defaults give 60 / 100 / 2 = 0.3 s a step, so 32 steps last 9.6 s. The length is checked
    // before the buffer is allocated.
    const double step_seconds = 60.0 / bpm / steps_per_beat;
    if (steps * step_seconds > kMaxLoopSeconds) Fail(where, "the loop must last at most 60 seconds");
    // At least one frame, because AddLayer takes a wrap of 0 to mean no folding.
    const std::size_t frames =
        std::max<std::size_t>(1, static_cast<std::size_t>(std::llround(steps * step_seconds * rate)));
    const auto tracks = pattern.find("tracks");
    if (tracks == pattern.end() || !tracks->is_array() || tracks->empty() || tracks->size() > kMaxTracks)
        Fail(where, "needs an array \"tracks\" of 1 to " + std::to_string(kMaxTracks) + " tracks");
    AudioClip clip;
    clip.loop = true;
    clip.samples.assign(frames * 2, 0.0f);
    MusicRender render{rate, steps, step_seconds, frames, 1, 0.0};
    for (std::size_t t = 0; t < tracks->size(); ++t)
        RenderTrack((*tracks)[t], where + " track " + std::to_string(t), render, clip.samples);
    // Scaling waits until all tracks are mixed, so their relative gains survive and overlapping
    // peaks are counted.
    Normalise(clip.samples, Level(pattern, 0.35, where));
    return clip;
}

}  // namespace platform
