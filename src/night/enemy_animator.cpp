// The dragon's four states, the wing-beat hand-over between them and the death callback.
#include "night/enemy_animator.h"

#include <cmath>
#include <utility>

#include "board/object_path.h"
#include "platform/animator.h"
#include "platform/log.h"
#include "platform/object_template.h"

namespace nightwall {

platform::Animator* EnemyAnimator::GetAnimator() {
    if (!animator) animator = FindComponentByPath<platform::Animator>(object(), config_.animator);
    return animator;
}

void EnemyAnimator::Play(const std::string& state, float normalized_time) {
    if (state.empty()) {
        platform::Log::Warning("play anim empty!!!");
        return;
    }
    if (platform::Animator* a = GetAnimator()) a->Play(state, normalized_time);
}

void EnemyAnimator::SetSpeed(float speed) {
    if (platform::Animator* a = GetAnimator()) a->SetSpeed(speed);
}

float EnemyAnimator::Speed() {
    platform::Animator* a = GetAnimator();
    return a ? a->speed() : 1.0f;
}

// Only the fraction of the current beat: the flight may have looped many times.
float EnemyAnimator::BeatOf(const std::string& state) {
    platform::Animator* a = GetAnimator();
    if (!a || state.empty() || !a->IsInState(state)) return 0.0f;
    const float t = a->normalizedTime();
    return t - std::floor(t);
}

void EnemyAnimator::PlayFly(float dt) { Play(config_.fly_state, dt); }

void EnemyAnimator::PlayFreezeFly(float dt) { Play(config_.freeze_fly_state, dt); }

void EnemyAnimator::PlayDie(Action callback, float dt) {
    die_action = std::move(callback);
    SetSpeed(1.0f);
    Play(config_.die_state, dt);
}

void EnemyAnimator::PlayFreezeDie(Action callback, float dt) {
    die_action = std::move(callback);
    SetSpeed(1.0f);
    Play(config_.freeze_die_state, dt);
}

void EnemyAnimator::ChangeNormalFly(float speed) {
    const float beat = BeatOf(config_.freeze_fly_state);
    SetSpeed(speed);
    PlayFly(beat);
}

void EnemyAnimator::ChangeFreezeFly(float speed) {
    const float beat = BeatOf(config_.fly_state);
    SetSpeed(speed);
    PlayFreezeFly(beat);
}

// Taken out before it runs: the callback returns the dragon to its pool, and the next life's
// death callback must not be wiped by this one finishing.
void EnemyAnimator::DieAction() {
    if (!die_action) return;
    Action action = std::move(die_action);
    die_action.Reset();
    action();
}

void EnemyAnimator::OnMessage(std::string_view message) {
    if (message == kDieEvent) DieAction();
}

void EnemyAnimator::RegisterType() {
    using platform::FieldReader;
    platform::ComponentRegistry::Register(
        "EnemyAnimator", [](const FieldReader& r) -> std::unique_ptr<platform::ComponentSpec> {
            EnemyAnimatorConfig c;
            c.animator = r.String("animator", ".");
            c.fly_state = r.String("fly_state", "");
            c.freeze_fly_state = r.String("freeze_fly_state", "");
            c.die_state = r.String("die_state", "");
            c.freeze_die_state = r.String("freeze_die_state", "");
            return std::make_unique<platform::ConfiguredSpec<EnemyAnimator, EnemyAnimatorConfig>>(c);
        });
}

}  // namespace nightwall
