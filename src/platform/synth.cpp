// Rendering of sound recipes and music patterns to PCM. Rule: everything is computed from the
// recipe alone, so the same file always gives the same samples; each sound is scaled to its
// authored peak level, which is how the volumes are balanced against each other.
#include "platform/synth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <sstream>

#include "platform/object_template.h"

namespace platform {
namespace {

constexpr double kTwoPi = 6.283185307179586;
constexpr double kEdgeSeconds = 0.004;  // every layer starts and ends on a short ramp: no clicks

enum class Wave { Sine, Triangle, Square, Saw, Noise };

struct Layer {
    Wave wave = Wave::Sine;
    double freq = 440.0, freq_end = 0.0;  // freq_end 0: no sweep
    double delay = 0.0, duration = 0.2;
    double attack = 0.005, decay = 0.0;   // decay: time constant of the fall, 0 = held
    double gain = 1.0, pan = 0.0;
    double lowpass = 0.0, lowpass_end = 0.0, highpass = 0.0;
    double vibrato_hz = 0.0, vibrato_depth = 0.0;  // depth in semitones
};

[[noreturn]] void Fail(const std::string& where, const std::string& what) {
    throw ContentError(where + ": " + what);
}

double Number(const nlohmann::json& node, const char* key, double fallback, const std::string& where) {
    if (!node.contains(key)) return fallback;
    const auto& v = node[key];
    if (!v.is_number()) Fail(where, std::string("field \"") + key + "\" must be a number");
    const double d = v.get<double>();
    if (!std::isfinite(d)) Fail(where, std::string("field \"") + key + "\" must be finite");
    return d;
}

Layer ReadLayer(const nlohmann::json& node, const std::string& where) {
    if (!node.is_object()) Fail(where, "a layer must be an object");
    Layer l;
    const std::string wave = node.value("wave", std::string("sine"));
    if (wave == "sine") l.wave = Wave::Sine;
    else if (wave == "triangle") l.wave = Wave::Triangle;
    else if (wave == "square") l.wave = Wave::Square;
    else if (wave == "saw") l.wave = Wave::Saw;
    else if (wave == "noise") l.wave = Wave::Noise;
    else Fail(where, "unknown wave \"" + wave + "\"");
    if (node.contains("note")) {
        l.freq = Synth::NoteFrequency(node["note"].is_string() ? node["note"].get<std::string>() : "");
        if (l.freq <= 0) Fail(where, "field \"note\" is not a note");
    }
    l.freq = Number(node, "freq", l.freq, where);
    l.freq_end = Number(node, "freq_end", 0.0, where);
    l.delay = Number(node, "delay", 0.0, where);
    l.duration = Number(node, "duration", l.duration, where);
    l.attack = Number(node, "attack", l.attack, where);
    l.decay = Number(node, "decay", 0.0, where);
    l.gain = Number(node, "gain", 1.0, where);
    l.pan = std::clamp(Number(node, "pan", 0.0, where), -1.0, 1.0);
    l.lowpass = Number(node, "lowpass", 0.0, where);
    l.lowpass_end = Number(node, "lowpass_end", 0.0, where);
    l.highpass = Number(node, "highpass", 0.0, where);
    l.vibrato_hz = Number(node, "vibrato_hz", 0.0, where);
    l.vibrato_depth = Number(node, "vibrato_depth", 0.0, where);
    if (l.duration <= 0 || l.duration > 30) Fail(where, "field \"duration\" must be in (0, 30] seconds");
    if (l.delay < 0 || l.attack < 0 || l.decay < 0) Fail(where, "delay, attack and decay must be >= 0");
    if (l.freq <= 0 || l.freq > 20000) Fail(where, "field \"freq\" must be in (0, 20000] Hz");
    return l;
}

std::vector<Layer> ReadLayers(const nlohmann::json& recipe, const std::string& where) {
    if (!recipe.is_object() || !recipe.contains("layers") || !recipe["layers"].is_array() ||
        recipe["layers"].empty())
        Fail(where, "needs a non-empty array \"layers\"");
    std::vector<Layer> layers;
    for (std::size_t i = 0; i < recipe["layers"].size(); ++i)
        layers.push_back(ReadLayer(recipe["layers"][i], where + " layer " + std::to_string(i)));
    return layers;
}

double LayerEnd(const std::vector<Layer>& layers) {
    double end = 0;
    for (const Layer& l : layers) end = std::max(end, l.delay + l.duration);
    return end;
}

double OnePole(double cutoff, int rate) {
    return cutoff <= 0 ? 1.0 : 1.0 - std::exp(-kTwoPi * std::min(cutoff, rate * 0.45) / rate);
}

/// Adds one layer, transposed by `ratio`, at frame `start` into `out`; frames past `wrap` (when
/// not 0) fold back to the start of the buffer.
void AddLayer(const Layer& l, double ratio, std::uint32_t seed, int rate, std::size_t start,
              std::size_t wrap, std::vector<float>& out) {
    const std::size_t first = start + static_cast<std::size_t>(l.delay * rate);
    const std::size_t n = static_cast<std::size_t>(l.duration * rate);
    const std::size_t edge = std::max<std::size_t>(1, static_cast<std::size_t>(kEdgeSeconds * rate));
    const double left = std::sqrt(0.5 * (1.0 - l.pan)), right = std::sqrt(0.5 * (1.0 + l.pan));
    double phase = 0, low = 0, high_low = 0;
    std::uint32_t noise = seed * 2654435761u + 1u;
    const std::size_t frames = out.size() / 2;
    for (std::size_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / rate;
        const double u = static_cast<double>(i) / static_cast<double>(n);
        double f = l.freq * ratio * (l.freq_end > 0 ? std::pow(l.freq_end / l.freq, u) : 1.0);
        if (l.vibrato_hz > 0) f *= std::pow(2.0, l.vibrato_depth * std::sin(kTwoPi * l.vibrato_hz * t) / 12.0);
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
            high_low += OnePole(l.highpass, rate) * (s - high_low);
            s -= high_low;
        }
        double env = t < l.attack ? t / l.attack : (l.decay > 0 ? std::exp(-(t - l.attack) / l.decay) : 1.0);
        if (i < edge) env *= static_cast<double>(i) / edge;
        if (n - i <= edge) env *= static_cast<double>(n - i - 1) / edge;
        const double v = s * env * l.gain;
        std::size_t at = first + i;
        if (wrap) at %= wrap;
        if (at >= frames) break;
        out[2 * at] += static_cast<float>(v * left);
        out[2 * at + 1] += static_cast<float>(v * right);
    }
}

void Normalise(std::vector<float>& samples, double level) {
    float peak = 0;
    for (float s : samples) peak = std::max(peak, std::fabs(s));
    if (peak <= 0) return;
    const float k = static_cast<float>(level) / peak;
    for (float& s : samples) s *= k;
}

double Level(const nlohmann::json& node, double fallback, const std::string& where) {
    const double level = Number(node, "level", fallback, where);
    if (level <= 0 || level > 1) Fail(where, "field \"level\" must be in (0, 1]");
    return level;
}

}  // namespace

