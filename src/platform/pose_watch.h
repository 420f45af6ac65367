// A pose watch: the slot through which a resting animator hears of any change to what it holds
// (an object's transform or the tree below it, a sprite renderer's or a UI graphic's sprite and
// colour). A resting animator leaves the frame's list; the first write by anyone else wakes it,
// so it puts its value back at the next animation step, as one that wrote every frame would.
// Rule: every setter of such a value calls Touch; one animator a slot (a second one finds it
// taken and stays awake).
#pragma once

namespace platform {

class Animator;

class PoseWatch {
public:
    PoseWatch() = default;
    PoseWatch(const PoseWatch&) = delete;
    PoseWatch& operator=(const PoseWatch&) = delete;

    void Touch() {
        if (animator_) [[unlikely]]
            Wake();
    }
    /// Takes the slot for `animator`; false when another holds it.
    bool Watch(Animator* animator) {
        if (animator_ && animator_ != animator) return false;
        animator_ = animator;
        return true;
    }
    void Unwatch(const Animator* animator) {
        if (animator_ == animator) animator_ = nullptr;
    }

private:
    void Wake();
    Animator* animator_ = nullptr;
};

}  // namespace platform
