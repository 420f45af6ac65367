// The game's sound, wired: a mixer at the host's sample rate with every authored sound group
// rendered into it, connected to the sound facade together with the host's haptics.
// Rule: one per process, made by the executable that owns the host; without an open audio device
// nothing is rendered (the headless driver stays fast) and the facade only records. A window or a
// page renders the sounds while its loading screen shows, so its first picture does not wait.
#pragma once

#include <filesystem>
#include <memory>

#include "platform/audio_mixer.h"
#include "platform/host.h"
#include "platform/sound_bank.h"

namespace nightwall {

class AudioSystem {
public:
    /// Renders `audio_dir` (sounds.json, music.json) when the device is open; throws ContentError
    /// on broken content.
    AudioSystem(platform::Host& host, const std::filesystem::path& audio_dir);
    /// Reads the setup only: the sounds are rendered one a call of RenderNext (a loading screen's
    /// frames), and the mixer reaches the sound facade once the last is, before any can play.
    struct Deferred {};
    AudioSystem(platform::Host& host, const std::filesystem::path& audio_dir, Deferred);
    ~AudioSystem();
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    /// Renders the next sound; false once all are (and the mixer is connected). Throws ContentError.
    bool RenderNext();
    /// The share of the sounds rendered, 0 to 1 (1 without a device).
    float progress() const;
    platform::AudioMixer* mixer() { return mixer_.get(); }

private:
    platform::Host& host_;
    std::unique_ptr<platform::AudioMixer> mixer_;
    std::unique_ptr<platform::SoundBank> bank_;  // while sounds are still to be rendered
};

}  // namespace nightwall
