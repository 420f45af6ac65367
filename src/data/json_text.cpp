// The depth-capped parse and the strict value readers.
#include "data/json_text.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace nightwall {

std::optional<nlohmann::json> ParseJsonCapped(std::string_view text, int max_depth) {
    bool too_deep = false;
    // The library's parser is not recursive, so counting depth in the callback is enough: a
    // container past the cap is dropped at once and the whole text is then refused.
    nlohmann::json::parser_callback_t guard = [&too_deep, max_depth](
                                                  int depth, nlohmann::json::parse_event_t event,
                                                  nlohmann::json&) {
        const bool opens = event == nlohmann::json::parse_event_t::object_start ||
                           event == nlohmann::json::parse_event_t::array_start;
        if (opens && depth >= max_depth) too_deep = true;
        return !too_deep;
    };
    try {
        nlohmann::json value =
            nlohmann::json::parse(text.begin(), text.end(), guard, /*allow_exceptions=*/false);
        if (too_deep || value.is_discarded()) return std::nullopt;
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

bool ReadJsonValue(const nlohmann::json& j, float& out) {
    double v = 0.0;
    if (!ReadJsonValue(j, v) || std::fabs(v) > std::numeric_limits<float>::max()) return false;
    out = static_cast<float>(v);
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
