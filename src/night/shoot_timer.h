// The timing of one shooter's cycle: shoot, wait, reload, then idle again. The shoot animation
// plays first, the reload animation is placed at the end of the cycle and the wait fills the gap,
// so a cycle always lasts its duration whatever the animations' lengths.
// Rule: time that overshoots a phase is carried into the next one, so the rate of fire never
// drifts with the frame rate; a phase that the carried time already covers is skipped without
// its begin or finish calls. Holds its actions in place: starting a cycle never allocates.
#pragma once

#include "night/shoot_state.h"
#include "platform/inplace_function.h"

namespace nightwall {

class ShootTimer {
public:
    /// A phase began: the phase and the fraction of it already elapsed (the carried time).
    using BeginAction = platform::InplaceFunction<void(ShootState, float), 16>;
    /// A phase ended; `Init` when the whole cycle ended.
    using FinishAction = platform::InplaceFunction<void(ShootState), 16>;

    ShootTimer() = default;
    /// Idle, with the phase lengths of SetDuration.
    ShootTimer(float duration, float shoot_spend, float reload_spend, BeginAction begin = nullptr,
               FinishAction finish = nullptr);

    /// Cycle `duration`; shoot phase min(shoot_spend, duration); reload phase up to
    /// `reload_spend`, cut short when the two animations do not fit; the wait in between.
    void SetDuration(float duration, float shoot_spend, float reload_spend);
    void SetStateAction(BeginAction begin, FinishAction finish);
    /// Idle, every counter 0.
    void InitStatus();
    /// Begins a cycle with its shoot phase.
    void StartShoot();
    /// Advances a running cycle by `dt`; nothing when idle.
    void Update(float dt);

    float Duration() const { return duration_; }
    float Shoot() const { return shoot_; }
    float Wait() const { return wait_; }
    float Reload() const { return reload_; }
    float ReloadDelay() const { return reload_delay; }
    ShootState State() const { return state_; }
    bool IsIdle() const { return state_ == ShootState::Init; }
    float Current() const { return current_; }
    float CurrentShoot() const { return current_shoot_; }
    float CurrentWait() const { return current_wait_; }
    float CurrentReload() const { return current_reload_; }

private:
    void startWait(float overshoot);
    void startReload(float overshoot);
    void endCycle();
    void begin(ShootState state, float normalized);
    void finish(ShootState state);

    float duration_ = 0.0f;
    float shoot_ = 0.0f;
    float wait_ = 0.0f;
    float reload_ = 0.0f;
    float reload_delay = 0.0f;  // from the cycle's start to the start of reloading
    ShootState state_ = ShootState::Init;
    float current_ = 0.0f;
    float current_shoot_ = 0.0f;
    float current_wait_ = 0.0f;
    float current_reload_ = 0.0f;
    BeginAction state_begin_action;
    FinishAction state_finish_action;
};

}  // namespace nightwall
