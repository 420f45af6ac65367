// Frame time statistics.
#include "window/frame_report.h"

#include <algorithm>
#include <fstream>

#include <nlohmann/json.hpp>

namespace nightwall {
namespace {

// Takes seconds and reports milliseconds, sorting its own copy; with no samples the result stays
// JSON null.
nlohmann::ordered_json Stats(std::vector<double> v) {
    nlohmann::ordered_json j;
    if (v.empty()) return j;
    std::sort(v.begin(), v.end());
    // The index is truncated: four values at 0.50 give index 2, the third smallest. The min keeps
    // q = 1 on the last value.
    auto at = [&](double q) { return v[std::min(v.size() - 1, static_cast<std::size_t>(q * static_cast<double>(v.size())))]; };
    const double budget = 1.0 / 60.0;
    j["p50_ms"] = at(0.50) * 1000.0;
    j["p99_ms"] = at(0.99) * 1000.0;
    j["worst_ms"] = v.back() * 1000.0;
    // With 0.1 ms of slack, a 16.7 ms frame is not counted but a 16.8 ms one is.
    j["over_16_7_ms"] = std::count_if(v.begin(), v.end(), [&](double t) { return t > budget + 1e-4; });
    return j;
}

}  // namespace

std::string FrameReport::Summary() const {
    nlohmann::ordered_json j;
    j["frames"] = frames();
    j["frame_time"] = Stats(intervals_);
    j["work_time"] = Stats(work_);
    return j.dump(2);
}

bool FrameReport::Write(const std::filesystem::path& file, std::string& error) const {
    std::ofstream out(file);
    if (!out) {
        error = "cannot write " + file.string();
        return false;
    }
    out << Summary() << '\n';
    // The stream buffers: a full disk shows only at the flush and the close.
    out.flush();
    out.close();
    // Stream errors stick, so this one test covers the write, the flush and the close.
    if (!out) {
        error = "cannot write " + file.string() + " (the disk may be full)";
        return false;
    }
    return true;
}

}  // namespace nightwall
