// Loading the next scene bit by bit while the current one keeps drawing: the engine's background
// scene load. The loader does one piece of work per frame (no worker threads: the game has one
// thread), reports how far it is, and waits at 0.9 until activation is allowed, as the engine's
// does, so a loading screen can hold its last moment on screen.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace platform {

class SceneLoadOperation {
public:
    /// The pieces of work, done in order, one a frame; `activate` opens the loaded scene.
    SceneLoadOperation(std::vector<std::function<void()>> steps, std::function<void()> activate)
        : steps_(std::move(steps)), activate_(std::move(activate)) {}

    /// Held false, the load stops at 0.9 once its work is done.
    bool allowSceneActivation = true;

    /// 0 to 0.9 while working, 0.9 when held, 1 once activated.
    float progress() const {
        if (done_) return 1.0f;
        if (next_ >= steps_.size()) return 0.9f;  // exactly, whatever the rounding of the steps
        return 0.9f * static_cast<float>(next_) / static_cast<float>(steps_.size());
    }
    bool isDone() const { return done_; }

    /// One frame of loading: the next piece of work, or the activation when allowed.
    void Step() {
        if (done_) return;
        if (next_ < steps_.size()) {
            steps_[next_++]();
            return;
        }
        if (!allowSceneActivation) return;
        if (activate_) activate_();
        done_ = true;
    }

private:
    std::vector<std::function<void()>> steps_;
    std::function<void()> activate_;
    std::size_t next_ = 0;
    bool done_ = false;
};

}  // namespace platform
