// Making and connecting the game's mixer.
#include "services/audio_system.h"

#include "platform/sound_bank.h"
#include "services/audio_player.h"

namespace nightwall {

AudioSystem::AudioSystem(platform::Host& host, const std::filesystem::path& audio_dir) {
    platform::AudioOut& out = host.Audio();
    if (out.IsOpen()) {
        mixer_ = std::make_unique<platform::AudioMixer>(out.SampleRate());
        platform::SoundBank::Load(*mixer_, audio_dir);
    }
    AudioPlayer::Connect(mixer_.get(), &host);
}

AudioSystem::~AudioSystem() { AudioPlayer::Connect(nullptr, nullptr); }

}  // namespace nightwall
