// The depth-capped parse and the strict value readers.
#include "data/json_text.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace nightwall {

namespace {

// The deepest nesting of arrays and objects in `text`, counting brackets outside strings, or
// more than `max_depth` as soon as that is passed. Exact for any text that is JSON; for one that
// is not, the parse after it refuses the text anyway. One pass, no allocation.
int NestingDepth(std::string_view text, int max_depth) {
    int depth = 0, deepest = 0;
    bool in_string = false, escaped = false;
    for (const char c : text) {
        if (in_string) {
            if (escaped) escaped = false;
            else if (c == '\\') escaped = true;
            else if (c == '"') in_string = false;
        } else if (c == '"') {
            in_string = true;
        } else if (c == '[' || c == '{') {
            if (++depth > deepest && (deepest = depth) > max_depth) return deepest;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return deepest;
}

}  // namespace

// The depth is checked before the parse and without a parser callback: with a callback the
// library re-examines the parent container at every object's end, which made a long array of
// small objects take time growing with the square of its length.
std::optional<nlohmann::json> ParseJsonCapped(std::string_view text, int max_depth, std::size_t max_bytes) {
    if (text.size() > max_bytes || NestingDepth(text, max_depth) > max_depth) return std::nullopt;
    try {
        nlohmann::json value = nlohmann::json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
        if (value.is_discarded()) return std::nullopt;
        return value;
    } catch (...) {
        // Only allocation failure can get here; a stored text must never stop the game.
        return std::nullopt;
    }
}

std::string DumpJson(const nlohmann::ordered_json& value) {
    return value.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

bool ReadJsonValue(const nlohmann::json& j, int& out) {
    if (j.is_number_unsigned()) {
        const auto v = j.get<std::uint64_t>();
        if (v > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return false;
        out = static_cast<int>(v);
        return true;
    }
    if (!j.is_number_integer()) return false;
    const auto v = j.get<std::int64_t>();
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return false;
    out = static_cast<int>(v);
    return true;
}

bool ReadJsonValue(const nlohmann::json& j, double& out) {
    if (!j.is_number()) return false;
    const double v = j.get<double>();
    if (!std::isfinite(v)) return false;
    out = v;
    return true;
}

// A number past the float's largest value by less than the rounding to it (as the shortest text
// of that value, "3.4028235e+38", is) is that value; farther out it is refused.
bool ReadJsonValue(const nlohmann::json& j, float& out) {
    constexpr double kMax = std::numeric_limits<float>::max();
    // Half a unit in the last place above the largest float: everything below rounds down to it.
    constexpr double kRoundsToMax = kMax + 0x1p103;
    double v = 0.0;
    if (!ReadJsonValue(j, v) || std::fabs(v) >= kRoundsToMax) return false;
    out = static_cast<float>(std::clamp(v, -kMax, kMax));
    return true;
}

bool ReadJsonValue(const nlohmann::json& j, bool& out) {
    if (!j.is_boolean()) return false;
    out = j.get<bool>();
    return true;
}

bool ReadJsonValue(const nlohmann::json& j, std::string& out) {
    if (!j.is_string()) return false;
    out = j.get<std::string>();
    return true;
}

bool ReadJsonValue(const nlohmann::json& j, std::vector<int>& out) {
    if (!j.is_array()) return false;
    std::vector<int> read(j.size());
    for (std::size_t i = 0; i < read.size(); ++i) {
        if (!ReadJsonValue(j[i], read[i])) return false;
    }
    out = std::move(read);
    return true;
}

}  // namespace nightwall
