// The phase lengths and the hand-over of overshooting time from phase to phase.
#include "night/shoot_timer.h"

#include <algorithm>
#include <utility>

namespace nightwall {

// Runs a cycle through shoot, wait and reload back to idle, driven by Update once StartShoot has
// begun it. Each phase has its own counter; when that reaches the phase's length, the finish
// action runs and the excess goes to the next phase, which begins partly elapsed or is skipped.
ShootTimer::ShootTimer(float duration, float shoot_spend, float reload_spend, BeginAction begin_action,
                       FinishAction finish_action)
    : state_begin_action(std::move(begin_action)), state_finish_action(std::move(finish_action)) {
    SetDuration(duration, shoot_spend, reload_spend);
}

void ShootTimer::SetDuration(float duration, float shoot_spend, float reload_spend) {
    duration_ = duration;
    shoot_ = std::min(shoot_spend, duration);
    // For a duration of 2 with spends 0.5 and 0.6, reloading starts at 1.4 and the wait is 0.9.
    // For a duration of 1 with spends 0.7 and 0.6, the max holds the start at 0.7, leaving no wait
    // and 0.3 of reloading.
    reload_delay = std::max(duration - reload_spend, shoot_);
    wait_ = reload_delay - shoot_;
    reload_ = duration - reload_delay;
}

void ShootTimer::SetStateAction(BeginAction begin_action, FinishAction finish_action) {
    state_begin_action = std::move(begin_action);
    state_finish_action = std::move(finish_action);
}

void ShootTimer::InitStatus() {
    state_ = ShootState::Init;
    current_ = 0.0f;
    current_shoot_ = 0.0f;
    current_wait_ = 0.0f;
    current_reload_ = 0.0f;
}

void ShootTimer::StartShoot() {
    // A cycle still running is dropped here without its finish calls.
    InitStatus();
    state_ = ShootState::Shoot;
    begin(ShootState::Shoot, 0.0f);
}

// A finish action may end the cycle from outside (the shooter reset): the hand-over then stops.
void ShootTimer::Update(float dt) {
    if (state_ == ShootState::Init) return;
    current_ += dt;
    switch (state_) {
        case ShootState::Shoot:
            current_shoot_ += dt;
            if (current_shoot_ < shoot_) return;
            finish(ShootState::Shoot);
            // A shoot phase of 0.5 whose counter stands at 0.52 hands 0.02 to the wait.
            if (state_ == ShootState::Shoot) startWait(current_shoot_ - shoot_);
            return;
        case ShootState::Wait:
            current_wait_ += dt;
            if (current_wait_ < wait_) return;
            finish(ShootState::Wait);
            if (state_ == ShootState::Wait) startReload(current_wait_ - wait_);
            return;
        case ShootState::Reload:
            current_reload_ += dt;
            if (current_reload_ < reload_) return;
            finish(ShootState::Reload);
            if (state_ == ShootState::Reload) endCycle();
            return;
        case ShootState::Init:
            return;
    }
}

void ShootTimer::startWait(float overshoot) {
    current_wait_ = overshoot;
    // Also catches a wait of length 0, so the division below never has a zero divisor.
    if (overshoot >= wait_) {
        startReload(overshoot - wait_);
        return;
    }
    state_ = ShootState::Wait;
    begin(ShootState::Wait, overshoot / wait_);
}

void ShootTimer::startReload(float overshoot) {
    current_reload_ = overshoot;
    if (overshoot >= reload_) {
        endCycle();
        return;
    }
    state_ = ShootState::Reload;
    begin(ShootState::Reload, overshoot / reload_);
}

void ShootTimer::endCycle() {
    // Idle is set before the finish action runs, so the action may start a new cycle without it
    // being overwritten here.
    state_ = ShootState::Init;
    finish(ShootState::Init);
}

void ShootTimer::begin(ShootState state, float normalized) {
    if (state_begin_action) state_begin_action(state, normalized);
}

void ShootTimer::finish(ShootState state) {
    if (state_finish_action) state_finish_action(state);
}

}  // namespace nightwall
