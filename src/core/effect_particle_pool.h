// The pool of particle effects: effects are asked for by name (the object name of their
// template) and played at a position, and each played effect goes back to the pool by itself
// once its main duration is over. Rule: a played effect is returned exactly once, by its timed
// return; if it is destroyed first (its scene or the pool root went), the timed return is
// cancelled instead of touching a freed object.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "core/template_pool.h"
#include "platform/particle_system.h"
#include "platform/routine.h"
#include "platform/vec2.h"

namespace nightwall {

class DestroyWatcher;

class EffectParticlePool : public TemplatePool<platform::ParticleSystem> {
public:
    EffectParticlePool(std::string name, std::vector<const platform::ObjectTemplate*> templates);
    ~EffectParticlePool() override;

    using TemplatePool::Request;
    using TemplatePool::Return;

    /// The base instance, marked with its template.
    platform::ParticleSystem* Create(const platform::ObjectTemplate* tmpl) override;
    /// By effect name; null when no template bears it.
    platform::ParticleSystem* Request(std::string_view name);
    /// Back to the queue of the template its marker names; destroyed when it has no marker.
    void Return(platform::ParticleSystem* item);

    /// The effect held while items fly together; the caller returns it.
    platform::ParticleSystem* RequestMergeEff();
    void PlayMergeEndEff(platform::Vec2 pos);
    void PlayDropWater(platform::Vec2 pos);
    /// Plays the named effect at `pos` and returns it after its main duration; nothing for an
    /// unknown name.
    void PlayEffect(std::string_view eff_name, platform::Vec2 pos);
    void PlayEffect(const platform::ObjectTemplate* eff_template, platform::Vec2 pos);

    /// Prewarms `count` of every effect, with room to play all of them at once.
    void PrewarmEffects(int count);
    /// The effects PrewarmEffects(count) makes.
    int PrewarmedEffects(int count) const;
    /// Played effects still waiting for their timed return.
    int PlayingCount() const { return static_cast<int>(_playing.size()); }

private:
    struct Playing {
        platform::ParticleSystem* item;
        DestroyWatcher* watch;
        platform::RoutineHandle handle;
    };

    const platform::ObjectTemplate* FindTemplate(std::string_view name) const;
    void FinishPlay(platform::ParticleSystem* item);
    void CancelPlay(platform::ParticleSystem* item);
    std::size_t PlayingIndex(const platform::ParticleSystem* item) const;

    std::map<std::string, const platform::ObjectTemplate*, std::less<>> _type_dic;
    std::vector<Playing> _playing;
};

}  // namespace nightwall
