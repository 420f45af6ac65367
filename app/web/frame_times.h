// The time each animation frame of the page takes (the game's steps and the drawing) and the
// interval between frames, kept for the last few thousand frames once asked, for the page's
// figures. Rule: recording allocates nothing; the buffers are sized when measuring starts.
#pragma once

#include <cstddef>
#include <vector>

namespace nightwall {

struct FrameTimeFigures {
    std::size_t frames = 0;
    double work_p50 = 0.0;
    double work_p99 = 0.0;
    double interval_p50 = 0.0;
    double interval_p99 = 0.0;
};

class FrameTimes {
public:
    static constexpr std::size_t kCapacity = 4096;

    /// Starts a fresh measurement (until then nothing is recorded).
    void Start();
    /// One frame's start and end, in milliseconds of one clock.
    void Record(double start_ms, double end_ms);
    FrameTimeFigures Figures() const;

private:
    std::vector<double> work_;
    std::vector<double> intervals_;
    double last_start_ = -1.0;
    bool on_ = false;
};

}  // namespace nightwall