double Synth::NoteFrequency(const std::string& name) {
    static constexpr int kSemis[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G from C
    if (name.size() < 2 || name[0] < 'A' || name[0] > 'G') return 0;
    int semi = kSemis[name[0] - 'A'];
    std::size_t i = 1;
    if (name[i] == '#') ++semi, ++i;
    else if (name[i] == 'b') --semi, ++i;
    if (i + 1 != name.size() || name[i] < '0' || name[i] > '8') return 0;
    const int midi = (name[i] - '0' + 1) * 12 + semi;
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

AudioClip Synth::RenderSound(const nlohmann::json& recipe, int rate, const std::string& where) {
    const std::vector<Layer> layers = ReadLayers(recipe, where);
    AudioClip clip;
    clip.samples.assign(static_cast<std::size_t>(LayerEnd(layers) * rate + 1) * 2, 0.0f);
    for (std::size_t i = 0; i < layers.size(); ++i)
        AddLayer(layers[i], 1.0, static_cast<std::uint32_t>(i + 1), rate, 0, 0, clip.samples);
    Normalise(clip.samples, Level(recipe, 0.6, where));
    return clip;
}

AudioClip Synth::RenderMusic(const nlohmann::json& pattern, int rate, const std::string& where) {
    if (!pattern.is_object()) Fail(where, "a music pattern must be an object");
    const double bpm = Number(pattern, "bpm", 100, where);
    const double steps_per_beat = Number(pattern, "steps_per_beat", 2, where);
    const double steps = Number(pattern, "steps", 32, where);
    if (bpm < 30 || bpm > 300 || steps_per_beat < 1 || steps < 1 || steps > 1024)
        Fail(where, "bpm must be in [30, 300], steps_per_beat >= 1, steps in [1, 1024]");
    const double step_seconds = 60.0 / bpm / steps_per_beat;
    const std::size_t frames = static_cast<std::size_t>(std::llround(steps * step_seconds * rate));
    if (!pattern.contains("tracks") || !pattern["tracks"].is_array() || pattern["tracks"].empty())
        Fail(where, "needs a non-empty array \"tracks\"");
    AudioClip clip;
    clip.loop = true;
    clip.samples.assign(frames * 2, 0.0f);
    std::uint32_t seed = 1;
    for (std::size_t t = 0; t < pattern["tracks"].size(); ++t) {
        const auto& track = pattern["tracks"][t];
        const std::string at = where + " track " + std::to_string(t);
        if (!track.is_object() || !track.contains("instrument") || !track["notes"].is_string())
            Fail(at, "needs \"instrument\" and a string \"notes\"");
        const std::vector<Layer> instrument = ReadLayers(track["instrument"], at);
        const double base = instrument.front().freq;
        std::vector<std::string> tokens;
        std::istringstream words(track["notes"].get<std::string>());
        for (std::string w; words >> w;) tokens.push_back(w);
        if (tokens.empty()) Fail(at, "field \"notes\" is empty");
        for (std::size_t s = 0; s < static_cast<std::size_t>(steps); ++s) {
            const std::string& token = tokens[s % tokens.size()];
            if (token == ".") continue;
            const std::size_t start = static_cast<std::size_t>(std::llround(s * step_seconds * rate));
            std::istringstream chord(token);
            for (std::string note; std::getline(chord, note, '+');) {
                const double f = note == "x" ? base : NoteFrequency(note);
                if (f <= 0) Fail(at, "\"" + note + "\" is not a note, \".\" or \"x\"");
                for (const Layer& l : instrument) AddLayer(l, f / base, seed++, rate, start, frames, clip.samples);
            }
        }
    }
    Normalise(clip.samples, Level(pattern, 0.35, where));
    return clip;
}

}  // namespace platform
