// The options every tween and sequence takes while it is being set up, written once for both
// builders (Tween, TweenSequence) so each setter returns the builder it was called on.
// A builder is only a manager and a handle: a stale one changes nothing.
#pragma once

#include <utility>

#include "platform/tween_handle.h"

namespace platform {

class TweenManager;

class TweenOptionsBase {
public:
    TweenOptionsBase(TweenManager* manager, TweenHandle handle) : manager_(manager), handle_(handle) {}

    TweenHandle handle() const { return handle_; }
    operator TweenHandle() const { return handle_; }
    bool IsPlaying() const;
    void Kill(bool complete = false) const;

protected:
    void ApplyDelay(float seconds) const;
    void ApplyLoops(int count, LoopType type) const;
    void ApplyUnscaled(bool unscaled) const;
    void ApplyOnComplete(TweenCallback callback) const;
    void ApplyId(const void* id) const;

    TweenManager* manager_;
    TweenHandle handle_;
};

template <class Self>
class TweenOptions : public TweenOptionsBase {
public:
    using TweenOptionsBase::TweenOptionsBase;

    /// Waits this long (on the tween's clock) before it starts and reads its start value.
    Self& SetDelay(float seconds) {
        ApplyDelay(seconds);
        return self();
    }
    /// Plays `count` cycles in all (1 = once, -1 = for ever). A sequence plays a tween placed in it
    /// at most once through (for-ever loops count as one there).
    Self& SetLoops(int count, LoopType type = LoopType::Restart) {
        ApplyLoops(count, type);
        return self();
    }
    /// Runs on unscaled time: on while the time scale is 0 (paused popups, tutorial). Ignored for a
    /// tween inside a sequence, which runs on its sequence's clock.
    Self& SetUnscaled(bool unscaled = true) {
        ApplyUnscaled(unscaled);
        return self();
    }
    /// Runs once when the tween reaches its end (or is completed); never when it is killed.
    Self& OnComplete(TweenCallback callback) {
        ApplyOnComplete(std::move(callback));
        return self();
    }
    /// The key KillId matches (a fade group, a UI element); the target object unless set.
    Self& SetId(const void* id) {
        ApplyId(id);
        return self();
    }

private:
    Self& self() { return static_cast<Self&>(*this); }
};

}  // namespace platform
