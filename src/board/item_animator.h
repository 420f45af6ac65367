// The animation driver of an item or shooter: plays the item's authored states (lift, put-down,
// drop, landing, merge-appear, idle, shoot, reload) on its animation controller.
// Rule: every play resumes a paused controller at double speed, so an item frozen in its drop pose
// lands quickly; a state the template left unnamed plays nothing and says so in the log.
#pragma once

#include <string>
#include <vector>

#include "platform/component.h"

namespace platform {
class Animator;
}

namespace nightwall {

struct ItemAnimatorConfig {
    std::string animator = ".";  // path of the object carrying the controller
    std::string up_state;
    std::string down_state;
    std::string drop_state;
    std::string merge_state;
    std::string idle_state;
    std::vector<std::string> shoot_states;
    std::vector<std::string> reload_states;
};

class ItemAnimator : public platform::Component {
public:
    /// Speed a paused controller resumes at.
    static constexpr float kResumeSpeed = 2.0f;

    void PlayUp(float dt);
    /// The current state's normalised time when it is the lift, else 0.
    float GetUpTime();
    void PlayDown(float dt);
    /// Drop state from 0, then the controller is paused: the item hangs in its drop pose.
    void SetDrop();
    void PlayDrop(float dt);
    void PlayMerge(float dt);
    /// Idle state at its end.
    void SetIdle();
    void PlayIdle(float dt);
    /// A chest's opening is shoot state 0. An index without a state plays nothing.
    void PlayShoot(int index, float dt);
    void PlayReload(int index, float dt);

    platform::Animator* animator();
    const ItemAnimatorConfig& states() const { return config_; }

    void Configure(const ItemAnimatorConfig& config) {
        config_ = config;
        animator_ = nullptr;
    }
    /// Registers the "ItemAnimator" template fields: animator (path), up_state, down_state,
    /// drop_state, merge_state, idle_state, shoot_states, reload_states.
    static void RegisterType();

protected:
    void Awake() override;

private:
    void Play(const std::string& state, float normalized_time);
    static const std::string& StateAt(const std::vector<std::string>& states, int index);

    ItemAnimatorConfig config_;
    platform::Animator* animator_ = nullptr;
};

}  // namespace nightwall
