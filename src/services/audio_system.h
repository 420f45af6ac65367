// The game's sound, wired: a mixer at the host's sample rate with every authored sound group
// rendered into it, connected to the sound facade together with the host's haptics.
// Rule: one per process, made by the executable that owns the host; without an open audio device
// nothing is rendered (the headless driver stays fast) and the facade only records.
#pragma once

#include <filesystem>
#include <memory>

#include "platform/audio_mixer.h"
#include "platform/host.h"

namespace nightwall {

class AudioSystem {
public:
    /// Renders `audio_dir` (sounds.json, music.json) when the device is open; throws ContentError
    /// on broken content.
    AudioSystem(platform::Host& host, const std::filesystem::path& audio_dir);
    ~AudioSystem();
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    platform::AudioMixer* mixer() { return mixer_.get(); }

private:
    std::unique_ptr<platform::AudioMixer> mixer_;
};

}  // namespace nightwall
