// A dragon's animation wrapper: its four authored states (flying, flying in ice, dying, dying in
// ice), the speed of the wing beat, and the end of the death clip. Rule: the death clips raise the
// "DieAction" event at their end, and that event runs the stored death callback exactly once; the
// wing beat never restarts when the dragon enters or leaves ice, it continues from where it was.
#pragma once

#include <string>
#include <string_view>

#include "platform/component.h"
#include "platform/inplace_function.h"

namespace platform {
class Animator;
}

namespace nightwall {

struct EnemyAnimatorConfig {
    std::string animator = ".";  // path of the object carrying the Animator (its events must reach us)
    std::string fly_state;
    std::string freeze_fly_state;
    std::string die_state;
    std::string freeze_die_state;
};

class EnemyAnimator : public platform::Component {
public:
    /// Held in place: a death callback is made on every kill and must not allocate.
    using Action = platform::InplaceFunction<void(), 48>;
    /// The animation event the death clips raise at their end.
    static constexpr std::string_view kDieEvent = "DieAction";

    /// Plays the flying state from normalised time `dt` (a fraction of the wing beat).
    void PlayFly(float dt);
    void PlayFreezeFly(float dt);
    /// Stores `callback` for the end of the clip, sets speed 1 and plays the death state at `dt`.
    void PlayDie(Action callback, float dt);
    void PlayFreezeDie(Action callback, float dt);
    /// Speed `speed`, then the flying state from where the icy flight had reached.
    void ChangeNormalFly(float speed);
    /// Speed `speed`, then the icy flight from where the normal flight had reached.
    void ChangeFreezeFly(float speed);
    /// Runs the death callback once and forgets it.
    void DieAction();
    bool HasDieAction() const { return static_cast<bool>(die_action); }

    /// The animation speed (1 when there is no animator).
    float Speed();
    void SetSpeed(float speed);
    platform::Animator* GetAnimator();
    const EnemyAnimatorConfig& States() const { return config_; }

    void OnMessage(std::string_view message) override;
    void Configure(const EnemyAnimatorConfig& config) {
        config_ = config;
        animator = nullptr;
    }
    /// Registers the "EnemyAnimator" template fields: animator, fly_state, freeze_fly_state,
    /// die_state, freeze_die_state.
    static void RegisterType();

private:
    void Play(const std::string& state, float normalized_time);
    /// Where `state` has reached in its current beat, 0 when another state plays.
    float BeatOf(const std::string& state);

    EnemyAnimatorConfig config_;
    platform::Animator* animator = nullptr;
    Action die_action;
};

}  // namespace nightwall
