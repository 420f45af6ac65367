// Loading the next scene bit by bit while the current one keeps drawing: the engine's background
// scene load. The loader does a piece of work per frame (no worker threads: the game has one
// thread), reports how far it is by the pieces' weights, and waits at 0.9 until activation is
// allowed, as the engine's does, so a loading screen can hold its last moment on screen.
#pragma once

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace platform {

class SceneLoadOperation {
public:
    /// A piece of the load. `run` does a frame's share of it and says how far the piece is (0 to
    /// 1; 1: done, the next piece follows next frame); `weight` is its share of the whole, so the
    /// progress follows the time the work takes rather than the count of pieces.
    struct Piece {
        std::function<float()> run;
        float weight = 1.0f;
        /// A piece done in one frame.
        Piece(std::function<void()> once, float w = 1.0f)
            : run([once = std::move(once)] {
                  once();
                  return 1.0f;
              }),
              weight(w) {}
        /// A piece that takes as many frames as it needs.
        static Piece Frames(std::function<float()> part, float w) {
            Piece p([] {}, w);
            p.run = std::move(part);
            return p;
        }
    };

    /// The pieces of work, done in order, one a frame; `activate` opens the loaded scene.
    SceneLoadOperation(std::vector<Piece> steps, std::function<void()> activate)
        : steps_(std::move(steps)), activate_(std::move(activate)) {
        for (const Piece& p : steps_) total_ += p.weight;
    }
    SceneLoadOperation(std::vector<std::function<void()>> steps, std::function<void()> activate)
        : SceneLoadOperation(std::vector<Piece>(steps.begin(), steps.end()), std::move(activate)) {}

    /// Held false, the load stops at 0.9 once its work is done.
    bool allowSceneActivation = true;

    /// 0 to 0.9 while working, 0.9 when held, 1 once activated.
    float progress() const {
        if (done_) return 1.0f;
        if (next_ >= steps_.size()) return 0.9f;  // exactly, whatever the rounding of the steps
        if (total_ <= 0.0f) return 0.0f;
        const float part = done_weight_ + steps_[next_].weight * part_;
        return std::min(0.9f, 0.9f * part / total_);
    }
    bool isDone() const { return done_; }

    /// One frame of loading: the next piece of work, or the activation when allowed.
    void Step() {
        if (done_) return;
        if (next_ < steps_.size()) {
            const float part = steps_[next_].run();
            if (part < 1.0f) {
                part_ = std::max(part_, part);
                return;
            }
            done_weight_ += steps_[next_++].weight;
            part_ = 0.0f;
            return;
        }
        if (!allowSceneActivation) return;
        if (activate_) activate_();
        done_ = true;
    }

private:
    std::vector<Piece> steps_;
    std::function<void()> activate_;
    std::size_t next_ = 0;
    float total_ = 0.0f;
    float done_weight_ = 0.0f;
    float part_ = 0.0f;  // of the piece under way
    bool done_ = false;
};

}  // namespace platform
