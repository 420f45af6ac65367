// Frame time samples and their percentiles (nearest rank).
#include "web/frame_times.h"

#include <algorithm>
#include <cmath>

namespace nightwall {
namespace {

// Sorts its own copy, so the recorded samples keep their order. Five values at 0.5 give ceil(2.5)
// = rank 3, index 2.
double Percentile(std::vector<double> values, double fraction) {
    if (values.empty()) return 0.0;
    std::sort(values.begin(), values.end());
    const auto rank = static_cast<std::size_t>(std::ceil(fraction * static_cast<double>(values.size())));
    // The lower clamp keeps a fraction of 0 from indexing before the first value.
    return values[std::clamp<std::size_t>(rank, 1, values.size()) - 1];
}

}  // namespace

void FrameTimes::Start() {
    work_.clear();
    intervals_.clear();
    work_.reserve(kCapacity);
    intervals_.reserve(kCapacity);
    last_start_ = -1.0;
    on_ = true;
}

void FrameTimes::Record(double start_ms, double end_ms) {
    // Stopping at kCapacity keeps push_back within the reserved space.
    if (!on_ || work_.size() == kCapacity) return;
    work_.push_back(end_ms - start_ms);
    // The first frame after Start has no earlier start to measure from, so it adds no interval.
    if (last_start_ >= 0.0) intervals_.push_back(start_ms - last_start_);
    last_start_ = start_ms;
}

FrameTimeFigures FrameTimes::Figures() const {
    return {work_.size(), Percentile(work_, 0.5), Percentile(work_, 0.99), Percentile(intervals_, 0.5),
            Percentile(intervals_, 0.99)};
}

}  // namespace nightwall
