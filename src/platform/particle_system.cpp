// Particle effect timing and its authored fields.
#include "platform/particle_system.h"

#include "platform/object_template.h"
#include "platform/time.h"

namespace platform {

// Only a playing effect keeps time, so only a playing one is in the frame's particle list.
void ParticleSystem::Play() {
    playing_ = true;
    SetUpdating(true);
    time_ = 0.0f;
    ++play_count_;
}

void ParticleSystem::Stop() {
    playing_ = false;
    SetUpdating(false);
}

void ParticleSystem::OnEnable() {
    if (config_.play_on_awake) Play();
}

void ParticleSystem::OnDisable() { Stop(); }

void ParticleSystem::Update() {
    if (!playing_) return;
    time_ += time().deltaTime();
    if (time_ < config_.duration) return;
    if (config_.loop && config_.duration > 0.0f) {
        while (time_ >= config_.duration) time_ -= config_.duration;
    } else {
        Stop();
    }
}

void ParticleSystem::RegisterType() {
    ComponentRegistry::Register("ParticleSystem", [](const FieldReader& r) -> std::unique_ptr<ComponentSpec> {
        ParticleSystemConfig c;
        c.duration = r.Float("duration");
        if (c.duration < 0.0f) r.Fail("duration", "must not be negative");
        c.loop = r.Bool("loop", false);
        c.play_on_awake = r.Bool("play_on_awake", true);
        return std::make_unique<ConfiguredSpec<ParticleSystem, ParticleSystemConfig>>(c);
    });
}

}  // namespace platform
