// Making and connecting the game's mixer.
#include "services/audio_system.h"

#include "platform/sound_bank.h"
#include "services/audio_player.h"

namespace nightwall {

// Creates a mixer and a sound bank if the host's audio device is open, then renders the bank one
// sound per RenderNext call. This constructor runs that loop to its end, while the Deferred one
// leaves it to the caller. While bank_ exists the mixer is withheld from AudioPlayer; RenderNext
// drops the bank and connects it.
AudioSystem::AudioSystem(platform::Host& host, const std::filesystem::path& audio_dir)
    : AudioSystem(host, audio_dir, Deferred{}) {
    while (RenderNext()) {
    }
}

AudioSystem::AudioSystem(platform::Host& host, const std::filesystem::path& audio_dir, Deferred) : host_(host) {
    platform::AudioOut& out = host.Audio();
    if (out.IsOpen()) {
        mixer_ = std::make_unique<platform::AudioMixer>(out.SampleRate());
        bank_ = std::make_unique<platform::SoundBank>(*mixer_, audio_dir);
    }
    if (bank_ && bank_->total() == 0) bank_.reset();
    // The host's haptics at once; the mixer once its sounds are made.
    AudioPlayer::Connect(bank_ ? nullptr : mixer_.get(), &host);
}

bool AudioSystem::RenderNext() {
    if (!bank_) return false;
    if (bank_->RenderNext()) return true;
    bank_.reset();
    AudioPlayer::Connect(mixer_.get(), &host_);
    return false;
}

float AudioSystem::progress() const {
    // No bank means no device or nothing left to render, so both read as full; 3 of 12 sounds
    // gives 0.25.
    if (!bank_ || bank_->total() == 0) return 1.0f;
    return static_cast<float>(bank_->rendered()) / static_cast<float>(bank_->total());
}

AudioSystem::~AudioSystem() { AudioPlayer::Connect(nullptr, nullptr); }

}  // namespace nightwall
