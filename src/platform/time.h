// The frame clock: scaled and unscaled frame time, the time scale, real time and the frame count.
// One Time lives in each Scene; the host advances it once per frame and nothing else writes it.
#pragma once

#include <cstdint>

namespace platform {

class Time {
public:
    /// Seconds of game time this frame (unscaled delta times the time scale).
    float deltaTime() const { return delta_; }
    /// Seconds of wall-clock time this frame, whatever the time scale.
    float unscaledDeltaTime() const { return unscaled_delta_; }
    float timeScale() const { return time_scale_; }
    /// Popups that pause the game set 0; everything on scaled time then stands still.
    void setTimeScale(float s) { time_scale_ = s < 0.0f ? 0.0f : s; }
    /// Game time since start, in seconds (sum of scaled frame times).
    double time() const { return time_; }
    /// Unscaled time since start, in seconds.
    double unscaledTime() const { return unscaled_time_; }
    /// Real time since the process started. The headless host feeds its fixed frames here too,
    /// so replays are identical.
    double realtimeSinceStartup() const { return realtime_; }
    std::int64_t frameCount() const { return frame_count_; }

    /// Called by the scene at the start of a frame with the host's real frame time.
    void BeginFrame(float unscaled_dt) {
        unscaled_delta_ = unscaled_dt;
        delta_ = unscaled_dt * time_scale_;
        time_ += delta_;
        unscaled_time_ += unscaled_dt;
        realtime_ += unscaled_dt;
        ++frame_count_;
    }

private:
    float delta_ = 0.0f;
    float unscaled_delta_ = 0.0f;
    float time_scale_ = 1.0f;
    double time_ = 0.0;
    double unscaled_time_ = 0.0;
    double realtime_ = 0.0;
    std::int64_t frame_count_ = 0;
};

}  // namespace platform
