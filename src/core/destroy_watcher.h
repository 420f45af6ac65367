// A component that tells its owner when its scene object is freed, so that long-lived holders
// (pools, the deferred-call runner) forget pointers into a scene that went away instead of
// keeping them dangling. Rule: the callback runs while the object is being freed and must only
// forget pointers, never touch the object or its scene tree.
#pragma once

#include <functional>
#include <utility>

#include "platform/component.h"

namespace nightwall {

class DestroyWatcher : public platform::Component {
public:
    DestroyWatcher() = default;
    explicit DestroyWatcher(std::function<void()> on_freed) : on_freed_(std::move(on_freed)) {}
    ~DestroyWatcher() override {
        if (on_freed_) on_freed_();
    }

    void Arm(std::function<void()> on_freed) { on_freed_ = std::move(on_freed); }
    /// The holder let go first: nothing is called any more.
    void Disarm() { on_freed_ = nullptr; }
    bool armed() const { return static_cast<bool>(on_freed_); }

private:
    std::function<void()> on_freed_;
};

}  // namespace nightwall
