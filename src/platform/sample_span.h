// A sample span: the clip times [from, until) over which a track's sample stays the same to the
// bit, so whoever sampled it can tell a later time needs no new sample.
#pragma once

namespace platform {

struct SampleSpan {
    float from = 1.0f;
    float until = 0.0f;  // empty until a sample sets it
    bool Holds(float time) const { return time >= from && time < until; }
};

}  // namespace platform
