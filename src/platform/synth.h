// Our small synthesiser: turns a sound recipe (layers of oscillators or noise with a pitch sweep,
// an envelope and a filter) or a music pattern (instruments playing note steps at a tempo) into
// PCM at load. Recipes are authored data under assets/audio; nothing here knows a game sound.
// Rule: rendering is a pure function of the recipe and the sample rate (noise comes from a seeded
// generator of its own), and a music loop is rendered so that its last frame runs on into its
// first: a note still sounding at the end of the loop is folded back onto its start.
#pragma once

#include <nlohmann/json.hpp>

#include <string>

#include "platform/audio_mixer.h"

namespace platform {

class Synth {
public:
    /// A one-shot sound from {"layers": [...], "gain": g}. Throws ContentError naming `where`.
    static AudioClip RenderSound(const nlohmann::json& recipe, int sample_rate, const std::string& where);
    /// A seamless loop from {"bpm", "steps_per_beat", "steps", "tracks": [...]}.
    static AudioClip RenderMusic(const nlohmann::json& pattern, int sample_rate, const std::string& where);
    /// Frequency of a note name such as "A4", "C#3" or "Eb5"; 0 when it is not a note.
    static double NoteFrequency(const std::string& name);
};

}  // namespace platform
