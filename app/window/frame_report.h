// The frame times of a window session: how long each displayed frame took from one present to
// the next, and how much of it was the game's own work (steps, drawing, presenting), written as
// one JSON object (p50, p99, worst, frames over 16.7 ms) when the session ends.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace nightwall {

class FrameReport {
public:
    FrameReport() { intervals_.reserve(1 << 16); work_.reserve(1 << 16); }
    void Add(double interval_seconds, double work_seconds) {
        intervals_.push_back(interval_seconds);
        work_.push_back(work_seconds);
    }
    int frames() const { return static_cast<int>(intervals_.size()); }
    /// The summary as JSON text.
    std::string Summary() const;
    bool Write(const std::filesystem::path& file, std::string& error) const;

private:
    std::vector<double> intervals_;
    std::vector<double> work_;
};

}  // namespace nightwall
