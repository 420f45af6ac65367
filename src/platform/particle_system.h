// A particle effect: a main duration, played when its object is activated. Headless, it only
// keeps time; what it would emit is the window host's business.
#pragma once

#include "platform/component.h"

namespace platform {

struct ParticleSystemConfig {
    float duration = 1.0f;  // the main duration, seconds of scaled time
    bool loop = false;
    bool play_on_awake = true;  // plays on every activation
};

class ParticleSystem : public Component {
public:
    ParticleSystem() {
        MarkKind(ComponentKind::ParticleSystem);
        SetUpdating(false);  // until it plays
    }
    float duration() const { return config_.duration; }
    bool loop() const { return config_.loop; }
    bool isPlaying() const { return playing_; }
    /// Seconds since the last Play (wraps for looping effects).
    float playTime() const { return time_; }
    int playCount() const { return play_count_; }
    void Play();
    void Stop();

    void Configure(const ParticleSystemConfig& config) { config_ = config; }
    /// Registers the "ParticleSystem" template fields: duration, loop, play_on_awake.
    static void RegisterType();
    UpdatePhase phase() const override { return UpdatePhase::Particles; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    ParticleSystemConfig config_;
    bool playing_ = false;
    float time_ = 0.0f;
    int play_count_ = 0;
};

}  // namespace platform
