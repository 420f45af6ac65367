// Effects by name, played and returned on time.
#include "core/effect_particle_pool.h"

#include <utility>

#include "core/delay_to_invoke.h"
#include "core/destroy_watcher.h"
#include "core/effect_template_marker.h"

namespace nightwall {

using platform::ObjectTemplate;
using platform::ParticleSystem;

// Runs the life of a played effect: PlayEffect takes an instance from the template pool, places
// it, starts a timed call and records both in _playing. FinishPlay removes that entry when the
// time is up and hands the instance back; CancelPlay removes it when the scene object is freed
// first and stops the timer. Instances taken directly through Request are not recorded, so their
// holder must call Return.
EffectParticlePool::EffectParticlePool(std::string name, std::vector<const ObjectTemplate*> templates)
    : TemplatePool(std::move(name), std::move(templates)) {
    // Known before the first effect plays, so no frame builds it.
    for (const ObjectTemplate* tmpl : this->templates())
        if (tmpl) _type_dic.emplace(tmpl->name, tmpl);  // the first of a name wins
}

void EffectParticlePool::PrewarmEffects(int count) {
    Prewarm(count);
    // With 3 templates and a count of 4 this reserves 12 entries, so twelve effects playing
    // together cause no reallocation.
    _playing.reserve(static_cast<std::size_t>(PrewarmedEffects(count)));
}

int EffectParticlePool::PrewarmedEffects(int count) const {
    return count * static_cast<int>(templates().size());
}

EffectParticlePool::~EffectParticlePool() {
    for (Playing& p : _playing) {
        // The watcher's callback and the timed call both captured this pool, so both are cut
        // before it goes.
        p.watch->Disarm();
        DelayToInvoke::StopRoutine(p.handle);
    }
    _playing.clear();
}

ParticleSystem* EffectParticlePool::Create(const ObjectTemplate* tmpl) {
    ParticleSystem* item = TemplatePool::Create(tmpl);
    if (!item) return nullptr;
    item->object().AddComponent<EffectTemplateMarker>()->template_ = tmpl;
    // Starts unarmed: PlayEffect arms it per play and FinishPlay disarms it, so freeing an idle
    // instance calls nothing.
    item->object().AddComponent<DestroyWatcher>();
    return item;
}

const ObjectTemplate* EffectParticlePool::FindTemplate(std::string_view name) const {
    auto it = _type_dic.find(name);
    return it == _type_dic.end() ? nullptr : it->second;
}

ParticleSystem* EffectParticlePool::Request(std::string_view name) { return Request(FindTemplate(name)); }

void EffectParticlePool::Return(ParticleSystem* item) {
    if (!item) return;
    const auto* marker = item->object().GetComponent<EffectTemplateMarker>();
    if (!marker) {
        item->object().scene().Destroy(&item->object());
        return;
    }
    Return(marker->template_, item);
}

ParticleSystem* EffectParticlePool::RequestMergeEff() { return Request("Merge_before"); }

void EffectParticlePool::PlayMergeEndEff(platform::Vec2 pos) { PlayEffect("Merge_after", pos); }

void EffectParticlePool::PlayDropWater(platform::Vec2 pos) { PlayEffect("Splash_effect", pos); }

void EffectParticlePool::PlayEffect(std::string_view eff_name, platform::Vec2 pos) {
    PlayEffect(FindTemplate(eff_name), pos);
}

void EffectParticlePool::PlayEffect(const ObjectTemplate* eff_template, platform::Vec2 pos) {
    ParticleSystem* item = Request(eff_template);
    if (!item) return;
    item->object().SetPosition(pos);
    auto* watch = item->object().GetComponent<DestroyWatcher>();
    // Even a duration of 0 fires on a later frame, not inside this call, so the entry pushed below
    // exists before FinishPlay looks for it.
    platform::RoutineHandle handle =
        DelayToInvoke::DelayToInvokeBySecond([this, item] { FinishPlay(item); }, item->duration());
    if (!handle || !watch) {
        // Nothing would ever give it back: do not leave it playing for good.
        Return(item);
        return;
    }
    watch->Arm([this, item] { CancelPlay(item); });
    _playing.push_back({item, watch, handle});
}

std::size_t EffectParticlePool::PlayingIndex(const ParticleSystem* item) const {
    for (std::size_t i = 0; i < _playing.size(); ++i)
        if (_playing[i].item == item) return i;
    return _playing.size();
}

void EffectParticlePool::FinishPlay(ParticleSystem* item) {
    const std::size_t i = PlayingIndex(item);
    if (i == _playing.size()) return;
    _playing[i].watch->Disarm();
    // Order does not matter, so the last entry fills the gap: finishing A in A, B, C leaves C, B.
    _playing[i] = _playing.back();
    _playing.pop_back();
    Return(item);
}

// The effect is being freed before its timed return: the return must not run.
void EffectParticlePool::CancelPlay(ParticleSystem* item) {
    const std::size_t i = PlayingIndex(item);
    if (i == _playing.size()) return;
    // Copied out first, because the next line overwrites the entry. The watcher stays armed: this
    // runs inside its callback, and disarming would destroy the function being executed.
    platform::RoutineHandle handle = _playing[i].handle;
    _playing[i] = _playing.back();
    _playing.pop_back();
    DelayToInvoke::StopRoutine(handle);
}

}  // namespace nightwall
