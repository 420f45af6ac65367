// Plays an item's authored animation states, and reads the "ItemAnimator" template fields.
#include "board/item_animator.h"

#include "board/object_path.h"
#include "platform/animator.h"
#include "platform/log.h"
#include "platform/object_template.h"

namespace nightwall {

// Turns an item's named moves into calls on one animation controller. The public methods pick a
// state name from the configuration and pass it to the private Play, which refuses empty names and
// wakes a paused controller. The controller is found by path on first need and cached, so waking
// the component merely does that lookup early.
void ItemAnimator::Awake() { animator(); }

platform::Animator* ItemAnimator::animator() {
    // A failed lookup leaves the pointer null, so the next call tries again. Configure clears it
    // too, since a new path may lead to another controller.
    if (!animator_) animator_ = FindComponentByPath<platform::Animator>(object(), config_.animator);
    return animator_;
}

const std::string& ItemAnimator::StateAt(const std::vector<std::string>& states, int index) {
    // Static because the function returns a reference, which must stay valid after the call; Play
    // treats the empty name as an unnamed state.
    static const std::string kNone;
    if (index < 0 || index >= static_cast<int>(states.size())) return kNone;
    return states[static_cast<std::size_t>(index)];
}

// A paused controller (the drop pose holds it at speed 0) resumes at double speed; a running one
// keeps whatever speed it has.
void ItemAnimator::Play(const std::string& state, float normalized_time) {
    if (state.empty()) {
        platform::Log::Warning(object().name() + " play anim '" + state + "' is empty!!!");
        return;
    }
    platform::Animator* a = animator();
    if (!a) return;
    // A speed of 0 becomes 2, while a controller running at 1 stays at 1.
    if (a->speed() <= 0.0f) a->SetSpeed(kResumeSpeed);
    a->Play(state, normalized_time);
}

void ItemAnimator::PlayUp(float dt) { Play(config_.up_state, dt); }

float ItemAnimator::GetUpTime() {
    platform::Animator* a = animator();
    // The normalised time belongs to whichever state is current, so it is read only once that
    // state is known to be the lift.
    if (!a || config_.up_state.empty() || !a->IsInState(config_.up_state)) return 0.0f;
    return a->normalizedTime();
}

void ItemAnimator::PlayDown(float dt) { Play(config_.down_state, dt); }

void ItemAnimator::SetDrop() {
    Play(config_.drop_state, 0.0f);
    // The pause has to follow Play, which would otherwise turn a speed of 0 back into
    // kResumeSpeed.
    if (platform::Animator* a = animator()) a->SetSpeed(0.0f);
}

void ItemAnimator::PlayDrop(float dt) { Play(config_.drop_state, dt); }
void ItemAnimator::PlayMerge(float dt) { Play(config_.merge_state, dt); }
void ItemAnimator::SetIdle() { Play(config_.idle_state, 1.0f); }
void ItemAnimator::PlayIdle(float dt) { Play(config_.idle_state, dt); }
void ItemAnimator::PlayShoot(int index, float dt) { Play(StateAt(config_.shoot_states, index), dt); }
void ItemAnimator::PlayReload(int index, float dt) { Play(StateAt(config_.reload_states, index), dt); }

namespace {
std::vector<std::string> ReadStates(const platform::FieldReader& r, const std::string& key) {
    return r.Strings(key, {});
}
}  // namespace

void ItemAnimator::RegisterType() {
    using platform::FieldReader;
    platform::ComponentRegistry::Register(
        "ItemAnimator", [](const FieldReader& r) -> std::unique_ptr<platform::ComponentSpec> {
            ItemAnimatorConfig c;
            c.animator = r.String("animator", ".");
            c.up_state = r.String("up_state", "");
            c.down_state = r.String("down_state", "");
            c.drop_state = r.String("drop_state", "");
            c.merge_state = r.String("merge_state", "");
            c.idle_state = r.String("idle_state", "");
            c.shoot_states = ReadStates(r, "shoot_states");
            c.reload_states = ReadStates(r, "reload_states");
            return std::make_unique<platform::ConfiguredSpec<ItemAnimator, ItemAnimatorConfig>>(c);
        });
}

}  // namespace nightwall
