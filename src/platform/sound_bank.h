// Loads the authored sound setup into a mixer: the buses, every sound group with its bus, volume,
// voice limit and named variations, each rendered by the synthesiser at load.
// Rule: broken content is refused with a ContentError that names the file and the field.
#pragma once

#include <filesystem>

#include "platform/audio_mixer.h"

namespace platform {

class SoundBank {
public:
    /// Reads `dir`/sounds.json (effects) and `dir`/music.json (music loops) into `mixer`.
    static void Load(AudioMixer& mixer, const std::filesystem::path& dir);
};

}  // namespace platform
