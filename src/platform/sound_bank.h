// Loads the authored sound setup into a mixer: the buses, every sound group with its bus, volume,
// voice limit and named variations, each rendered by the synthesiser at load.
// Rule: broken content is refused with a ContentError that names the file and the field.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/audio_mixer.h"

namespace platform {

class SoundBank {
public:
    /// Reads `dir`/sounds.json (effects) and `dir`/music.json (music loops) into `mixer`.
    static void Load(AudioMixer& mixer, const std::filesystem::path& dir);

    /// Reads the setup (buses, groups, recipes) into `mixer`; the sounds are rendered later, one
    /// by one (RenderNext), so that a loading screen shows while they are made.
    SoundBank(AudioMixer& mixer, const std::filesystem::path& dir);
    /// Renders the next sound into the mixer; false once every sound is. Throws ContentError.
    bool RenderNext();
    int rendered() const { return static_cast<int>(next_); }
    int total() const { return static_cast<int>(pending_.size()); }

private:
    struct Pending {
        std::string group;
        std::string variation;
        std::string where;
        nlohmann::json recipe;
        bool music = false;
    };
    void ReadFile(const std::filesystem::path& file, bool music);

    AudioMixer& mixer_;
    std::vector<Pending> pending_;
    std::size_t next_ = 0;
    double file_seconds_[2] = {0, 0};  // rendered so far, of sounds.json and of music.json
};

}  // namespace platform
