// Reading and writing the JSON texts kept in the preferences store (the saved run, the tip
// counters). Rule: nothing here throws or crashes on any stored text: a text that is not JSON,
// is longer or nests deeper than the caps, or holds a value of the wrong kind or range reads as "nothing".
// The cap matters because the library copies and prints nested values recursively: a 100,000-deep
// array parses fine and then overflows the stack when used, so it must be refused while parsing.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace nightwall {

/// Deepest nesting of arrays and objects any stored text of the game may have.
inline constexpr int kJsonMaxDepth = 64;

/// Longest stored text any part of the game writes could be: a saved run is about 3 KB, so this
/// leaves ample room while bounding the time a hand-made text can cost at start.
inline constexpr std::size_t kJsonMaxTextBytes = 256 * 1024;

/// The parsed value, or none when `text` is not JSON, is longer than `max_bytes` or nests more
/// than `max_depth` containers. Linear in the text's length whatever its shape.
std::optional<nlohmann::json> ParseJsonCapped(std::string_view text, int max_depth = kJsonMaxDepth,
                                              std::size_t max_bytes = kJsonMaxTextBytes);

/// JSON text of `value`; invalid UTF-8 in strings is replaced rather than thrown about.
std::string DumpJson(const nlohmann::ordered_json& value);

// Strict readers: true and `out` set only when `j` holds that kind of value and it fits.
// An integer member accepts JSON integers within the int range only (no floats, no text).
bool ReadJsonValue(const nlohmann::json& j, int& out);
/// Any finite JSON number within the float range.
bool ReadJsonValue(const nlohmann::json& j, float& out);
bool ReadJsonValue(const nlohmann::json& j, double& out);
bool ReadJsonValue(const nlohmann::json& j, bool& out);
bool ReadJsonValue(const nlohmann::json& j, std::string& out);
/// An array of ints of any length.
bool ReadJsonValue(const nlohmann::json& j, std::vector<int>& out);

/// An array of exactly N ints.
template <std::size_t N>
bool ReadJsonValue(const nlohmann::json& j, std::array<int, N>& out) {
    if (!j.is_array() || j.size() != N) return false;
    std::array<int, N> read{};
    for (std::size_t i = 0; i < N; ++i) {
        if (!ReadJsonValue(j[i], read[i])) return false;
    }
    out = read;
    return true;
}

}  // namespace nightwall
